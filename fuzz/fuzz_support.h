#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/dialogs.h"

namespace tv::fuzz {

// Answers every question with its first button and shows nothing.
class SilentDialogs : public Dialogs {
 public:
  Answer Message(const MessageRequest& request) override {
    ++shown;
    return request.buttons == Buttons::YesNo         ? Answer::Yes
           : request.buttons == Buttons::RetryCancel ? Answer::Cancel
                                                     : Answer::Ok;
  }
  std::optional<std::string> OpenFile(const FileOpenRequest&) override { return std::nullopt; }
  void ProcessEvents() override {}

  int shown = 0;  // message boxes put to the operator
};

// The non-blank lines of the bytes, split as the text reader splits them (CR LF, LF or CR),
// at most maxLines of them.
inline std::vector<std::string> Lines(const uint8_t* data, size_t size, size_t maxLines) {
  std::vector<std::string> lines;
  std::string line;
  auto flush = [&] {
    if (line.find_first_not_of(' ') != std::string::npos && lines.size() < maxLines)
      lines.push_back(line);
    line.clear();
  };
  for (size_t i = 0; i < size; ++i) {
    char c = static_cast<char>(data[i]);
    if (c == '\n' || c == '\r') {
      flush();
    } else {
      line += c;
    }
  }
  flush();
  return lines;
}

}  // namespace tv::fuzz
