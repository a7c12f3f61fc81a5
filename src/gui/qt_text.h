#pragma once

#include <QString>
#include <string>

namespace tv::gui {

// The program's texts are bytes, one byte one character (Windows-1252 as the deck unit writes
// them); Latin-1 keeps every byte through a round trip to the widgets and back.
inline QString ToQt(const std::string& bytes) {
  return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

inline std::string FromQt(const QString& text) {
  QByteArray bytes = text.toLatin1();
  return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

}  // namespace tv::gui
