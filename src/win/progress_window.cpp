#include "win/progress_window.h"

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

#include "app/captions.h"
#include "app/window_models.h"
#include "win/control_ids.h"
#include "win/target_list.h"
#include "win/win_text.h"
#include "win/window_class.h"

namespace tv::win {

namespace {

constexpr const wchar_t* kClassName = L"TidevaultProgress";
constexpr const char* kElapsedLabel = "Waiting for:";
constexpr int kMargin = 12;
constexpr int kGap = 6;
constexpr int kWidth = 560;
constexpr int kTargetLinesMin = 3;
constexpr int kTargetLinesMax = 12;

}  // namespace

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
  heading_ = AddControl(window_, WC_STATICW, L"", SS_LEFT | SS_NOPREFIX | SS_ENDELLIPSIS,
                        ids::kProgressHeading, RECT{0, 0, 0, 0}, fonts_.Bold());
  targets_ = AddTargetList(window_, ids::kProgressTargets, fonts_.Normal());
  MoveWindow(targets_, kMargin, 0, kWidth, 0, FALSE);  // its width decides how lines wrap
  elapsedLabel_ = AddControl(window_, WC_STATICW, ToWide(kElapsedLabel), SS_LEFT | SS_NOPREFIX,
                             ids::kProgressElapsedLabel, RECT{0, 0, 0, 0}, fonts_.Normal());
  elapsed_ = AddControl(window_, WC_STATICW, ToWide(ElapsedText(0)), SS_LEFT | SS_NOPREFIX,
                        ids::kProgressElapsed, RECT{0, 0, 0, 0}, fonts_.Normal());
  // Not the default button: Enter pressed by chance must not stop the wait.
  abandon_ = AddControl(window_, WC_BUTTONW, ToWide(captions::kProgressAbandon),
                        BS_PUSHBUTTON | WS_TABSTOP, ids::kProgressAbandon, RECT{0, 0, 0, 0},
                        fonts_.Normal());
}

void ProgressWindow::Layout() {
  const int listHeight =
      TargetListHeight(targets_, fonts_.Normal(), kTargetLinesMin, kTargetLinesMax);
  if (listHeight == listHeight_) return;
  listHeight_ = listHeight;
  const int lineHeight = TextSize(fonts_.Normal(), L"Xg").cy;
  const int buttonHeight = lineHeight + 12;
  std::wstring abandonText = ToWide(captions::kProgressAbandon);
  const int buttonWidth = std::max<int>(88, TextSize(fonts_.Normal(), abandonText).cx + 24);
  const int labelWidth = TextSize(fonts_.Normal(), ToWide(kElapsedLabel)).cx;

  int y = kMargin;
  MoveWindow(heading_, kMargin, y, kWidth, lineHeight, FALSE);
  y += lineHeight + kGap;
  MoveWindow(targets_, kMargin, y, kWidth, listHeight, FALSE);
  y += listHeight + kGap;
  const int textTop = y + (buttonHeight - lineHeight) / 2;
  MoveWindow(elapsedLabel_, kMargin, textTop, labelWidth, lineHeight, FALSE);
  const int elapsedLeft = kMargin + labelWidth + kGap;
  const int right = kMargin + kWidth;
  MoveWindow(elapsed_, elapsedLeft, textTop, right - buttonWidth - kGap - elapsedLeft, lineHeight,
             FALSE);
  MoveWindow(abandon_, right - buttonWidth, y, buttonWidth, buttonHeight, FALSE);
  y += buttonHeight + kMargin;
  SetClientSize(window_, kWidth + 2 * kMargin, y);
  InvalidateRect(window_, nullptr, TRUE);
}

void ProgressWindow::Show(const WaitProgress& progress) {
  std::wstring title = ToWide(progress.title);
  if (WindowText(window_) != title) SetWindowTextW(window_, title.c_str());
  if (WindowText(heading_) != title) SetWindowTextW(heading_, title.c_str());
  std::vector<std::string> lines;
  for (const ProgressTarget& target : progress.targets) {
    lines.push_back(target.label + "  " + target.path + "  " + target.state);
  }
  SetTargetLines(targets_, lines);
  std::wstring elapsed = ToWide(ElapsedText(progress.elapsedSeconds));
  if (WindowText(elapsed_) != elapsed) SetWindowTextW(elapsed_, elapsed.c_str());
  Layout();
  if (!IsWindowVisible(window_)) ShowWindow(window_, SW_SHOWNORMAL);
}

bool ProgressWindow::TakeAbandonRequest() {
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
