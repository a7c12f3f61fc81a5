#pragma once

#include <optional>
#include <string>

#include "platform/dialogs.h"
#include "win/win_api.h"

namespace tv {
class FileSystem;
}

namespace tv::win {

// Message boxes and the common file-open dialog of Windows, behind the program's Dialogs.
class Win32Dialogs : public Dialogs {
 public:
  // programTitle is the title of a message box that names none.
  Win32Dialogs(const FileSystem& files, std::string programTitle);

  // The window the boxes belong to while it is shown; none: modal to the whole program.
  void SetOwner(HWND owner) { owner_ = owner; }

  Answer Message(const MessageRequest& request) override;
  std::optional<std::string> OpenFile(const FileOpenRequest& request) override;
  void ProcessEvents() override;

 private:
  HWND Owner() const;

  const FileSystem& files_;
  std::string programTitle_;
  HWND owner_ = nullptr;
};

// The filter "all Files (*.*)|*.*" (description|pattern pairs) in the form of the common
// dialog: each item ended by a null character, the list by another.
std::wstring Win32FileFilter(const std::string& filter);

// MB_... flags of a message box for the request.
UINT MessageBoxStyle(const MessageRequest& request);
// The answer for what MessageBoxW returned; a box closed without its buttons is a No or Cancel.
Answer AnswerFor(Buttons buttons, int pressed);

// One message of the thread's queue handed on, with the keyboard navigation of the program's
// windows (Tab between fields, Enter on the default button).
void DispatchWindowMessage(MSG& message);

}  // namespace tv::win
