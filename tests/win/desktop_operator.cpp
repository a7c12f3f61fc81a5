/*
 * Plays the operator in Win32 tests. A message-only window's timer looks every 25 ms for visible
 * dialogs of the calling thread. When the first dialog's title matches the next expected one, the
 * operator records the box and runs the queued action; otherwise it records a problem and
 * dismisses the box. Timer messages are also dispatched by the modal loops of message boxes and
 * file dialogs, so boxes get answered while the code under test is blocked inside them. If nothing
 * comes within the limit after the last answer, it gives up on the rest of the queue.
 */
#include "desktop_operator.h"

#include <utility>

#include "win/win_text.h"

namespace tv::win::test {

namespace {

constexpr const wchar_t* kClassName = L"TidevaultTestOperator";
constexpr UINT_PTR kLookTimer = 1;
constexpr UINT kLookEveryMs = 25;
// This private message runs the next action queued by WhenEventsRun.
constexpr UINT kRunPosted = WM_APP + 1;
// Message boxes keep their text in the static control with this identifier.
constexpr int kMessageTextId = 0xFFFF;
// Controls of the common open dialog (dlgs.h): the file name box and the file-type list.
constexpr int kFileNameCombo = 0x47C;
constexpr int kFileNameEdit = 0x480;
constexpr int kFileTypeList = 0x470;

// EnumThreadWindows visits only this thread's top-level windows, and #32770 is the dialog class. A
// longer class name is cut to 16 characters and can never match.
BOOL CALLBACK CollectDialog(HWND window, LPARAM found) {
  wchar_t name[16] = {};
  GetClassNameW(window, name, 16);
  if (std::wstring(name) == L"#32770" && IsWindowVisible(window)) {
    reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
  }
  return TRUE;
}

bool ShowsButton(HWND box, int id) {
  HWND button = GetDlgItem(box, id);
  return button != nullptr && IsWindowVisible(button);
}

// LoadIconW with no instance returns the shared system icon, so finding the same handle in a
// static icon control marks the box as showing the stop icon. Returning FALSE stops the
// enumeration at the first match.
BOOL CALLBACK FindStopIcon(HWND child, LPARAM found) {
  HICON stop = LoadIconW(nullptr, MAKEINTRESOURCEW(32513));  // IDI_HAND
  if ((GetWindowLongPtrW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON &&
      reinterpret_cast<HICON>(SendMessageW(child, STM_GETICON, 0, 0)) == stop) {
    *reinterpret_cast<bool*>(found) = true;
    return FALSE;
  }
  return TRUE;
}

// Buttons are listed in this fixed order, and only the visible ones count. critical stays false
// unless the stop icon is found.
BoxSeen Observe(HWND box) {
  BoxSeen seen;
  seen.title = TitleOf(box);
  if (HWND text = GetDlgItem(box, kMessageTextId)) seen.text = FromWide(WindowText(text));
  for (int id : {IDOK, IDYES, IDNO, IDRETRY, IDCANCEL}) {
    if (ShowsButton(box, id)) seen.buttons.push_back(id);
  }
  EnumChildWindows(box, FindStopIcon, reinterpret_cast<LPARAM>(&seen.critical));
  return seen;
}

std::string Joined(const std::vector<std::string>& parts) {
  std::string all;
  for (const auto& part : parts) all += (all.empty() ? "" : " | ") + part;
  return all;
}

}  // namespace

std::vector<HWND> ShownDialogs() {
  std::vector<HWND> found;
  EnumThreadWindows(GetCurrentThreadId(), CollectDialog, reinterpret_cast<LPARAM>(&found));
  return found;
}

std::string TitleOf(HWND window) {
  return FromWide(WindowText(window));
}

void Click(HWND button) {
  SendMessageW(button, BM_CLICK, 0, 0);
}

// Cancel is preferred, then No, then OK. A box showing none of these is ended with IDCANCEL.
void Dismiss(HWND box) {
  for (int id : {IDCANCEL, IDNO, IDOK}) {
    if (ShowsButton(box, id)) {
      Click(GetDlgItem(box, id));
      return;
    }
  }
  EndDialog(box, IDCANCEL);
}

namespace {

void TypeFileName(HWND dialog, const std::string& path) {
  HWND name = GetDlgItem(dialog, kFileNameCombo);
  // If the dialog has no file name combo box, the plain edit box is used instead.
  if (name == nullptr) name = GetDlgItem(dialog, kFileNameEdit);
  SetWindowTextW(name, ToWide(path).c_str());
}

}  // namespace

// BM_CLICK is sent, so the dialog handles the click before ChooseFile returns.
void ChooseFile(HWND dialog, const std::string& path) {
  TypeFileName(dialog, path);
  Click(GetDlgItem(dialog, IDOK));
}

// The WM_COMMAND is posted, so the click is handled only after the current handler returns to the
// dialog's message loop.
void ChooseFileLater(HWND dialog, const std::string& path) {
  TypeFileName(dialog, path);
  HWND open = GetDlgItem(dialog, IDOK);
  PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(open));
}

std::string FirstFileType(HWND dialog) {
  HWND types = GetDlgItem(dialog, kFileTypeList);
  if (types == nullptr) return {};
  LRESULT length = SendMessageW(types, CB_GETLBTEXTLEN, 0, 0);
  if (length == CB_ERR) return {};
  // The buffer has one extra character for the terminator that CB_GETLBTEXT writes; it is cut off
  // again afterwards. An empty list or a missing control gives an empty string.
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  SendMessageW(types, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<size_t>(length));
  return FromWide(text);
}

// The window is message-only, since HWND_MESSAGE is its parent. this is stored in its user data
// before the timer starts, so every tick can find the operator.
DesktopOperator::DesktopOperator(std::chrono::milliseconds limit)
    : limit_(limit), since_(std::chrono::steady_clock::now()) {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  windowClass.lpfnWndProc = &DesktopOperator::Procedure;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = kClassName;
  RegisterClassExW(&windowClass);  // fails harmlessly once registered
  window_ =
      CreateWindowExW(0, kClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, instance, nullptr);
  SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  SetTimer(window_, kLookTimer, kLookEveryMs, nullptr);
}

// The timer is stopped before the window goes, so no tick reaches a destroyed operator.
DesktopOperator::~DesktopOperator() {
  KillTimer(window_, kLookTimer);
  DestroyWindow(window_);
}

// since_ restarts only when the queue was empty. The limit then counts from the first expectation
// or the last answer, and not from construction.
DesktopOperator& DesktopOperator::Expect(const std::string& title, Act act) {
  if (expected_.empty()) since_ = std::chrono::steady_clock::now();
  expected_.push_back({title, std::move(act)});
  return *this;
}

DesktopOperator& DesktopOperator::Press(const std::string& title, int button) {
  return Expect(title, [button](HWND box) { Click(GetDlgItem(box, button)); });
}

// Actions run first in, first out. Each posted message runs one action.
void DesktopOperator::WhenEventsRun(std::function<void()> act) {
  posted_.push_back(std::move(act));
  PostMessageW(window_, kRunPosted, 0, 0);
}

std::string DesktopOperator::Texts() const {
  std::vector<std::string> texts;
  for (const auto& box : seen_) texts.push_back(box.text);
  return Joined(texts);
}

std::string DesktopOperator::Problems() const {
  return Joined(problems_);
}

LRESULT CALLBACK DesktopOperator::Procedure(HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam) {
  // Messages that arrive before the pointer is stored, such as those sent during CreateWindowExW,
  // find no operator and go to DefWindowProcW.
  auto* self = reinterpret_cast<DesktopOperator*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self != nullptr && message == WM_TIMER && wParam == kLookTimer) {
    self->Look();
    return 0;
  }
  if (self != nullptr && message == kRunPosted && !self->posted_.empty()) {
    auto act = std::move(self->posted_.front());
    self->posted_.pop_front();
    act();
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

// An action may not return until a nested modal loop ends, and that loop keeps delivering ticks.
// The flag makes those nested ticks return at once instead of handling boxes from inside the
// action.
void DesktopOperator::Look() {
  if (looking_) return;
  looking_ = true;
  LookOnce();
  looking_ = false;
}

void DesktopOperator::LookOnce() {
  std::vector<HWND> shown = ShownDialogs();
  for (HWND box : shown) {
    BoxSeen seen = Observe(box);
    // A box is matched to the expected step by its title alone. Its text is kept only for Texts
    // and for the problem message.
    if (!expected_.empty() && seen.title == expected_.front().title) {
      Step step = std::move(expected_.front());
      expected_.pop_front();
      since_ = std::chrono::steady_clock::now();
      seen_.push_back(seen);
      step.act(box);
    } else {
      problems_.push_back("unexpected box \"" + seen.title + "\": " + seen.text);
      seen_.push_back(seen);
      Dismiss(box);
    }
    return;  // one box at a time: answering it may bring the next
  }
  // The limit applies only while no dialog is shown and an answer is still awaited.
  if (!expected_.empty() && std::chrono::steady_clock::now() - since_ > limit_) {
    GiveUp("no box titled \"" + expected_.front().title + "\" came");
  }
}

// Clearing the queue makes every box that comes later unexpected, so each one is recorded and
// dismissed.
void DesktopOperator::GiveUp(const std::string& problem) {
  problems_.push_back(problem);
  expected_.clear();
}

}  // namespace tv::win::test
