#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include "platform/dialogs.h"

namespace tv {
class FileSystem;
}

namespace tv::gui {

// Message boxes and the file-open dialog of the desktop, behind the program's Dialogs.
class QtDialogs : public Dialogs {
 public:
  // programTitle is the title of a message box that names none.
  QtDialogs(const FileSystem& files, QString programTitle);

  // The window the boxes belong to (they are modal to it); none: application modal.
  void SetParent(QWidget* parent) { parent_ = parent; }

  Answer Message(const MessageRequest& request) override;
  std::optional<std::string> OpenFile(const FileOpenRequest& request) override;
  void ProcessEvents() override;

 private:
  const FileSystem& files_;
  QString programTitle_;
  QPointer<QWidget> parent_;
};

// "all Files (*.*)|*.*" (description|pattern pairs) in Qt's form "all Files (*.*)", pairs
// joined by ";;". A description that does not show its patterns gets them appended.
QString QtFileFilter(const std::string& filter);

}  // namespace tv::gui
