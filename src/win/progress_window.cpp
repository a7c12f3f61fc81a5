/*
 * Shows a modeless wait: a heading, an optional bar for the whole job, a row for each target (a
 * name, a bar from 0 to 1000 and wrapped state text), the time waited and an Abandon button. Show
 * is the entry point. It sets the title, shows the overall bar only when there is a total, creates
 * and fills the rows through ShowTargets, updates the elapsed time and calls Layout. Layout places
 * the controls again only when the row heights, the first column's width or the overall bar have
 * changed. Abandon, Escape and the close box only set a flag, which the caller reads and clears
 * with TakeAbandonRequest. Rows are never destroyed; rows beyond the current targets are hidden.
 */
#include "win/progress_window.h"

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

#include "app/captions.h"
#include "app/window_models.h"
#include "win/control_ids.h"
#include "win/win_text.h"
#include "win/window_class.h"

namespace tv::win {

namespace {

constexpr const wchar_t* kClassName = L"TidevaultProgress";
// Layout also measures this label to size its column.
constexpr const char* kElapsedLabel = "Waiting for:";
constexpr int kMargin = 12;
constexpr int kGap = 6;
// The width of the content between the margins; every row and the heading span it.
constexpr int kWidth = 640;
constexpr int kBarWidth = 120;

}  // namespace

// The window must exist before controls are added, and Layout needs those controls.
ProgressWindow::ProgressWindow(HINSTANCE instance) {
  RegisterWindowClass(instance, kClassName, &ProgressWindow::Procedure);
  window_ = CreateTopLevel(instance, kClassName, L"", this);
  BuildControls();
  Layout();
  CentreOnScreen(window_);
}

ProgressWindow::~ProgressWindow() {
  if (window_ != nullptr) {
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    DestroyWindow(window_);
  }
}

void ProgressWindow::BuildControls() {
  // A single line; a title too long for kWidth ends in an ellipsis.
  heading_ = AddControl(window_, WC_STATICW, L"", SS_LEFT | SS_NOPREFIX | SS_ENDELLIPSIS,
                        ids::kProgressHeading, RECT{0, 0, 0, 0}, fonts_.Bold());
  // The work as a whole, where the wait counts it (the casts of Check Cruise).
  overall_ = AddControl(window_, PROGRESS_CLASSW, L"", 0, ids::kProgressOverall, RECT{0, 0, 0, 0},
                        fonts_.Normal());
  // Hidden until Show receives a positive total.
  ShowWindow(overall_, SW_HIDE);
  elapsedLabel_ = AddControl(window_, WC_STATICW, ToWide(kElapsedLabel), SS_LEFT | SS_NOPREFIX,
                             ids::kProgressElapsedLabel, RECT{0, 0, 0, 0}, fonts_.Normal());
  elapsed_ = AddControl(window_, WC_STATICW, ToWide(ElapsedText(0)), SS_LEFT | SS_NOPREFIX,
                        ids::kProgressElapsed, RECT{0, 0, 0, 0}, fonts_.Normal());
  // Not the default button: Enter pressed by chance must not stop the wait.
  abandon_ = AddControl(window_, WC_BUTTONW, ToWide(captions::kProgressAbandon),
                        BS_PUSHBUTTON | WS_TABSTOP, ids::kProgressAbandon, RECT{0, 0, 0, 0},
                        fonts_.Normal());
}

namespace {

// The height of a text wrapped to a width, in a font.
int WrappedHeight(HFONT font, const std::wstring& text, int width) {
  // DT_EDITCONTROL matches SS_EDITCONTROL on the state controls, so text is measured with the same
  // wrapping it is drawn with.
  HDC screen = GetDC(nullptr);
  HGDIOBJ old = SelectObject(screen, font);
  RECT box{0, 0, width, 0};
  DrawTextW(screen, text.c_str(), static_cast<int>(text.size()), &box,
            DT_CALCRECT | DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX);
  SelectObject(screen, old);
  ReleaseDC(nullptr, screen);
  return box.bottom - box.top;
}

}  // namespace

void ProgressWindow::Layout() {
  const int lineHeight = TextSize(fonts_.Normal(), L"Xg").cy;
  // The name column is as wide as the widest name in rows_, capped at half of kWidth (320 px);
  // longer paths are cut with an ellipsis.
  int targetWidth = 0;
  for (const Row& row : rows_)
    targetWidth = std::max<int>(targetWidth, TextSize(fonts_.Normal(), WindowText(row.target)).cx);
  targetWidth = std::min(targetWidth, kWidth / 2);
  // With a name column of 200 px, state text starts at 12 + 200 + 6 + 120 + 6 = 344 and is 12 +
  // 640 - 344 = 308 px wide.
  const int stateLeft = kMargin + targetWidth + kGap + kBarWidth + kGap;
  const int stateWidth = kMargin + kWidth - stateLeft;
  std::vector<int> heights;
  for (const Row& row : rows_) {
    const int words = WrappedHeight(fonts_.Normal(), WindowText(row.state), stateWidth);
    // Each row is at least one line tall, and taller when its state wraps.
    heights.push_back(std::max(lineHeight, words));
  }
  heights.push_back(targetWidth);  // and the width of the first column
  // Its own style flag: IsWindowVisible is false too while the window itself is hidden.
  const bool overallShown = (GetWindowLongW(overall_, GWL_STYLE) & WS_VISIBLE) != 0;
  heights.push_back(overallShown ? 1 : 0);  // and whether the bar of the whole stands
  // The key compares row heights, the name column's width and the overall bar in one vector; if it
  // matches the last layout, nothing moves.
  if (heights == laidOut_) return;
  laidOut_ = heights;

  const int buttonHeight = lineHeight + 12;
  std::wstring abandonText = ToWide(captions::kProgressAbandon);
  const int buttonWidth = std::max<int>(88, TextSize(fonts_.Normal(), abandonText).cx + 24);
  const int labelWidth = TextSize(fonts_.Normal(), ToWide(kElapsedLabel)).cx;

  int y = kMargin;
  MoveWindow(heading_, kMargin, y, kWidth, lineHeight, FALSE);
  y += lineHeight + kGap;
  if (overallShown) {
    MoveWindow(overall_, kMargin, y, kWidth, lineHeight, FALSE);
    y += lineHeight + kGap;
  }
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    const Row& row = rows_[i];
    MoveWindow(row.target, kMargin, y, targetWidth, lineHeight, FALSE);
    // The bar sits 2 px below the row's top and is 4 px shorter than a line.
    MoveWindow(row.bar, kMargin + targetWidth + kGap, y + 2, kBarWidth, lineHeight - 4, FALSE);
    MoveWindow(row.state, stateLeft, y, stateWidth, heights[i], FALSE);
    y += heights[i] + kGap;
  }
  // The elapsed texts are centred on the button's height.
  const int textTop = y + (buttonHeight - lineHeight) / 2;
  MoveWindow(elapsedLabel_, kMargin, textTop, labelWidth, lineHeight, FALSE);
  const int elapsedLeft = kMargin + labelWidth + kGap;
  const int right = kMargin + kWidth;
  // The elapsed time fills the space between its label and the button, less a gap.
  MoveWindow(elapsed_, elapsedLeft, textTop, right - buttonWidth - kGap - elapsedLeft, lineHeight,
             FALSE);
  MoveWindow(abandon_, right - buttonWidth, y, buttonWidth, buttonHeight, FALSE);
  y += buttonHeight + kMargin;
  SetClientSize(window_, kWidth + 2 * kMargin, y);
  InvalidateRect(window_, nullptr, TRUE);
}

