#pragma once

#include <array>
#include <functional>

#include "app/backup_window_views.h"
#include "app/window_models.h"
#include "win/controls.h"
#include "win/win_api.h"

namespace tv::win {

// The completion notice: the verdict at the top (safe, or NOT backed up, with the casts), where
// the archives, the sample log and the print file went, what became of each target cast by cast
// and what is still pending, and what the operator does next. When anything is not backed up it
// is the notice "CTD Backup Incomplete": its success texts and fields give way to what failed,
// marked as the Qt window marks it. A complete notice counts down to the timer's end. Its Exit
// button and its close box ask to end the program.
class FrmPostIt : public NoticeView {
 public:
  // Shown while beside (the main window) is up, the notice comes up next to it rather than
  // over the fields it reports on.
  FrmPostIt(HINSTANCE instance, std::function<void()> exitRequested, HWND beside = nullptr);
  ~FrmPostIt() override;
  FrmPostIt(const FrmPostIt&) = delete;
  FrmPostIt& operator=(const FrmPostIt&) = delete;

  void ShowNotice(const PostItWindow& model) override;
  void SetNoticeVisible(bool visible) override;
  bool NoticeVisible() const override { return IsVisible(); }
  void SetVisible(bool visible);
  bool IsVisible() const { return IsWindowVisible(window_) != FALSE; }
  HWND Handle() const { return window_; }

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT StaticColours(HDC dc, HWND control, LRESULT brush) const;
  void BuildControls();
  // Places the controls of the complete or the incomplete notice and hides the others.
  void Layout();

  std::function<void()> exitRequested_;
  HWND beside_ = nullptr;
  Fonts fonts_;
  HWND window_ = nullptr;
  HWND verdict_ = nullptr;
  std::array<HWND, 4> text1_{};
  std::array<HWND, 4> labels_{};
  std::array<HWND, 5> notes_{};
  std::array<HWND, 2> incompleteNotes_{};
  HWND targetsHeading_ = nullptr;
  HWND targets_ = nullptr;
  HWND countdown_ = nullptr;
  HWND exit_ = nullptr;
  int width_ = 0;       // of the content, between the margins
  int labelWidth_ = 0;  // of the field labels

  bool complete_ = true;
  bool hasTargets_ = false;
  bool hasCountdown_ = false;
  int verdictHeight_ = 0;
  // What the last layout was made for: the target list's and the verdict's heights (-1 before
  // the first), the notice complete or not, a countdown or none.
  int laidOutHeight_ = -1;
  int laidOutVerdictHeight_ = -1;
  bool laidOutComplete_ = true;
  bool laidOutCountdown_ = false;
};

}  // namespace tv::win
