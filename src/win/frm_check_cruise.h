#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/cruise_check_report.h"
#include "app/notice_lines.h"
#include "win/controls.h"
#include "win/win_api.h"

namespace tv {
class Dialogs;
}

namespace tv::win {

// The background of a cell in the Check Cruise table. The cell's word says the same, so the
// table reads in black and white too.
COLORREF CheckStateColour(CheckState state);

// The Check Cruise report: the summary, a list with one row a cast and one column a target
// (each cell its word on its colour), the details of the selected cast below it, and the
// report saved as a CSV file on request. The list asks for the rows it shows only, so that
// thousands of casts scroll as easily as ten. Close, Escape and the close box ask the main
// window to close it.
class FrmCheckCruise {
 public:
  // dialogs reports a report that could not be saved.
  FrmCheckCruise(HINSTANCE instance, Dialogs& dialogs, std::function<void()> closeRequested);
  ~FrmCheckCruise();
  FrmCheckCruise(const FrmCheckCruise&) = delete;
  FrmCheckCruise& operator=(const FrmCheckCruise&) = delete;

  // A copy: the Program may fill its report again while this one is on the screen.
  void ShowReport(const CruiseCheckReport& report);
  // What "Back Up Again" retried, above the summary; hidden when there are no lines.
  void ShowMended(const std::vector<NoticeLine>& lines);
  // The "Back Up Again" button asks the main window to run it.
  void SetBackUpAgainListener(std::function<void()> listener) {
    backUpAgain_ = std::move(listener);
  }
  void EnableBackUpAgain(bool enabled);
  // The name the save dialog proposes.
  void SetSuggestedFileName(const std::wstring& name) { suggestedFileName_ = name; }
  // Asks for a file name and writes the report there as CSV; nothing when the operator
  // cancels, a message when it cannot be written.
  void SaveReport();

  void SetVisible(bool visible);
  bool IsVisible() const { return IsWindowVisible(window_) != FALSE; }
  HWND Handle() const { return window_; }
  HWND ToolTipsHandle() const { return tips_->Handle(); }

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
  void BuildControls();
  void Layout();
  LRESULT Notify(const NMHDR& header, LPARAM lParam);
  LRESULT CustomDraw(NMLVCUSTOMDRAW& draw);
  std::wstring CellText(size_t row, int column) const;
  void ShowDetail();

  Dialogs& dialogs_;
  std::function<void()> closeRequested_;
  std::function<void()> backUpAgain_;
  Fonts fonts_;
  HWND window_ = nullptr;
  std::unique_ptr<ToolTips> tips_;
  HWND mended_ = nullptr;
  HWND summary_ = nullptr;
  HWND list_ = nullptr;
  HWND detail_ = nullptr;
  HWND save_ = nullptr;
  HWND again_ = nullptr;
  HWND close_ = nullptr;
  int lineHeight_ = 0;
  int buttonWidth_ = 0;
  int againWidth_ = 0;
  bool hasMended_ = false;
  CruiseCheckReport report_;
  std::wstring suggestedFileName_;
};

}  // namespace tv::win