void ProgressWindow::ShowTargets(const std::vector<ProgressTarget>& targets) {
  // Rows are only ever added; each new row takes ids from its index.
  while (rows_.size() < targets.size()) {
    const int index = static_cast<int>(rows_.size());
    Row row;
    row.target = AddControl(window_, WC_STATICW, L"", SS_LEFT | SS_NOPREFIX | SS_PATHELLIPSIS,
                            ids::ProgressTargetId(index), RECT{0, 0, 0, 0}, fonts_.Normal());
    row.bar = AddControl(window_, PROGRESS_CLASSW, L"", 0, ids::ProgressBarId(index),
                         RECT{0, 0, 0, 0}, fonts_.Normal());
    // The range is in thousandths, the scale ProgressPerMille reports in.
    SendMessageW(row.bar, PBM_SETRANGE32, 0, 1000);
    row.state = AddControl(window_, WC_STATICW, L"", SS_LEFT | SS_NOPREFIX | SS_EDITCONTROL,
                           ids::ProgressStateId(index), RECT{0, 0, 0, 0}, fonts_.Normal());
    rows_.push_back(row);
  }
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    const Row& row = rows_[i];
    // Rows beyond the current targets are hidden and kept for a later, longer list.
    const bool shown = i < targets.size();
    for (HWND control : {row.target, row.bar, row.state})
      ShowWindow(control, shown ? SW_SHOWNA : SW_HIDE);
    if (!shown) continue;
    const ProgressTarget& target = targets[i];
    const std::wstring name = ToWide(target.label + "  " + target.path);
    SetText(row.target, name);
    const std::wstring state = ToWide(target.state);
    SetText(row.state, state);
    // Busy (marquee) while the size is unknown: 7za is writing the archive.
    const int perMille = ProgressPerMille(target);
    // A target that has stopped with no known size shows an empty bar, not a marquee.
    const bool busy = target.running && perMille < 0;
    const LONG_PTR style = GetWindowLongPtrW(row.bar, GWL_STYLE);
    // The style is changed only when busy flips. PBS_MARQUEE must be set for PBM_SETMARQUEE to
    // animate, and clearing it brings back a normal bar.
    if (busy != ((style & PBS_MARQUEE) != 0)) {
      SetWindowLongPtrW(row.bar, GWL_STYLE, busy ? style | PBS_MARQUEE : style & ~PBS_MARQUEE);
      SendMessageW(row.bar, PBM_SETMARQUEE, busy ? TRUE : FALSE, 0);
    }
    // A marquee bar ignores its position, so the position is set only when the bar is not busy.
    if (!busy) SendMessageW(row.bar, PBM_SETPOS, perMille < 0 ? 0 : perMille, 0);
  }
}

