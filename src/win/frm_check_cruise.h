#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/backup_window_views.h"
#include "app/check_cruise_presenter.h"
#include "app/notice_lines.h"
#include "win/controls.h"
#include "win/win_api.h"

namespace tv {
class Dialogs;
}

namespace tv::win {

class CruiseMapControl;

// The Check Cruise report: the cruise and the time of the check, the summary (growing with the
// window), a list with one row a cast and one column a target and the QA (each cell its word on
// its colour, the casts with a problem alone on request) beside the cruise map, the details of
// the selected cast below, the bar of the check, and the report saved as a CSV file on request.
// What each part shows is the CheckCruisePresenter's; this window builds the controls, lays
// them out and forwards the operator's actions. The list asks for the rows it shows only, so
// that thousands of casts scroll as easily as ten. Check Again asks the main window to check
// the cruise again; Close, Escape and the close box ask it to close the window.
class FrmCheckCruise : public CheckReportView, private CheckCruiseView {
 public:
  // dialogs reports a report that could not be saved; the window first comes up beside the
  // window beside (the main window), when there is one.
  FrmCheckCruise(HINSTANCE instance, Dialogs& dialogs, std::function<void()> closeRequested,
                 HWND beside = nullptr);
  ~FrmCheckCruise() override;
  FrmCheckCruise(const FrmCheckCruise&) = delete;
  FrmCheckCruise& operator=(const FrmCheckCruise&) = delete;

  // A copy: the Program may fill its report again while this one is on the screen.
  void ShowReport(const CruiseCheckReport& report) { presenter_.ShowReport(report); }
  void PresentCheckReport(const CruiseCheckReport& report, const std::vector<NoticeLine>& mended,
                          const std::string& suggestedFileName) override;
  void ShowCheckProgress(int done, int total) override { presenter_.ShowProgress(done, total); }
  // The "Back Up Again" button asks the main window to run it.
  void SetBackUpAgainListener(std::function<void()> listener) {
    backUpAgain_ = std::move(listener);
  }
  void EnableBackUpAgain(bool enabled) override;
  void HideCheckReport() override { SetVisible(false); }
  bool CheckReportVisible() const override { return IsVisible(); }
  // Asks for a file name and writes the report there as CSV; nothing when the operator
  // cancels, a message when it cannot be written.
  void SaveReport() { presenter_.SaveClicked(); }
  void SetCheckAgain(std::function<void()> checkAgain) { checkAgain_ = std::move(checkAgain); }
  // The report's row selected in the list (and on the map), or -1; selecting a row that the
  // list does not show selects none.
  int SelectedRow() const { return presenter_.SelectedRow(); }
  void SelectRow(int row) { presenter_.SelectRow(row); }
  void SetProblemsOnly(bool only);
  CruiseMapControl& Map() { return *map_; }

  void SetVisible(bool visible);
  bool IsVisible() const { return IsWindowVisible(window_) != FALSE; }
  HWND Handle() const { return window_; }
  HWND ToolTipsHandle() const { return tips_->Handle(); }

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Command(WORD id);
  void BuildControls();
  void AddColumns();
  void Layout();
  void LayOutButtons(int top, int width, int height);
  LRESULT Notify(const NMHDR& header, LPARAM lParam);
  LRESULT CustomDraw(NMLVCUSTOMDRAW& draw);
  int ListSelection() const;
  // What "Back Up Again" retried, above the summary; hidden when there are no lines.
  void ShowMended(const std::vector<NoticeLine>& lines);

  // CheckCruiseView
  void ShowReport(const CheckReportShown& shown) override;
  void ShowSelection(const CheckSelectionShown& shown) override;
  void ShowProgress(int done, int total, const std::string& text) override;
  std::optional<std::string> AskReportFileName(const std::string& suggestedName) override;

  CheckCruisePresenter presenter_;
  std::function<void()> closeRequested_;
  HWND beside_ = nullptr;
  std::function<void()> backUpAgain_;
  std::function<void()> checkAgain_;
  Fonts fonts_;
  HWND window_ = nullptr;
  std::unique_ptr<ToolTips> tips_;
  HWND mended_ = nullptr;
  HWND heading_ = nullptr;
  HWND problemsOnly_ = nullptr;
  HWND summary_ = nullptr;
  std::unique_ptr<CruiseMapControl> map_;
  HWND backUpAgainButton_ = nullptr;
  HWND list_ = nullptr;
  HWND detail_ = nullptr;
  HWND save_ = nullptr;
  HWND again_ = nullptr;
  HWND close_ = nullptr;
  HWND progress_ = nullptr;
  HWND progressText_ = nullptr;
  int lineHeight_ = 0;
  int selectedItem_ = -1;  // the item being drawn, when it is selected
  int buttonWidth_ = 0;
  int againWidth_ = 0;
  int progressTextWidth_ = 0;
  int tableWidth_ = 0;
  bool hasMended_ = false;
  bool showingSelection_ = false;  // the presenter's selection, not the operator's
};

}  // namespace tv::win
