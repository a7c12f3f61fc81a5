/*
 * Puts the Windows message box, the common open-file dialog and the progress window of a wait
 * behind the program's Dialogs interface. Every box and dialog belongs to Owner(): the window
 * given to SetOwner while it is visible, else none. Texts go out through ToWide and chosen paths
 * come back through FromWide, so the program keeps its own code page throughout. ShowProgress
 * creates the progress window on its first call, pumps the queue through ProcessEvents and latches
 * abandoned_ once the operator confirms Abandon. EndProgress destroys the window and clears the
 * latch, so the next wait starts fresh.
 */
#include "win/win_dialogs.h"

#include <utility>
#include <vector>

#include "app/captions.h"
#include "platform/file_system.h"
#include "win/win_text.h"

namespace tv::win {

Win32Dialogs::Win32Dialogs(const FileSystem& files, std::string programTitle)
    : files_(files), programTitle_(std::move(programTitle)) {}

Win32Dialogs::~Win32Dialogs() = default;

HWND Win32Dialogs::Owner() const {
  // A hidden owner would hide the box from the task bar (the automatic run has no window up).
  return owner_ != nullptr && IsWindowVisible(owner_) ? owner_ : nullptr;
}

UINT MessageBoxStyle(const MessageRequest& request) {
  // MB_SETFOREGROUND brings the box forward even when the program is not the active application;
  // only a critical request gets an icon, the stop sign.
  UINT style = MB_SETFOREGROUND;
  switch (request.buttons) {
    case Buttons::Ok:
      style |= MB_OK;
      break;
    case Buttons::YesNo:
      style |= MB_YESNO;
      break;
    case Buttons::RetryCancel:
      style |= MB_RETRYCANCEL;
      break;
  }
  if (request.critical) style |= MB_ICONSTOP;
  return style;
}

Answer AnswerFor(Buttons buttons, int pressed) {
  // An Ok box returns IDOK, and a failed MessageBoxW returns 0; neither is among these cases, so
  // ClosedBoxAnswer decides by the box's buttons.
  switch (pressed) {
    case IDYES:
      return Answer::Yes;
    case IDNO:
      return Answer::No;
    case IDRETRY:
      return Answer::Retry;
    case IDCANCEL:
      return Answer::Cancel;
    default:
      break;
  }
  return ClosedBoxAnswer(buttons);
}

Answer Win32Dialogs::Message(const MessageRequest& request) {
  // An empty title takes the program title given to the constructor; bare LF breaks in the text
  // become CR LF, as the box wants them.
  std::wstring title = ToWide(request.title.empty() ? programTitle_ : request.title);
  std::wstring text = WithCrLf(ToWide(request.text));
  HWND owner = Owner();
  // With no visible owner the box is task-modal, so every top-level window of the thread is
  // disabled while it is up; with an owner it is application-modal.
  UINT style = MessageBoxStyle(request) | (owner == nullptr ? MB_TASKMODAL : MB_APPLMODAL);
  return AnswerFor(request.buttons, MessageBoxW(owner, text.c_str(), title.c_str(), style));
}

std::wstring Win32FileFilter(const std::string& filter) {
  // Splits on '|' and ends each piece with a null, then adds the closing null: "All Files
  // (*.*)|*.*" gives "All Files (*.*)\0*.*\0\0", and "Text" alone gives "Text\0*.*\0\0".
  std::wstring wide = ToWide(filter);
  std::wstring out;
  size_t start = 0;
  int items = 0;
  while (start <= wide.size()) {
    size_t bar = wide.find(L'|', start);
    // When no bar is left, npos as the count takes the rest of the text.
    std::wstring item = wide.substr(start, bar == std::wstring::npos ? bar : bar - start);
    out += item;
    out += L'\0';
    ++items;
    if (bar == std::wstring::npos) break;
    start = bar + 1;
  }
  // A description without its pattern shows every file.
  if (items % 2 == 1) out += std::wstring(L"*.*") + L'\0';
  out += L'\0';
  return out;
}

std::optional<std::string> Win32Dialogs::OpenFile(const FileOpenRequest& request) {
  std::wstring filter = Win32FileFilter(request.filter);
  std::wstring title = ToWide(request.title);
  std::wstring directory;
  if (!request.initialDirectory.empty()) {
    // FileSystem maps the program's path to the host's; with no directory the dialog's first
    // folder is left to Windows.
    directory = ToWide(files_.HostPath(request.initialDirectory));
  }
  // 32768 wide characters hold the longest path the wide calls accept, and the zeroed buffer opens
  // the dialog with no file name filled in.
  std::vector<wchar_t> chosen(32768, L'\0');

  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof(dialog);
  dialog.hwndOwner = Owner();
  dialog.lpstrFilter = filter.c_str();
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = chosen.data();
  dialog.nMaxFile = static_cast<DWORD>(chosen.size());
  dialog.lpstrInitialDir = directory.empty() ? nullptr : directory.c_str();
  dialog.lpstrTitle = title.c_str();
  // The program keeps working in its own directory whatever folder the operator browses to.
  dialog.Flags =
      OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
  // Cancel and a failed dialog both give no file.
  if (!GetOpenFileNameW(&dialog)) return std::nullopt;
  return FromWide(chosen.data());
}

void DispatchWindowMessage(MSG& message) {
  // IsDialogMessageW gets the root window of the message's target, so Tab and Enter work for a
  // control in any of the program's windows; a thread message with no window skips it.
  HWND top = message.hwnd != nullptr ? GetAncestor(message.hwnd, GA_ROOT) : nullptr;
  if (top != nullptr && IsDialogMessageW(top, &message)) return;
  TranslateMessage(&message);
  DispatchMessageW(&message);
}

void Win32Dialogs::ProcessEvents() {
  MSG message;
  // Takes only what is queued now and never waits; a WM_QUIT is removed from the queue and posted
  // again with its exit code.
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      // The end belongs to the main loop, which is waiting further out.
      PostQuitMessage(static_cast<int>(message.wParam));
      return;
    }
    DispatchWindowMessage(message);
  }
}

bool Win32Dialogs::ShowProgress(const WaitProgress& progress) {
  if (!progress_) {
    // Created on the first call of a wait, with the latch cleared then.
    progress_ = std::make_unique<ProgressWindow>(GetModuleHandleW(nullptr));
    abandoned_ = false;
  }
  progress_->Show(progress);
  ProcessEvents();
  // A handler run from those events may have ended the wait already.
  if (progress_ && !abandoned_ && progress_->TakeAbandonRequest()) {
    std::wstring text = ToWide(captions::kProgressAbandonQuestion);
    std::wstring title = ToWide(captions::kProgressAbandon);
    // No is the default: an Enter pressed by chance at the console must not stop the wait.
    int pressed =
        MessageBoxW(progress_->Handle(), text.c_str(), title.c_str(),
                    MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2 | MB_APPLMODAL | MB_SETFOREGROUND);
    abandoned_ = pressed == IDYES;
  }
  return !abandoned_;
}

void Win32Dialogs::EndProgress() {
  // Resetting the pointer destroys the window, so ProgressHandle returns null again.
  progress_.reset();
  abandoned_ = false;
}

}  // namespace tv::win
