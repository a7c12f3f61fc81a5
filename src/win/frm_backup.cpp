/*
 * Builds the main window as one top-level Win32 window, lays its controls out in a single pass
 * from measured text sizes, and forwards every operator action to a BackupWindowPresenter that the
 * constructor makes last. Procedure finds the FrmBackup for each message and hands it to Handle,
 * which passes everything to DefWindowProcW until the presenter exists. The presenter drives the
 * window back through ShowForm, SetMainVisible and SetTimer1, and showing_ keeps the text fields'
 * change notices from echoing the model back as edits. The post-it and Check Cruise windows are
 * made here with this window handed to them, and their callbacks reach the presenter through
 * lambdas that capture this.
 */
#include "win/frm_backup.h"

#include <algorithm>
#include <string>

#include "app/captions.h"
#include "win/control_ids.h"
#include "win/target_list.h"
#include "win/win_dialogs.h"
#include "win/win_text.h"
#include "win/window_class.h"

namespace tv::win {

namespace {

constexpr const wchar_t* kClassName = L"TidevaultFrmBackup";
constexpr int kMargin = 12;
constexpr int kGap = 6;
constexpr int kFieldWidth = 320;

// Turns a caption's narrow text into the wide string that the W-suffixed API calls take.
std::wstring Caption(const char* text) {
  return ToWide(text);
}

bool Checked(HWND button) {
  return SendMessageW(button, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

// Sends BM_SETCHECK only when the state differs, so showing an unchanged form leaves the button
// alone.
void SetChecked(HWND button, bool checked) {
  if (Checked(button) != checked) {
    SendMessageW(button, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
  }
}

}  // namespace

// Order matters here: the window comes first, then its controls, then the windows that depend on
// it, and the presenter comes last. Until the presenter exists, Handle gives every message to
// DefWindowProcW, so building and centring the controls cannot reach the presenter.
FrmBackup::FrmBackup(HINSTANCE instance, Program& program, Win32Dialogs& dialogs)
    : dialogs_(dialogs) {
  RegisterWindowClass(instance, kClassName, &FrmBackup::Procedure);
  window_ = CreateTopLevel(instance, kClassName, Caption(captions::kBackupTitle).c_str(), this);
  tips_ = std::make_unique<ToolTips>(window_);
  BuildControls();
  CentreOnScreen(window_);
  // These callbacks read presenter_ when they run, not when they are made, and presenter_ is set
  // at the end of this constructor.
  postIt_ = std::make_unique<FrmPostIt>(
      instance, [this] { presenter_->NoticeExitClicked(); }, window_);
  checkCruise_ = std::make_unique<FrmCheckCruise>(
      instance, dialogs_, [this] { presenter_->CheckReportClosed(); }, window_);
  checkCruise_->SetBackUpAgainListener([this] { presenter_->BackUpAgainClicked(); });
  checkCruise_->SetCheckAgain([this] { presenter_->Command1Clicked(command1::kCheckCruise); });
  dialogs_.SetOwner(window_);
  // The end callback checks ended_ because SetEndedListener may be called after construction or
  // not at all.
  presenter_ = std::make_unique<BackupWindowPresenter>(
      program, dialogs_, BackupWindowViews{*this, *postIt_, *checkCruise_, [this](int status) {
                                             if (ended_) ended_(status);
                                           }});
}

// The presenter goes first, while the views it was given still exist. The dialog owner is then
// cleared before the window it names is destroyed.
FrmBackup::~FrmBackup() {
  presenter_.reset();
  dialogs_.SetOwner(nullptr);
  postIt_.reset();
  checkCruise_.reset();
  if (window_ != nullptr) {
    KillTimer(window_, ids::kTimer1);
    // The user data is cleared before DestroyWindow because the messages that DestroyWindow sends
    // still arrive at Procedure while this object is being torn down.
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    DestroyWindow(window_);
  }
}

// The inner width is the largest of four rows: label, field and check box; the heading; the
// multi-line text with 16 pixels of padding; and the command buttons, each 24 pixels wider than
// its widest caption. For example, with labelWidth 100 and checkWidth 60 the first row is
// 100+6+320+10+60 = 496. If command1::kCount were 5 with a widest caption of 80, the command row
// would be 5*104+4*6 = 544, and that would be the width.
FrmBackup::Layout FrmBackup::MeasureLayout() {
  Layout at;
  at.font = fonts_.Normal();
  // "Xg" has both an ascender and a descender, so its height serves as the height of one line of
  // text.
  at.lineHeight = TextSize(at.font, L"Xg").cy;
  at.fieldHeight = at.lineHeight + 8;
  for (int i = text1::kFirst; i <= text1::kLast; ++i) {
    at.labelWidth =
        std::max<int>(at.labelWidth, TextSize(at.font, Caption(captions::kText1Labels[i])).cx);
  }
  // The 28 extra pixels leave room beside the caption for the box itself.
  at.checkWidth = TextSize(at.font, Caption(captions::kCheck1Caption)).cx + 28;
  int widestCommand = 0;
  for (int i = 0; i < command1::kCount; ++i) {
    widestCommand =
        std::max<int>(widestCommand, TextSize(at.font, Caption(captions::Command1Caption(i))).cx);
  }
  const SIZE heading = TextSize(fonts_.Heading(), Caption(captions::kHeading));
  const SIZE text2 = TextSize(at.font, WithCrLf(Caption(captions::kText2)));
  at.width = std::max<int>(
      {at.labelWidth + kGap + kFieldWidth + 10 + at.checkWidth, heading.cx, text2.cx + 16,
       command1::kCount * (widestCommand + 24) + (command1::kCount - 1) * kGap});
  // right is the client x at which full-width controls end, because every row starts at kMargin.
  at.right = kMargin + at.width;
  return at;
}

// Each Add step returns the y below what it placed. The last y becomes the client height, and the
// width gets a margin on each side.
void FrmBackup::BuildControls() {
  const Layout at = MeasureLayout();
  int y = kMargin;
  y = AddHeading(at, y);
  y = AddSettingsFields(at, y);
  y = AddBottleOrder(at, y);
  y = AddCommands(at, y);
  y = AddStatusLines(at, y);
  SetClientSize(window_, at.width + 2 * kMargin, y);
}

int FrmBackup::AddHeading(const Layout& at, int y) {
  const std::wstring heading = Caption(captions::kHeading);
  // The text is measured after the line-break conversion, so that its size matches what the
  // multi-line edit shows.
  const std::wstring text2 = WithCrLf(Caption(captions::kText2));
  const SIZE headingSize = TextSize(fonts_.Heading(), heading);
  const SIZE text2Size = TextSize(at.font, text2);
  AddControl(window_, WC_STATICW, heading, SS_CENTER | SS_NOPREFIX, ids::kHeading,
             RECT{kMargin, y, at.right, y + headingSize.cy}, fonts_.Heading());
  y += headingSize.cy + kGap;
  AddControl(window_, WC_EDITW, text2, ES_MULTILINE | ES_READONLY, ids::kText2,
             RECT{kMargin, y, at.right, y + text2Size.cy + 10}, at.font);
  // The edit is padded by 10 pixels, and two gaps separate it from the settings fields.
  return y + text2Size.cy + 10 + 2 * kGap;
}

// The settings fields, each with its label; the zip-archive switches stand beside the
// directory they archive into.
int FrmBackup::AddSettingsFields(const Layout& at, int y) {
  // Every zip switch shows the same caption, so only its tooltip tells the boxes apart.
  const std::wstring on = Caption(captions::kCheck1Caption);
  for (int i = text1::kFirst; i <= text1::kLast; ++i) {
    // The label is centred on its field. With fieldHeight = lineHeight + 8, this puts the label 4
    // pixels below the field's top.
    int labelTop = y + (at.fieldHeight - at.lineHeight) / 2;
    // SS_NOTIFY makes the static label answer hit tests, which a tooltip on it needs.
    HWND label = AddControl(
        window_, WC_STATICW, Caption(captions::kText1Labels[i]), SS_LEFT | SS_NOPREFIX | SS_NOTIFY,
        ids::kText1Label + i,
        RECT{kMargin, labelTop, kMargin + at.labelWidth, labelTop + at.lineHeight}, at.font);
    int left = kMargin + at.labelWidth + kGap;
    text1_[i] = AddControl(window_, WC_EDITW, L"", ES_AUTOHSCROLL | WS_TABSTOP, ids::kText1 + i,
                           RECT{left, y, left + kFieldWidth, y + at.fieldHeight}, at.font);
    tips_->Add(text1_[i], Caption(captions::kText1ToolTips[i]));
    if (i == text1::kFlashDrivePath) tips_->Add(label, Caption(captions::kFlashDriveLabelToolTip));
    // A negative index means that no check box stands beside this field. check1_ is indexed by box
    // number, not by field index.
    int box = check1::BoxBeside(i);
    if (box >= 0) {
      int boxLeft = left + kFieldWidth + 10;
      check1_[box] =
          AddControl(window_, WC_BUTTONW, on, BS_AUTOCHECKBOX | WS_TABSTOP, ids::kCheck1 + box,
                     RECT{boxLeft, y, boxLeft + at.checkWidth, y + at.fieldHeight}, at.font);
      tips_->Add(check1_[box], Caption(captions::kCheck1Meanings[box]));
    }
    y += at.fieldHeight + kGap;
  }
  return y + kGap;
}

// The bottle-order pair in a frame of its own, the automatic switch beside it.
int FrmBackup::AddBottleOrder(const Layout& at, int y) {
  // Each radio button is as wide as the widest option caption plus room for its circle.
  int radioHeight = at.lineHeight + 6;
  int radioWidth = 0;
  for (const char* text : captions::kOption1Captions) {
    radioWidth = std::max<int>(radioWidth, TextSize(at.font, Caption(text)).cx + 28);
  }
  // Frame height is half a line at the top where the group box's title border runs, two radio
  // rows, and 16 pixels of padding.
  int frameHeight = at.lineHeight / 2 + 2 * radioHeight + 16;
  HWND frame = AddControl(window_, WC_BUTTONW, L"", BS_GROUPBOX, ids::kOptionFrame,
                          RECT{kMargin, y, kMargin + radioWidth + 20, y + frameHeight}, at.font);
  int radioTop = y + at.lineHeight / 2 + 6;
  for (int i = 0; i < option1::kCount; ++i) {
    // WS_GROUP on the first radio starts the group, so the auto radio buttons exclude each other.
    // The WS_GROUP on chkAuto closes the group again.
    DWORD style = BS_AUTORADIOBUTTON | (i == 0 ? WS_GROUP | WS_TABSTOP : 0);
    int top = radioTop + i * radioHeight;
    option1_[i] = AddControl(
        window_, WC_BUTTONW, Caption(captions::kOption1Captions[i]), style, ids::kOption1 + i,
        RECT{kMargin + 10, top, kMargin + 10 + radioWidth, top + radioHeight}, at.font);
    tips_->Add(option1_[i], Caption(captions::kOption1ToolTips[i]));
  }
  // The frame goes under the pair it holds, or it would paint over them.
  SetWindowPos(frame, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  std::wstring autoText = Caption(captions::kAutoCaption);
  int autoWidth = TextSize(at.font, autoText).cx + 28;
  // The automatic switch lines up with the second radio row and is right-aligned to the window's
  // inner edge.
  int autoTop = radioTop + radioHeight;
  chkAuto_ = AddControl(
      window_, WC_BUTTONW, autoText, BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP, ids::kChkAuto,
      RECT{at.right - autoWidth, autoTop, at.right, autoTop + radioHeight}, at.font);
  tips_->Add(chkAuto_, Caption(captions::kAutoToolTip));
  return y + frameHeight + 2 * kGap;
}

int FrmBackup::AddCommands(const Layout& at, int y) {
  int buttonHeight = at.lineHeight + 14;
  // The buttons share the inner width equally, and integer division drops any remainder at the
  // right. For example, a width of 544 with 5 buttons gives (544-24)/5 = 104.
  int buttonWidth = (at.width - (command1::kCount - 1) * kGap) / command1::kCount;
  for (int i = 0; i < command1::kCount; ++i) {
    int left = kMargin + i * (buttonWidth + kGap);
    command1_[i] =
        AddControl(window_, WC_BUTTONW, Caption(captions::Command1Caption(i)),
                   BS_PUSHBUTTON | WS_TABSTOP | (i == 0 ? WS_GROUP : 0), ids::kCommand1 + i,
                   RECT{left, y, left + buttonWidth, y + buttonHeight}, at.font);
    tips_->Add(command1_[i], Caption(captions::Command1ToolTip(i)));
  }
  return y + buttonHeight + kGap;
}

int FrmBackup::AddStatusLines(const Layout& at, int y) {
  // The status line stays hidden until ShowForm gives it non-empty text.
  status_ = AddControl(window_, WC_STATICW, L"", SS_LEFT | SS_NOPREFIX | SS_ENDELLIPSIS,
                       ids::kStatus, RECT{kMargin, y, at.right, y + at.lineHeight}, at.font);
  ShowWindow(status_, SW_HIDE);
  y += at.lineHeight + kGap;
  // The last run's result stays in sight below the commands, after any message box.
  runStatus_ = AddControl(window_, WC_STATICW, L"", SS_LEFT | SS_NOPREFIX, ids::kRunStatus,
                          RECT{kMargin, y, at.right, y + 2 * at.lineHeight}, fonts_.Bold());
  ShowWindow(runStatus_, SW_HIDE);
  return y + 2 * at.lineHeight + kMargin;
}

void FrmBackup::Load() {
  presenter_->Load();
}

// During CreateTopLevel, window_ is still null, so the messages of creation fail the comparison
// and go to DefWindowProcW.
LRESULT CALLBACK FrmBackup::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  FrmBackup* self = OwnerOf<FrmBackup>(window, message, lParam);
  if (self != nullptr && self->window_ == window) return self->Handle(message, wParam, lParam);
  return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT FrmBackup::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  // Until the presenter stands, the controls are being made: nothing is the operator's yet.
  if (!presenter_) return DefWindowProcW(window_, message, wParam, lParam);
  switch (message) {
    case WM_COMMAND:
      Edited(LOWORD(wParam), HIWORD(wParam));
      return 0;
    case WM_TIMER:
      if (wParam == static_cast<WPARAM>(ids::kTimer1)) presenter_->TimerTicked();
      return 0;
    // Returning 0 without DefWindowProcW keeps the close box from destroying the window; the
    // presenter decides what closing means.
    case WM_CLOSE:
      presenter_->MainWindowClosed();
      return 0;
    case kLoadMessage:
      Load();
      return 0;
    // The default brush is kept, and only the run status's text colour changes while it is
    // alarming. ShowRunStatus chooses the font.
    case WM_CTLCOLORSTATIC: {
      const LRESULT brush = DefWindowProcW(window_, message, wParam, lParam);
      if (reinterpret_cast<HWND>(lParam) == runStatus_ && runStatusAlarming_)
        SetTextColor(reinterpret_cast<HDC>(wParam), kAlarmColour);
      return brush;
    }
    default:
      break;
  }
  return DefWindowProcW(window_, message, wParam, lParam);
}

// Text fields report EN_CHANGE and every button reports BN_CLICKED. Each control family is
// recognised by its id range, and the index within the family is the offset from the family's
// first id.
void FrmBackup::Edited(int id, int code) {
  if (id >= ids::kText1 + text1::kFirst && id <= ids::kText1 + text1::kLast) {
    if (code == EN_CHANGE && !showing_) {
      const int index = id - ids::kText1;
      presenter_->Text1Edited(index, FromWide(WindowText(text1_[index])));
    }
    return;
  }
  if (code != BN_CLICKED) return;
  if (id >= ids::kCheck1 && id < ids::kCheck1 + check1::kCount) {
    const int index = id - ids::kCheck1;
    // The box's state is read after the automatic toggle, so the presenter gets the new value.
    presenter_->Check1Toggled(index, Checked(check1_[index]));
  } else if (id >= ids::kOption1 && id < ids::kOption1 + option1::kCount) {
    const int index = id - ids::kOption1;
    // An auto radio also reports a click when it is clicked while already set, so the check only
    // passes on the button that is now selected.
    if (Checked(option1_[index])) presenter_->Option1Selected(index);
  } else if (id == ids::kChkAuto) {
    presenter_->AutoToggled(Checked(chkAuto_));
  } else if (id >= ids::kCommand1 && id < ids::kCommand1 + command1::kCount) {
    presenter_->Command1Clicked(id - ids::kCommand1);
  }
}

// Showing the model is not an edit: nothing may write it back.
void FrmBackup::ShowForm(const BackupForm& form) {
  // Only the text fields need the guard, because SetText raises EN_CHANGE while BM_SETCHECK sends
  // no BN_CLICKED.
  showing_ = true;
  for (int i = text1::kFirst; i <= text1::kLast; ++i) SetText(text1_[i], ToWide(form.text1[i]));
  showing_ = false;
  for (int i = 0; i < check1::kCount; ++i) SetChecked(check1_[i], form.check1[i]);
  // Each radio is set explicitly, so an option1 value that matches neither leaves both of them
  // unchecked.
  SetChecked(option1_[option1::kDeep], form.option1 == option1::kDeep);
  SetChecked(option1_[option1::kShallow], form.option1 == option1::kShallow);
  SetChecked(chkAuto_, form.chkAuto);
  for (int i = 0; i < command1::kCount; ++i) {
    EnableWindow(command1_[i], form.command1Enabled[i] ? TRUE : FALSE);
  }
  SetText(status_, ToWide(form.status));
  // SW_SHOWNA shows the line without activating it.
  ShowWindow(status_, form.status.empty() ? SW_HIDE : SW_SHOWNA);
  ShowRunStatus(form.runStatus);
}

// Font, text and repaint are touched only when the text or the alarm state has changed. The font
// is swapped without a redraw, and InvalidateRect then repaints once with the new font and with
// the colour that WM_CTLCOLORSTATIC sets.
void FrmBackup::ShowRunStatus(const NoticeLine& line) {
  const std::wstring text = ToWide(line.text);
  const bool alarming = Alarming(line.mark);
  if (WindowText(runStatus_) != text || runStatusAlarming_ != alarming) {
    runStatusAlarming_ = alarming;
    SendMessageW(runStatus_, WM_SETFONT,
                 reinterpret_cast<WPARAM>(alarming ? fonts_.Bold() : fonts_.Normal()), FALSE);
    SetWindowTextW(runStatus_, text.c_str());
    InvalidateRect(runStatus_, nullptr, TRUE);
  }
  // Visibility is updated on every call, even when nothing else changed.
  ShowWindow(runStatus_, text.empty() ? SW_HIDE : SW_SHOWNA);
}

void FrmBackup::SetMainVisible(bool visible) {
  if (visible != MainVisible()) ShowWindow(window_, visible ? SW_SHOW : SW_HIDE);
}

// An interval of 0 or less stops the timer. SetTimer with an id that is already running replaces
// that timer's interval.
void FrmBackup::SetTimer1(int interval) {
  if (interval > 0) {
    SetTimer(window_, ids::kTimer1, static_cast<UINT>(interval), nullptr);
  } else {
    KillTimer(window_, ids::kTimer1);
  }
}

}  // namespace tv::win
