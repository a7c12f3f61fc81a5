#include "app/backup_window_presenter.h"

#include <utility>

#include "app/program.h"
#include "platform/dialogs.h"

namespace tv {

namespace {

// A letter or digit of the window's text, one byte one character: ASCII and the Latin-1
// letters.
bool IsLetterOrDigit(unsigned char c) {
  if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
  if (c == 0xAA || c == 0xB5 || c == 0xBA) return true;
  return c >= 0xC0 && c != 0xD7 && c != 0xF7;
}

}  // namespace

std::string SuggestedReportName(const std::string& cruise) {
  std::string name;
  for (char c : cruise) {
    if (IsLetterOrDigit(static_cast<unsigned char>(c))) name += c;
  }
  return (name.empty() ? "" : name + " ") + "check cruise.csv";
}

BackupWindowPresenter::BackupWindowPresenter(Program& program, Dialogs& dialogs,
                                             BackupWindowViews views)
    : program_(program), dialogs_(dialogs), views_(std::move(views)) {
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

BackupWindowPresenter::~BackupWindowPresenter() {
  program_.SetChangeListener(nullptr);
  program_.SetProgressListener(nullptr);
}

void BackupWindowPresenter::Load() {
  Run([this] { program_.Load(); });
}

void BackupWindowPresenter::Text1Edited(int index, const std::string& text) {
  if (index < text1::kFirst || index > text1::kLast) return;
  program_.Backup().Text1[static_cast<size_t>(index)] = text;
}

void BackupWindowPresenter::Check1Toggled(int index, bool checked) {
  if (index < 0 || index >= check1::kCount) return;
  program_.Backup().Check1[static_cast<size_t>(index)] = checked;
}

void BackupWindowPresenter::Option1Selected(int index) {
  if (index == option1::kDeep || index == option1::kShallow) program_.Backup().Option1 = index;
}

void BackupWindowPresenter::AutoToggled(bool checked) {
  program_.Backup().chkAuto = checked;
}

void BackupWindowPresenter::Command1Clicked(int index) {
  switch (index) {
    case command1::kQuit:
      RunEnding([this] { program_.Command1_Click(command1::kQuit); });
      break;
    case command1::kCheckCruise:
      checkReportStale_ = true;
      Run([this] { program_.Command1_Click(command1::kCheckCruise); });
      break;
    case command1::kCreateOrUpdateCfg:
    case command1::kZipBackup:
    case command1::kBatchBackup:
      Run([this, index] { program_.Command1_Click(index); });
      break;
    default:
      break;
  }
}

void BackupWindowPresenter::MainWindowClosed() {
  RunEnding([this] { program_.Command1_Click(command1::kQuit); });
}

void BackupWindowPresenter::NoticeExitClicked() {
  RunEnding([this] { program_.PostItExit(); });
}

void BackupWindowPresenter::CheckReportClosed() {
  program_.CheckWindow().Visible = false;
  views_.checkReport.HideCheckReport();
}

void BackupWindowPresenter::BackUpAgainClicked() {
  checkReportStale_ = true;
  Run([this] { program_.BackUpAgain(); });
}

void BackupWindowPresenter::TimerTicked() {
  // The ticks count from the end of the handler that set the timer going (the automatic run),
  // so that the notice stays up its full time however long the operator took to answer.
  if (!busy_) Run([this] { program_.Timer1_Timer(); });
}

void BackupWindowPresenter::Run(const std::function<void()>& handler) {
  if (busy_ || program_.Ended()) return;
  SetBusy(true);
  handler();
  SetBusy(false);
  Refresh();
}

void BackupWindowPresenter::RunEnding(const std::function<void()>& handler) {
  if (busy_) {
    handler();
  } else {
    Run(handler);
  }
}

// While a handler runs the commands are disabled, all but Quit: it is how the operator stops
// the batch backup.
void BackupWindowPresenter::SetBusy(bool busy) {
  busy_ = busy;
  ShowFields();
  views_.checkReport.EnableBackUpAgain(!busy);
}

void BackupWindowPresenter::Refresh() {
  ShowFields();
  ShowWindows();
  UpdateTimer();
  EndIfDone();
}

BackupForm BackupWindowPresenter::Form() const {
  const BackupWindow& model = program_.Backup();
  BackupForm form;
  form.text1 = model.Text1;
  form.check1 = model.Check1;
  form.option1 = model.Option1 == option1::kShallow ? option1::kShallow : option1::kDeep;
  form.chkAuto = model.chkAuto;
  for (int i = 0; i < command1::kCount; ++i) {
    form.command1Enabled[static_cast<size_t>(i)] = !busy_ || i == command1::kQuit;
  }
  form.status = model.Status;
  form.runStatus = RunStatusLine(model.RunStatus);
  return form;
}

void BackupWindowPresenter::ShowFields() {
  views_.main.ShowForm(Form());
}

void BackupWindowPresenter::ShowWindows() {
  if (program_.Ended()) return;
  const PostItWindow& notice = program_.PostIt();
  if (notice.Loaded) views_.notice.ShowNotice(notice);
  views_.main.SetMainVisible(program_.Backup().Visible);
  views_.notice.SetNoticeVisible(notice.Loaded && notice.Visible);
  ShowCheckCruise();
}

void BackupWindowPresenter::ShowCheckCruise() {
  const CheckCruiseWindow& check = program_.CheckWindow();
  const bool fresh = checkReportStale_ && !busy_;
  if (!busy_) checkReportStale_ = false;
  CheckReportView& window = views_.checkReport;
  if (!check.Visible) {
    window.HideCheckReport();
    return;
  }
  // The report is copied into the window when it comes up and once more when Check Cruise has
  // returned, not at every change the Program reports while it works.
  const bool comingUp = !window.CheckReportVisible();
  window.ShowCheckProgress(check.CastsChecked, check.Casts);
  if (!comingUp && !fresh) return;
  window.PresentCheckReport(check.Report, MendedLines(check.Mended),
                            SuggestedReportName(program_.Backup().Text1[text1::kCruise]));
}

void BackupWindowPresenter::UpdateTimer() {
  const int interval = program_.Backup().TimerInterval;
  const int ticking = interval > 0 ? interval : 0;
  if (ticking == timerInterval_) return;
  views_.main.SetTimer1(ticking);
  timerInterval_ = ticking;
}

void BackupWindowPresenter::EndIfDone() {
  // A run that leaves no window up and no timer to end it would linger unseen: end it too.
  const bool lingering =
      !views_.main.MainVisible() && !views_.notice.NoticeVisible() && timerInterval_ == 0;
  if (!program_.Ended() && !lingering) return;
  if (endReported_) return;
  endReported_ = true;
  views_.main.SetTimer1(0);
  timerInterval_ = 0;
  views_.notice.SetNoticeVisible(false);
  views_.checkReport.HideCheckReport();
  views_.main.SetMainVisible(false);
  if (views_.ended) views_.ended(program_.Ended() ? program_.ExitStatus() : kExitInternalError);
}

}  // namespace tv
