#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/dialogs.h"
#include "win/progress_window.h"
#include "win/win_api.h"

namespace tv {
class FileSystem;
}

namespace tv::win {

// The question an Abandon in the wait for the archivers asks first.

// Message boxes, the common file-open dialog and the wait for the archivers of Windows, behind
// the program's Dialogs.
class Win32Dialogs : public Dialogs {
 public:
  // programTitle is the title of a message box that names none.
  Win32Dialogs(const FileSystem& files, std::string programTitle);
  ~Win32Dialogs() override;

  // The window the boxes belong to while it is shown; none: modal to the whole program.
  void SetOwner(HWND owner) { owner_ = owner; }

  Answer Message(const MessageRequest& request) override;
  std::optional<std::string> OpenFile(const FileOpenRequest& request) override;
  void ProcessEvents() override;
  // The progress window, brought up to date, handles its events with the rest of the program.
  // Abandon (or its close box) asks captions::kProgressAbandonQuestion; only a Yes abandons the
  // wait, and from then on every call says so until EndProgress.
  bool ShowProgress(const WaitProgress& progress) override;
  void EndProgress() override;
  // The progress window while the wait lasts, else null.
  HWND ProgressHandle() const { return progress_ ? progress_->Handle() : nullptr; }

 private:
  HWND Owner() const;

  const FileSystem& files_;
  std::string programTitle_;
  HWND owner_ = nullptr;
  std::unique_ptr<ProgressWindow> progress_;
  bool abandoned_ = false;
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
