#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/backup_window_presenter.h"
#include "app/window_models.h"
#include "win/controls.h"
#include "win/frm_check_cruise.h"
#include "win/frm_postit.h"
#include "win/win_api.h"

namespace tv {
class Program;
}

namespace tv::win {

class Win32Dialogs;

// The main window: the settings as fields, the five commands, and the notice, the Check Cruise
// report and the timer that belong to it, as Win32 controls. The presenter holds the rules: the
// window forwards the operator's actions to it and shows what it is told.
class FrmBackup : private BackupWindowView {
 public:
  // Posted to the window to run the load handler once the message loop is up.
  static constexpr UINT kLoadMessage = WM_APP + 1;

  FrmBackup(HINSTANCE instance, Program& program, Win32Dialogs& dialogs);
  ~FrmBackup() override;
  FrmBackup(const FrmBackup&) = delete;
  FrmBackup& operator=(const FrmBackup&) = delete;

  // The load handler: start-up and, in automatic mode, the whole backup.
  void Load();
  // Called once when the Program has ended (or a run is left without a window), with the exit
  // status; the message loop ends there.
  void SetEndedListener(std::function<void(int)> listener) { ended_ = std::move(listener); }

  HWND Handle() const { return window_; }
  HWND ToolTipsHandle() const { return tips_->Handle(); }
  FrmPostIt& PostIt() { return *postIt_; }
  FrmCheckCruise& CheckCruise() { return *checkCruise_; }
  // Timer1's interval while it ticks, 0 while it does not.
  int TimerInterval() const { return presenter_->TimerInterval(); }

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
  // What the controls are laid out by: the font, line and field heights, the widest label
  // and the window's inner width.
  struct Layout {
    HFONT font = nullptr;
    int lineHeight = 0;
    int fieldHeight = 0;
    int labelWidth = 0;
    int checkWidth = 0;
    int width = 0;
    int right = 0;
  };
  Layout MeasureLayout();
  void BuildControls();
  // Each adds its part of the window from the top y and returns the y below it.
  int AddHeading(const Layout& at, int y);
  int AddSettingsFields(const Layout& at, int y);
  int AddBottleOrder(const Layout& at, int y);
  int AddCommands(const Layout& at, int y);
  int AddStatusLines(const Layout& at, int y);
  void Edited(int id, int code);

  // BackupWindowView
  void ShowForm(const BackupForm& form) override;
  void SetMainVisible(bool visible) override;
  bool MainVisible() const override { return IsWindowVisible(window_) != FALSE; }
  void SetTimer1(int interval) override;

  void ShowRunStatus(const NoticeLine& line);

  Win32Dialogs& dialogs_;
  Fonts fonts_;
  HWND window_ = nullptr;
  std::unique_ptr<ToolTips> tips_;
  std::unique_ptr<FrmPostIt> postIt_;
  std::unique_ptr<FrmCheckCruise> checkCruise_;
  std::function<void(int)> ended_;
  bool showing_ = false;  // the window is showing the model: edits are not the operator's

  std::array<HWND, text1::kLast + 1> text1_{};  // items kFirst to kLast
  std::array<HWND, check1::kCount> check1_{};
  std::array<HWND, option1::kCount> option1_{};
  HWND chkAuto_ = nullptr;
  std::array<HWND, command1::kCount> command1_{};
  HWND status_ = nullptr;
  HWND runStatus_ = nullptr;
  bool runStatusAlarming_ = false;  // says that something is not backed up: bold and red
  // Made once the controls stand.
  std::unique_ptr<BackupWindowPresenter> presenter_;
};

}  // namespace tv::win
