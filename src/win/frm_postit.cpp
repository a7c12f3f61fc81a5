/*
 * Builds and lays out the completion notice: a large verdict, labelled read-only fields, notes, a
 * list of targets, a countdown and an Exit button. BuildControls creates every control once and
 * fixes the content width from the widest label plus field and the widest note. ShowNotice fills
 * the controls from the model through NoticeTextOf, measures the wrapped verdict and calls Layout.
 * Layout places only the parts that NoticeParts lists for a complete or an incomplete notice, then
 * sizes the window to fit. Exit, Enter and the close box all call exitRequested_ instead of
 * closing the window.
 */
#include "win/frm_postit.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "app/captions.h"
#include "app/notice_layout.h"
#include "app/notice_lines.h"
#include "win/control_ids.h"
#include "win/target_list.h"
#include "win/win_text.h"
#include "win/window_class.h"

namespace tv::win {

namespace {

constexpr const wchar_t* kClassName = L"TidevaultFrmPostIt";
constexpr int kMargin = 12;
constexpr int kGap = 6;
// Each read-only field is this wide; width_ starts as the widest label plus kGap plus this, and
// only notes can widen it.
constexpr int kFieldWidth = 380;
// The target list grows with its lines up to this many, a catch-up of two casts with a few
// pending targets; more scroll.
constexpr int kTargetLinesMin = 2;
constexpr int kTargetLinesMax = 16;

// Turns a caption into the wide string that the W API calls take.
std::wstring Caption(const char* text) {
  return ToWide(text);
}

// Created with an empty rectangle; Layout gives it its place. SS_NOPREFIX shows an ampersand as
// written.
HWND AddStatic(HWND parent, const char* text, int id, HFONT font) {
  return AddControl(parent, WC_STATICW, Caption(text), SS_LEFT | SS_NOPREFIX, id, RECT{0, 0, 0, 0},
                    font);
}

// Moves a control to its place and shows it.
void Place(HWND control, int left, int top, int width, int height) {
  // FALSE skips a repaint on each move, because Layout invalidates the whole window once at the
  // end.
  MoveWindow(control, left, top, width, height, FALSE);
  ShowWindow(control, SW_SHOWNA);
}

// The height of a text in a font wrapped at words to a width.
int WrappedHeight(HFONT font, const std::wstring& text, int width) {
  // The screen DC serves only to measure. The font must be selected first, because DT_CALCRECT
  // measures in the selected font, and the old font goes back before the DC is released.
  HDC screen = GetDC(nullptr);
  HGDIOBJ old = SelectObject(screen, font);
  // With DT_CALCRECT and DT_WORDBREAK, DrawTextW keeps this width and moves bottom down to the
  // wrapped height.
  RECT area{0, 0, width, 0};
  DrawTextW(screen, text.c_str(), static_cast<int>(text.size()), &area,
            DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
  SelectObject(screen, old);
  ReleaseDC(nullptr, screen);
  return area.bottom - area.top;
}

}  // namespace

FrmPostIt::FrmPostIt(HINSTANCE instance, std::function<void()> exitRequested, HWND beside)
    : exitRequested_(std::move(exitRequested)), beside_(beside) {
  // The window must exist before BuildControls adds children to it, and BuildControls must run
  // before Layout, which reads width_.
  RegisterWindowClass(instance, kClassName, &FrmPostIt::Procedure);
  window_ = CreateTopLevel(instance, kClassName, Caption(captions::kPostItTitle).c_str(), this);
  BuildControls();
  Layout();
  // Beside the main window rather than on top of its fields.
  CentreOnScreen(window_, 40);
}

FrmPostIt::~FrmPostIt() {
  // A window that was never created is not destroyed.
  if (window_ != nullptr) {
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    DestroyWindow(window_);
  }
}

void FrmPostIt::BuildControls() {
  // The verdict, larger than anything else, so that it reads from across the console.
  verdict_ = AddControl(window_, WC_STATICW, L"", SS_LEFT | SS_NOPREFIX, ids::kPostItVerdict,
                        RECT{0, 0, 0, 0}, fonts_.Heading());
  // labels_ and text1_ share one index, so label i sits beside field i; their ids run on from
  // kPostItLabel and kPostItText1.
  for (size_t i = 0; i < labels_.size(); ++i) {
    const int index = static_cast<int>(i);
    labels_[i] =
        AddStatic(window_, captions::kPostItLabels[i], ids::kPostItLabel + index, fonts_.Normal());
    text1_[i] = AddControl(window_, WC_EDITW, L"", ES_AUTOHSCROLL | ES_READONLY | WS_TABSTOP,
                           ids::kPostItText1 + index, RECT{0, 0, 0, 0}, fonts_.Normal());
    // The widest label sets a single left edge for every field.
    labelWidth_ = std::max<int>(labelWidth_,
                                TextSize(fonts_.Normal(), Caption(captions::kPostItLabels[i])).cx);
  }
  // For example, a widest label of 90 px gives 90 + 6 + 380 = 476.
  width_ = labelWidth_ + kGap + kFieldWidth;
  // A note gets a single line of height in Layout, so width_ grows until the widest note, bold or
  // not as its part says, fits without wrapping.
  auto addNote = [&](NoticePart::Kind kind, size_t i, const char* text, int id) {
    HFONT font = NoticePartOf(kind, static_cast<int>(i)).bold ? fonts_.Bold() : fonts_.Normal();
    width_ = std::max<int>(width_, TextSize(font, Caption(text)).cx);
    return AddStatic(window_, text, id + static_cast<int>(i), font);
  };
  for (size_t i = 0; i < notes_.size(); ++i)
    notes_[i] = addNote(NoticePart::Kind::Note, i, captions::kPostItNotes[i], ids::kPostItNote);
  for (size_t i = 0; i < incompleteNotes_.size(); ++i) {
    incompleteNotes_[i] = addNote(NoticePart::Kind::IncompleteNote, i,
                                  captions::kPostItIncompleteNotes[i], ids::kPostItIncompleteNote);
  }
  targetsHeading_ = AddStatic(window_, captions::kPostItTargetsHeading, ids::kPostItTargetsHeading,
                              fonts_.Bold());
  targets_ = AddMarkedList(window_, ids::kPostItTargets, fonts_.Normal());
  // width_ is final here because every note has already been measured.
  MoveWindow(targets_, kMargin, 0, width_, 0, FALSE);  // its width decides how lines wrap
  countdown_ = AddStatic(window_, "", ids::kPostItCountdown, fonts_.Normal());
  // As the default button, it receives Enter; Handle treats its id and IDOK the same.
  exit_ =
      AddControl(window_, WC_BUTTONW, Caption(captions::kPostItExit), BS_DEFPUSHBUTTON | WS_TABSTOP,
                 ids::kPostItExit, RECT{0, 0, 0, 0}, fonts_.Normal());
}

void FrmPostIt::Layout() {
  // "Xg" covers both ascenders and descenders, so this is the height of a full line.
  const int lineHeight = TextSize(fonts_.Normal(), L"Xg").cy;
  // Eight pixels more than a line leave room for the edit control's border.
  const int fieldHeight = lineHeight + 8;
  const int listHeight =
      TargetListHeight(targets_, fonts_.Normal(), kTargetLinesMin, kTargetLinesMax);
  // width_ never changes after BuildControls, so these four values decide whether the last layout
  // still fits. hasTargets_ is not among them; ShowNotice resets laidOutHeight_ when it changes.
  if (listHeight == laidOutHeight_ && verdictHeight_ == laidOutVerdictHeight_ &&
      complete_ == laidOutComplete_ && hasCountdown_ == laidOutCountdown_)
    return;
  laidOutHeight_ = listHeight;
  laidOutVerdictHeight_ = verdictHeight_;
  laidOutComplete_ = complete_;
  laidOutCountdown_ = hasCountdown_;

  // Every optional part is hidden first; Place shows again only those the notice lists. The
  // verdict and Exit are always placed.
  for (HWND control : labels_) ShowWindow(control, SW_HIDE);
  for (HWND control : text1_) ShowWindow(control, SW_HIDE);
  for (HWND control : notes_) ShowWindow(control, SW_HIDE);
  for (HWND control : incompleteNotes_) ShowWindow(control, SW_HIDE);
  ShowWindow(targetsHeading_, SW_HIDE);
  ShowWindow(targets_, SW_HIDE);
  ShowWindow(countdown_, SW_HIDE);

  int y = kMargin;
  Place(verdict_, kMargin, y, width_, verdictHeight_);
  y += verdictHeight_ + 2 * kGap;
  auto addNote = [&](HWND note) {
    Place(note, kMargin, y, width_, lineHeight);
    y += lineHeight + kGap;
  };
  auto addField = [&](size_t index) {
    // The label is centred on the field: with a line of 16 px and a field of 24 px it sits 4 px
    // lower.
    Place(labels_[index], kMargin, y + (fieldHeight - lineHeight) / 2, labelWidth_, lineHeight);
    Place(text1_[index], kMargin + labelWidth_ + kGap, y, kFieldWidth, fieldHeight);
    y += fieldHeight + kGap;
  };
  auto addTargets = [&] {
    // With no target lines, the heading and the list take no space at all.
    if (!hasTargets_) return;
    Place(targetsHeading_, kMargin, y, width_, lineHeight);
    y += lineHeight + kGap;
    Place(targets_, kMargin, y, width_, listHeight);
    y += listHeight + kGap;
  };

  // NoticeParts fixes the order of the parts, and part.index picks the control within the array of
  // that part's kind.
  for (const NoticePart& part : NoticeParts(complete_)) {
    const auto index = static_cast<size_t>(part.index);
    if (part.gapBefore) y += kGap;
    switch (part.kind) {
      case NoticePart::Kind::Note:
        addNote(notes_[index]);
        break;
      case NoticePart::Kind::IncompleteNote:
        addNote(incompleteNotes_[index]);
        break;
      case NoticePart::Kind::Field:
        addField(index);
        break;
      case NoticePart::Kind::Targets:
        addTargets();
        break;
    }
  }

  std::wstring exitText = Caption(captions::kPostItExit);
  // The button is at least 88 px wide, or its text plus 24 px: a 40 px caption gives 88, an 80 px
  // caption gives 104.
  const int buttonWidth = std::max<int>(88, TextSize(fonts_.Normal(), exitText).cx + 24);
  const int buttonHeight = lineHeight + 12;
  const int right = kMargin + width_;
  Place(exit_, right - buttonWidth, y, buttonWidth, buttonHeight);
  // The countdown is centred on the button's height and fills the width to its left, less a gap.
  if (hasCountdown_) {
    Place(countdown_, kMargin, y + (buttonHeight - lineHeight) / 2, width_ - buttonWidth - kGap,
          lineHeight);
  }
  y += buttonHeight + kMargin;
  // The client area is the content plus a margin on each side, and as tall as the last y.
  SetClientSize(window_, width_ + 2 * kMargin, y);
  InvalidateRect(window_, nullptr, TRUE);
}

void FrmPostIt::ShowNotice(const PostItWindow& model) {
  const NoticeText shown = NoticeTextOf(model);
  std::wstring title = ToWide(shown.title);
  SetText(window_, title);
  std::wstring verdict = ToWide(shown.verdict);
  // The text is rewritten only when it or the completeness changes. The repaint that
  // InvalidateRect queues runs after complete_ is set below, so StaticColours picks the new
  // colour.
  if (WindowText(verdict_) != verdict || complete_ != shown.complete) {
    SetWindowTextW(verdict_, verdict.c_str());
    InvalidateRect(verdict_, nullptr, TRUE);  // its colour may have changed with the verdict
  }
  // Measured again on each call, because the verdict may wrap to more or fewer lines.
  verdictHeight_ = WrappedHeight(fonts_.Heading(), verdict, width_);
  for (size_t i = 0; i < text1_.size(); ++i) {
    std::wstring text = ToWide(model.Text1[i]);
    SetText(text1_[i], text);
  }
  SetMarkedLines(targets_, shown.lines);
  std::wstring countdown = ToWide(shown.countdown);
  SetText(countdown_, countdown);
  complete_ = shown.complete;
  // An empty countdown means none, and Layout then leaves the countdown hidden.
  hasCountdown_ = !countdown.empty();
  // Targets that appear or vanish can leave the list height unchanged, so -1 forces Layout to run
  // again.
  if (hasTargets_ != !shown.lines.empty()) laidOutHeight_ = -1;
  hasTargets_ = !shown.lines.empty();
  Layout();
}

void FrmPostIt::SetNoticeVisible(bool visible) {
  // The window moves beside the main window only when it comes up from hidden; a notice already on
  // screen stays where it is.
  if (visible && !IsVisible() && beside_ != nullptr && IsWindowVisible(beside_) != FALSE) {
    PlaceBeside(window_, beside_);
  }
  SetVisible(visible);
}

void FrmPostIt::SetVisible(bool visible) {
  // A repeated call with the same state does nothing, so showing the window again does not take
  // focus back to Exit.
  if (visible == IsVisible()) return;
  ShowWindow(window_, visible ? SW_SHOW : SW_HIDE);
  if (visible) {
    SetForegroundWindow(window_);
    SetFocus(exit_);
  }
}

LRESULT CALLBACK FrmPostIt::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // The message goes to Handle only when the owner found is the object of this very window; until
  // then, DefWindowProcW handles it.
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
    case WM_CTLCOLORSTATIC:
      // The default brush is returned unchanged, so StaticColours sets only the text colour.
      return StaticColours(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam),
                           DefWindowProcW(window_, message, wParam, lParam));
    default:
      break;
  }
  return DefWindowProcW(window_, message, wParam, lParam);
}

// The verdict in green or red and the notes that alarm in red, on the window's own background.
LRESULT FrmPostIt::StaticColours(HDC dc, HWND control, LRESULT brush) const {
  // The verdict's colour follows complete_ through VerdictRgb.
  if (control == verdict_) {
    SetTextColor(dc, FromRgb(VerdictRgb(complete_)));
    return brush;
  }
  for (size_t i = 0; i < incompleteNotes_.size(); ++i) {
    // Only incomplete notes whose part is marked alarm turn red; every other static keeps its
    // default text colour.
    if (control == incompleteNotes_[i] &&
        NoticePartOf(NoticePart::Kind::IncompleteNote, static_cast<int>(i)).alarm)
      SetTextColor(dc, FromRgb(kAlarmRgb));
  }
  return brush;
}

}  // namespace tv::win
