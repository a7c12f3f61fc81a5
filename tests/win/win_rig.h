#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "app/program.h"
#include "desktop_operator.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "platform/host.h"
#include "platform/process.h"
#include "support/temp_dir.h"
#include "win/control_ids.h"
#include "win/frm_backup.h"
#include "win/win_dialogs.h"
#include "win/win_text.h"

namespace tv::win::test {

// One ship console in a temp directory: drives C, D, K and Q, a stopped clock, the real
// message boxes and file dialog answered by the operator, the Program and its main window.
struct WinRig {
  tv::test::TempDir temp;
  FileSystem files{temp.Drives()};
  ProcessLauncher launcher{files};
  FixedClock clock{DateTime{2017, 10, 20, 17, 50, 0}};
  Win32Dialogs dialogs{files, "Tidevault"};
  Host host{files, launcher, clock, dialogs};
  Program program{host};
  FrmBackup window{GetModuleHandleW(nullptr), program, dialogs};
  DesktopOperator desk;
  std::optional<int> endedWith;

  WinRig() {
    window.SetEndedListener([this](int status) { endedWith = status; });
  }

  HWND Control(int id) const { return GetDlgItem(window.Handle(), id); }
  HWND NoticeControl(int id) { return GetDlgItem(window.PostIt().Handle(), id); }
  std::string Text(HWND control) const { return FromWide(WindowText(control)); }
  std::string Field(int index) const { return Text(Control(ids::kText1 + index)); }
  std::string NoticeField(int index) { return Text(NoticeControl(ids::kPostItText1 + index)); }
  bool Checked(int id) const { return SendMessageW(Control(id), BM_GETCHECK, 0, 0) == BST_CHECKED; }
  bool MainShown() const { return IsWindowVisible(window.Handle()) != FALSE; }
  bool NoticeShown() { return window.PostIt().IsVisible(); }

  // Replaces a field's text as the operator does: select all, then type each character.
  void Type(int index, const std::string& text) {
    HWND field = Control(ids::kText1 + index);
    SetFocus(field);
    SendMessageW(field, EM_SETSEL, 0, -1);
    SendMessageW(field, WM_CLEAR, 0, 0);
    for (wchar_t c : ToWide(text)) SendMessageW(field, WM_CHAR, c, 1);
  }
  void Press(int id) { Click(Control(id)); }

  // Handles queued messages until done() holds or the limit passes; true when it held.
  bool RunUntil(const std::function<bool()>& done,
                std::chrono::milliseconds limit = std::chrono::seconds(20)) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      dialogs.ProcessEvents();
      Sleep(10);
    }
    return true;
  }
};

}  // namespace tv::win::test
