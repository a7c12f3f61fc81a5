#include "win/frm_postit.h"

#include <algorithm>
#include <utility>

#include "app/captions.h"
#include "win/control_ids.h"
#include "win/win_text.h"
#include "win/window_class.h"

namespace tv::win {

namespace {

constexpr const wchar_t* kClassName = L"TidevaultFrmPostIt";
constexpr int kMargin = 12;
constexpr int kGap = 6;
constexpr int kFieldWidth = 380;

std::wstring Caption(const char* text) {
  return ToWide(text);
}

}  // namespace

FrmPostIt::FrmPostIt(HINSTANCE instance, std::function<void()> exitRequested)
    : exitRequested_(std::move(exitRequested)) {
  RegisterWindowClass(instance, kClassName, &FrmPostIt::Procedure);
  window_ = CreateTopLevel(instance, kClassName, Caption(captions::kPostItTitle).c_str(), this);
  BuildControls();
  // Beside the main window rather than on top of its fields.
  CentreOnScreen(window_, 40);
}

FrmPostIt::~FrmPostIt() {
  if (window_ != nullptr) {
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    DestroyWindow(window_);
  }
}

void FrmPostIt::BuildControls() {
  const auto& notes = captions::kPostItNotes;
  int lineHeight = TextSize(fonts_.Normal(), L"Xg").cy;
  int fieldHeight = lineHeight + 8;
  int labelWidth = 0;
  for (const char* label : captions::kPostItLabels) {
    labelWidth = std::max<int>(labelWidth, TextSize(fonts_.Normal(), Caption(label)).cx);
  }
  int width = labelWidth + kGap + kFieldWidth;
  int y = kMargin;

  auto addNote = [&](int index, HFONT font) {
    AddControl(window_, WC_STATICW, Caption(notes[index]), SS_LEFT | SS_NOPREFIX,
               ids::kPostItNote + index, RECT{kMargin, y, kMargin + width, y + lineHeight}, font);
    y += lineHeight + kGap;
  };
  // Each field sits under the note that explains it: archives, sample log, print file.
  auto addField = [&](int index) {
    int labelTop = y + (fieldHeight - lineHeight) / 2;
    AddControl(window_, WC_STATICW, Caption(captions::kPostItLabels[index]), SS_LEFT | SS_NOPREFIX,
               ids::kPostItLabel + index,
               RECT{kMargin, labelTop, kMargin + labelWidth, labelTop + lineHeight},
               fonts_.Normal());
    int left = kMargin + labelWidth + kGap;
    text1_[index] = AddControl(window_, WC_EDITW, L"", ES_AUTOHSCROLL | ES_READONLY | WS_TABSTOP,
                               ids::kPostItText1 + index,
                               RECT{left, y, left + kFieldWidth, y + fieldHeight}, fonts_.Normal());
    y += fieldHeight + kGap;
  };

  addNote(0, fonts_.Bold());
  addField(0);
  addField(1);
  addNote(2, fonts_.Normal());
  addField(2);
  addNote(1, fonts_.Normal());
  addField(3);
  y += kGap;
  addNote(3, fonts_.Bold());
  addNote(4, fonts_.Bold());

  std::wstring exitText = Caption(captions::kPostItExit);
  int buttonWidth = std::max<int>(88, TextSize(fonts_.Normal(), exitText).cx + 24);
  int buttonHeight = lineHeight + 12;
  int right = kMargin + width;
  AddControl(window_, WC_BUTTONW, exitText, BS_DEFPUSHBUTTON | WS_TABSTOP, ids::kPostItExit,
             RECT{right - buttonWidth, y, right, y + buttonHeight}, fonts_.Normal());
  y += buttonHeight + kMargin;
  SetClientSize(window_, width + 2 * kMargin, y);
}

void FrmPostIt::ShowFields(const PostItWindow& model) {
  for (size_t i = 0; i < text1_.size(); ++i) {
    std::wstring text = ToWide(model.Text1[i]);
    if (WindowText(text1_[i]) != text) SetWindowTextW(text1_[i], text.c_str());
  }
}

void FrmPostIt::SetVisible(bool visible) {
  if (visible == IsVisible()) return;
  ShowWindow(window_, visible ? SW_SHOW : SW_HIDE);
  if (visible) {
    SetForegroundWindow(window_);
    SetFocus(GetDlgItem(window_, ids::kPostItExit));
  }
}

LRESULT CALLBACK FrmPostIt::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  FrmPostIt* self = OwnerOf<FrmPostIt>(window, message, lParam);
  if (self != nullptr && self->window_ == window) return self->Handle(message, wParam, lParam);
  return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT FrmPostIt::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      // Enter anywhere on the notice presses its one button.
      if ((LOWORD(wParam) == ids::kPostItExit || LOWORD(wParam) == IDOK) &&
          HIWORD(wParam) == BN_CLICKED) {
        exitRequested_();
        return 0;
      }
      break;
    case WM_CLOSE:
      // The program decides whether the window goes; the close box means Exit.
      exitRequested_();
      return 0;
    default:
      break;
  }
  return DefWindowProcW(window_, message, wParam, lParam);
}

}  // namespace tv::win
