#include "win/frm_backup.h"

#include <algorithm>
#include <string>

#include "app/captions.h"
#include "app/program.h"
#include "win/control_ids.h"
#include "win/win_dialogs.h"
#include "win/win_text.h"
#include "win/window_class.h"

namespace tv::win {

namespace {

constexpr const wchar_t* kClassName = L"TidevaultFrmBackup";
constexpr int kMargin = 12;
constexpr int kGap = 6;
constexpr int kFieldWidth = 320;

std::wstring Caption(const char* text) {
  return ToWide(text);
}

// "1711 check cruise.csv": the cruise designation as typed, only its letters and digits.
std::wstring SuggestedReportName(const std::string& cruise) {
  std::wstring name;
  for (wchar_t c : ToWide(cruise)) {
    if (IsCharAlphaNumericW(c)) name += c;
  }
  return (name.empty() ? L"" : name + L" ") + L"check cruise.csv";
}

// Command1(0) to Command1(3) have their texts in arrays; Command1(4), Check Cruise, came later.
const char* CommandCaption(int index) {
  return index == 4 ? captions::kCheckCruiseCaption : captions::kCommand1Captions[index];
}
const char* CommandToolTip(int index) {
  return index == 4 ? captions::kCheckCruiseToolTip : captions::kCommand1ToolTips[index];
}

bool Checked(HWND button) {
  return SendMessageW(button, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void SetChecked(HWND button, bool checked) {
  if (Checked(button) != checked) {
    SendMessageW(button, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
  }
}

}  // namespace

FrmBackup::FrmBackup(HINSTANCE instance, Program& program, Win32Dialogs& dialogs)
    : program_(program), dialogs_(dialogs) {
  RegisterWindowClass(instance, kClassName, &FrmBackup::Procedure);
  window_ = CreateTopLevel(instance, kClassName, Caption(captions::kBackupTitle).c_str(), this);
  tips_ = std::make_unique<ToolTips>(window_);
  BuildControls();
  CentreOnScreen(window_);
  postIt_ = std::make_unique<FrmPostIt>(instance,
                                        [this] { RunEnding([this] { program_.PostItExit(); }); });
  checkCruise_ =
      std::make_unique<FrmCheckCruise>(instance, dialogs_, [this] { CloseCheckCruise(); });
  dialogs_.SetOwner(window_);

  // While a handler runs the Program reports its changes, so that the window is up to date
  // before each message box and during the batch backup.
  program_.SetChangeListener([this] {
    ShowFields();
    ShowWindows();
  });
  program_.SetProgressListener([this](const std::string&) {
    ShowFields();
    dialogs_.ProcessEvents();
  });
  ShowFields();
}

FrmBackup::~FrmBackup() {
  program_.SetChangeListener(nullptr);
  program_.SetProgressListener(nullptr);
  dialogs_.SetOwner(nullptr);
  postIt_.reset();
  checkCruise_.reset();
  if (window_ != nullptr) {
    KillTimer(window_, ids::kTimer1);
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    DestroyWindow(window_);
  }
}

void FrmBackup::BuildControls() {
  HFONT font = fonts_.Normal();
  int lineHeight = TextSize(font, L"Xg").cy;
  int fieldHeight = lineHeight + 8;
  int labelWidth = 0;
  for (int i = 1; i <= 6; ++i) {
    labelWidth = std::max<int>(labelWidth, TextSize(font, Caption(captions::kText1Labels[i])).cx);
  }
  std::wstring on = Caption(captions::kCheck1Caption);
  int checkWidth = TextSize(font, on).cx + 28;
  std::wstring heading = Caption(captions::kHeading);
  std::wstring text2 = WithCrLf(Caption(captions::kText2));
  SIZE headingSize = TextSize(fonts_.Heading(), heading);
  SIZE text2Size = TextSize(font, text2);
  int widestCommand = 0;
  for (int i = 0; i < 5; ++i) {
    widestCommand = std::max<int>(widestCommand, TextSize(font, Caption(CommandCaption(i))).cx);
  }
  int width = labelWidth + kGap + kFieldWidth + 10 + checkWidth;
  width = std::max<int>(
      {width, headingSize.cx, text2Size.cx + 16, 5 * (widestCommand + 24) + 4 * kGap});
  int right = kMargin + width;
  int y = kMargin;

  AddControl(window_, WC_STATICW, heading, SS_CENTER | SS_NOPREFIX, ids::kHeading,
             RECT{kMargin, y, right, y + headingSize.cy}, fonts_.Heading());
  y += headingSize.cy + kGap;
  AddControl(window_, WC_EDITW, text2, ES_MULTILINE | ES_READONLY, ids::kText2,
             RECT{kMargin, y, right, y + text2Size.cy + 10}, font);
  y += text2Size.cy + 10 + 2 * kGap;

  // The settings fields, each with its label; the zip-archive switches stand beside the
  // directory they archive into.
  for (int i = 1; i <= 6; ++i) {
    int labelTop = y + (fieldHeight - lineHeight) / 2;
    HWND label =
        AddControl(window_, WC_STATICW, Caption(captions::kText1Labels[i]),
                   SS_LEFT | SS_NOPREFIX | SS_NOTIFY, ids::kText1Label + i,
                   RECT{kMargin, labelTop, kMargin + labelWidth, labelTop + lineHeight}, font);
    int left = kMargin + labelWidth + kGap;
    text1_[i] = AddControl(window_, WC_EDITW, L"", ES_AUTOHSCROLL | WS_TABSTOP, ids::kText1 + i,
                           RECT{left, y, left + kFieldWidth, y + fieldHeight}, font);
    tips_->Add(text1_[i], Caption(captions::kText1ToolTips[i]));
    if (i == 4) tips_->Add(label, Caption(captions::kFlashDriveLabelToolTip));
    // Text1(4) the flash drive, Text1(5) the cruise data path, Text1(6) the local zip directory.
    int box = i == 4 ? 1 : i == 5 ? 2 : i == 6 ? 0 : -1;
    if (box >= 0) {
      int boxLeft = left + kFieldWidth + 10;
      check1_[box] =
          AddControl(window_, WC_BUTTONW, on, BS_AUTOCHECKBOX | WS_TABSTOP, ids::kCheck1 + box,
                     RECT{boxLeft, y, boxLeft + checkWidth, y + fieldHeight}, font);
      tips_->Add(check1_[box], Caption(captions::kCheck1Meanings[box]));
    }
    y += fieldHeight + kGap;
  }
  y += kGap;

  // The bottle-order pair in a frame of its own, the automatic switch beside it.
  int radioHeight = lineHeight + 6;
  int radioWidth = 0;
  for (const char* text : captions::kOption1Captions) {
    radioWidth = std::max<int>(radioWidth, TextSize(font, Caption(text)).cx + 28);
  }
  int frameHeight = lineHeight / 2 + 2 * radioHeight + 16;
  HWND frame = AddControl(window_, WC_BUTTONW, L"", BS_GROUPBOX, ids::kOptionFrame,
                          RECT{kMargin, y, kMargin + radioWidth + 20, y + frameHeight}, font);
  int radioTop = y + lineHeight / 2 + 6;
  for (int i = 0; i < 2; ++i) {
    DWORD style = BS_AUTORADIOBUTTON | (i == 0 ? WS_GROUP | WS_TABSTOP : 0);
    int top = radioTop + i * radioHeight;
    option1_[i] = AddControl(
        window_, WC_BUTTONW, Caption(captions::kOption1Captions[i]), style, ids::kOption1 + i,
        RECT{kMargin + 10, top, kMargin + 10 + radioWidth, top + radioHeight}, font);
    tips_->Add(option1_[i], Caption(captions::kOption1ToolTips[i]));
  }
  // The frame goes under the pair it holds, or it would paint over them.
  SetWindowPos(frame, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  std::wstring autoText = Caption(captions::kAutoCaption);
  int autoWidth = TextSize(font, autoText).cx + 28;
  int autoTop = radioTop + radioHeight;
  chkAuto_ = AddControl(window_, WC_BUTTONW, autoText, BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP,
                        ids::kChkAuto,
                        RECT{right - autoWidth, autoTop, right, autoTop + radioHeight}, font);
  tips_->Add(chkAuto_, Caption(captions::kAutoToolTip));
  y += frameHeight + 2 * kGap;

  int buttonHeight = lineHeight + 14;
  int buttonWidth = (width - 4 * kGap) / 5;
  for (int i = 0; i < 5; ++i) {
    int left = kMargin + i * (buttonWidth + kGap);
    command1_[i] =
        AddControl(window_, WC_BUTTONW, Caption(CommandCaption(i)),
                   BS_PUSHBUTTON | WS_TABSTOP | (i == 0 ? WS_GROUP : 0), ids::kCommand1 + i,
                   RECT{left, y, left + buttonWidth, y + buttonHeight}, font);
    tips_->Add(command1_[i], Caption(CommandToolTip(i)));
  }
  y += buttonHeight + kGap;

  status_ = AddControl(window_, WC_STATICW, L"", SS_LEFT | SS_NOPREFIX | SS_ENDELLIPSIS,
                       ids::kStatus, RECT{kMargin, y, right, y + lineHeight}, font);
  ShowWindow(status_, SW_HIDE);
  y += lineHeight + kMargin;
  SetClientSize(window_, width + 2 * kMargin, y);
}

void FrmBackup::Load() {
  Run([this] { program_.Load(); });
}

LRESULT CALLBACK FrmBackup::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  FrmBackup* self = OwnerOf<FrmBackup>(window, message, lParam);
  if (self != nullptr && self->window_ == window) return self->Handle(message, wParam, lParam);
  return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT FrmBackup::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      Edited(LOWORD(wParam), HIWORD(wParam));
      return 0;
    case WM_TIMER:
      // The ticks count from the end of the handler that set the timer going (the automatic
      // run), so that the notice stays up its full time however long the operator took.
      if (wParam == static_cast<WPARAM>(ids::kTimer1) && !runner_.Busy()) {
        Run([this] { program_.Timer1_Timer(); });
      }
      return 0;
    case WM_CLOSE:
      // Closing the main window is Quit; the Program decides whether the window goes.
      RunEnding([this] { program_.Command1_Click(1); });
      return 0;
    case kLoadMessage:
      Load();
      return 0;
    default:
      break;
  }
  return DefWindowProcW(window_, message, wParam, lParam);
}

// What the operator changes goes into the model at once, so that any handler sees it.
void FrmBackup::Edited(int id, int code) {
  BackupWindow& model = program_.Backup();
  if (id > ids::kText1 && id <= ids::kText1 + 6) {
    if (code == EN_CHANGE && !showing_) {
      int i = id - ids::kText1;
      model.Text1[i] = FromWide(WindowText(text1_[i]));
    }
    return;
  }
  if (code != BN_CLICKED) return;
  if (id >= ids::kCheck1 && id < ids::kCheck1 + 3) {
    model.Check1[id - ids::kCheck1] = Checked(check1_[id - ids::kCheck1]) ? 1 : 0;
  } else if (id >= ids::kOption1 && id < ids::kOption1 + 2) {
    if (Checked(option1_[id - ids::kOption1])) model.Option1 = id - ids::kOption1;
  } else if (id == ids::kChkAuto) {
    model.chkAuto = Checked(chkAuto_) ? 1 : 0;
  } else if (id == ids::kCommand1 + 1) {
    RunEnding([this] { program_.Command1_Click(1); });
  } else if (id >= ids::kCommand1 && id < ids::kCommand1 + 5) {
    int index = id - ids::kCommand1;
    if (index == 4) checkReportStale_ = true;
    Run([this, index] { program_.Command1_Click(index); });
  }
}

void FrmBackup::Run(const std::function<void()>& handler) {
  runner_.Run(handler);
}

void FrmBackup::RunEnding(const std::function<void()>& handler) {
  runner_.RunEnding(handler);
}

void FrmBackup::SetCommandsEnabled(bool enabled) {
  for (int i = 0; i < 5; ++i) {
    if (i != 1) EnableWindow(command1_[i], enabled ? TRUE : FALSE);
  }
}

void FrmBackup::ShowFields() {
  const BackupWindow& model = program_.Backup();
  // Showing the model is not an edit: nothing may write it back.
  showing_ = true;
  for (int i = 1; i <= 6; ++i) {
    std::wstring text = ToWide(model.Text1[i]);
    if (WindowText(text1_[i]) != text) SetWindowTextW(text1_[i], text.c_str());
  }
  showing_ = false;
  for (int i = 0; i < 3; ++i) SetChecked(check1_[i], model.Check1[i] != 0);
  SetChecked(option1_[0], model.Option1 != 1);
  SetChecked(option1_[1], model.Option1 == 1);
  SetChecked(chkAuto_, model.chkAuto != 0);
  std::wstring status = ToWide(model.Status);
  if (WindowText(status_) != status) SetWindowTextW(status_, status.c_str());
  ShowWindow(status_, status.empty() ? SW_HIDE : SW_SHOWNA);
}

void FrmBackup::ShowWindows() {
  if (program_.Ended()) return;
  const PostItWindow& notice = program_.PostIt();
  if (notice.Loaded) postIt_->ShowFields(notice);
  bool visible = program_.Backup().Visible;
  if (visible != (IsWindowVisible(window_) != FALSE))
    ShowWindow(window_, visible ? SW_SHOW : SW_HIDE);
  bool noticeShown = notice.Loaded && notice.Visible;
  // A notice over the main window would hide the fields it reports on.
  if (noticeShown && !postIt_->IsVisible() && visible) PlaceBeside(postIt_->Handle(), window_);
  postIt_->SetVisible(noticeShown);
  ShowCheckCruise();
}

void FrmBackup::ShowCheckCruise() {
  const CheckCruiseWindow& check = program_.CheckWindow();
  bool fresh = checkReportStale_ && !runner_.Busy();
  if (!runner_.Busy()) checkReportStale_ = false;
  if (!check.Visible) {
    checkCruise_->SetVisible(false);
    return;
  }
  // The report is copied into the list when the window comes up and once more when Check
  // Cruise has returned, not at every change the Program reports while it works.
  bool comingUp = !checkCruise_->IsVisible();
  if (!comingUp && !fresh) return;
  checkCruise_->ShowReport(check.Report);
  if (comingUp) {
    checkCruise_->SetSuggestedFileName(SuggestedReportName(program_.Backup().Text1[1]));
    PlaceBeside(checkCruise_->Handle(), window_);
    checkCruise_->SetVisible(true);
  } else {
    SetForegroundWindow(checkCruise_->Handle());
  }
}

void FrmBackup::CloseCheckCruise() {
  program_.CheckWindow().Visible = false;
  checkCruise_->SetVisible(false);
}

void FrmBackup::UpdateTimer() {
  int interval = program_.Backup().TimerInterval;
  if (interval <= 0) {
    if (timerInterval_ > 0) KillTimer(window_, ids::kTimer1);
    timerInterval_ = 0;
  } else if (interval != timerInterval_) {
    SetTimer(window_, ids::kTimer1, static_cast<UINT>(interval), nullptr);
    timerInterval_ = interval;
  }
}

void FrmBackup::EndIfDone() {
  // A run that leaves no window up and no timer to end it would linger unseen: end it too.
  bool lingering = !IsWindowVisible(window_) && !postIt_->IsVisible() && timerInterval_ == 0;
  if (!program_.Ended() && !lingering) return;
  if (endReported_) return;
  endReported_ = true;
  KillTimer(window_, ids::kTimer1);
  timerInterval_ = 0;
  postIt_->SetVisible(false);
  checkCruise_->SetVisible(false);
  ShowWindow(window_, SW_HIDE);
  int status = program_.Ended() ? program_.ExitStatus() : kExitInternalError;
  if (ended_) ended_(status);
}

}  // namespace tv::win