void ProgressWindow::Show(const WaitProgress& progress) {
  std::wstring title = ToWide(progress.title);
  SetText(window_, title);
  SetText(heading_, title);
  const bool counted = progress.total > 0;
  // The style bit is checked rather than IsWindowVisible, for the reason Layout gives.
  if (((GetWindowLongW(overall_, GWL_STYLE) & WS_VISIBLE) != 0) != counted)
    ShowWindow(overall_, counted ? SW_SHOWNOACTIVATE : SW_HIDE);
  if (counted) {
    SendMessageW(overall_, PBM_SETRANGE32, 0, progress.total);
    // done is clamped to total: 12 of 10 shows a full bar.
    SendMessageW(overall_, PBM_SETPOS, std::min(progress.done, progress.total), 0);
  }
  // The rows are filled before Layout, which measures their texts and reads the overall bar's
  // style.
  ShowTargets(progress.targets);
  std::wstring elapsed = ToWide(ElapsedText(progress.elapsedSeconds));
  SetText(elapsed_, elapsed);
  Layout();
  if (!IsWindowVisible(window_)) ShowWindow(window_, SW_SHOWNORMAL);
}

bool ProgressWindow::TakeAbandonRequest() {
  // Returns the flag and clears it, so each request is reported once.
  return std::exchange(abandonRequested_, false);
}

LRESULT CALLBACK ProgressWindow::Procedure(HWND window, UINT message, WPARAM wParam,
                                           LPARAM lParam) {
  ProgressWindow* self = OwnerOf<ProgressWindow>(window, message, lParam);
  if (self != nullptr && self->window_ == window) return self->Handle(message, wParam, lParam);
  return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT ProgressWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      // Escape (IDCANCEL) as well as the button: both are asked about before anything stops.
      if ((LOWORD(wParam) == ids::kProgressAbandon || LOWORD(wParam) == IDCANCEL) &&
          HIWORD(wParam) == BN_CLICKED) {
        // Only records the request; the polling caller decides whether to stop and whether to
        // close the window.
        abandonRequested_ = true;
        return 0;
      }
      break;
    case WM_CLOSE:
      // The wait decides whether the window goes; the close box means Abandon.
      abandonRequested_ = true;
      return 0;
    default:
      break;
  }
  return DefWindowProcW(window_, message, wParam, lParam);
}

}  // namespace tv::win
