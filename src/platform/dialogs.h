#pragma once

#include <optional>
#include <string>

namespace tv {

// The buttons a message box offers.
enum class Buttons { Ok, YesNo, RetryCancel };

// The button the operator pressed.
enum class Answer { Ok, Yes, No, Retry, Cancel };

struct MessageRequest {
  std::string text;
  Buttons buttons = Buttons::Ok;
  bool critical = false;  // the critical (stop) icon
  std::string title;      // empty: the program's own title
};

struct FileOpenRequest {
  std::string filter;            // "all Files (*.*)|*.*"
  std::string initialDirectory;  // as the operator writes paths (D:\1711SR\)
  std::string title;
};

// The answer of a box closed without one of its buttons (Escape, the window's close box, the end
// of the terminal's input): its negative button, so nothing goes ahead that was not agreed to.
inline Answer ClosedBoxAnswer(Buttons buttons) {
  switch (buttons) {
    case Buttons::YesNo:
      return Answer::No;
    case Buttons::RetryCancel:
      return Answer::Cancel;
    case Buttons::Ok:
      break;
  }
  return Answer::Ok;
}

// Everything the program asks of a person: message boxes, the file-open dialog, and a chance
// for the window to handle pending events during long work. Each front end implements it;
// tests script it.
class Dialogs {
 public:
  virtual ~Dialogs() = default;
  virtual Answer Message(const MessageRequest& request) = 0;
  // The chosen file's full name, or nothing when the operator cancels.
  virtual std::optional<std::string> OpenFile(const FileOpenRequest& request) = 0;
  virtual void ProcessEvents() = 0;

  // A report with an OK button only.
  void Report(const std::string& text, const std::string& title = "", bool critical = false) {
    Message({text, Buttons::Ok, critical, title});
  }
  bool AskYesNo(const std::string& text, const std::string& title = "", bool critical = false) {
    return Message({text, Buttons::YesNo, critical, title}) == Answer::Yes;
  }
};

}  // namespace tv
