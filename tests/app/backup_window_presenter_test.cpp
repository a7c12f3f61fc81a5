// The main window's rules without a toolkit: a view that keeps what it was told to show.
#include "app/backup_window_presenter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "app/program.h"
#include "support/ship.h"

namespace tv {
namespace {

using test::PutCast;
using test::Ship;

// Keeps what the presenter showed, as the windows would.
struct ShownWindow : BackupWindowView, NoticeView, CheckReportView {
  std::array<std::string, text1::kLast + 1> text1;
  std::array<bool, check1::kCount> check1{};
  int option1 = -1;
  bool autoChecked = false;
  std::string status;
  NoticeLine runStatus;
  std::vector<NoticeLine> mended;
  bool backUpAgainEnabled = true;
  std::array<bool, command1::kCount> enabled{true, true, true, true, true};
  bool mainVisible = false;
  std::optional<PostItWindow> notice;
  bool noticeVisible = false;
  int reportsShown = 0;
  bool reportVisible = false;
  int reportOpenings = 0;
  int reportRaisings = 0;
  std::string suggestedFileName;
  std::vector<std::pair<int, int>> checkProgress;  // done, total
  int timer = 0;
  std::vector<int> endings;

  void ShowForm(const BackupForm& form) override {
    text1 = form.text1;
    check1 = form.check1;
    option1 = form.option1;
    autoChecked = form.chkAuto;
    enabled = form.command1Enabled;
    status = form.status;
    runStatus = form.runStatus;
  }
  void SetMainVisible(bool visible) override { mainVisible = visible; }
  bool MainVisible() const override { return mainVisible; }
  void SetTimer1(int interval) override { timer = interval; }

  void ShowNotice(const PostItWindow& shown) override { notice = shown; }
  void SetNoticeVisible(bool visible) override { noticeVisible = visible; }
  bool NoticeVisible() const override { return noticeVisible; }

  void PresentCheckReport(const CruiseCheckReport&, const std::vector<NoticeLine>& lines,
                          const std::string& name) override {
    ++reportsShown;
    mended = lines;
    suggestedFileName = name;
    ++(reportVisible ? reportRaisings : reportOpenings);
    reportVisible = true;
  }
  void ShowCheckProgress(int done, int total) override { checkProgress.push_back({done, total}); }
  void EnableBackUpAgain(bool on) override { backUpAgainEnabled = on; }
  void HideCheckReport() override { reportVisible = false; }
  bool CheckReportVisible() const override { return reportVisible; }

  BackupWindowViews Views() {
    return {*this, *this, *this, [this](int status) { endings.push_back(status); }};
  }
  // Every command but Quit, which is always enabled.
  bool CommandsAre(bool on) const {
    for (int i = 0; i < command1::kCount; ++i) {
      if (i != command1::kQuit && enabled[static_cast<size_t>(i)] != on) return false;
    }
    return true;
  }
  bool CommandsEnabled() const { return CommandsAre(true) && enabled[command1::kQuit]; }
  bool CommandsDisabled() const { return CommandsAre(false) && enabled[command1::kQuit]; }
};

// The operator at the window: answers from the script, and may act on the window while a
// question is up.
class OperatorAtWindow : public Dialogs {
 public:
  explicit OperatorAtWindow(test::ScriptedDialogs& script) : script_(script) {}
  std::function<void()> whileAsked;

  Answer Message(const MessageRequest& request) override {
    if (whileAsked) whileAsked();
    return script_.Message(request);
  }
  std::optional<std::string> OpenFile(const FileOpenRequest& request) override {
    return script_.OpenFile(request);
  }
  void ProcessEvents() override { script_.ProcessEvents(); }

 private:
  test::ScriptedDialogs& script_;
};

class Presenter : public ::testing::Test {
 protected:
  void TearDown() override { EXPECT_TRUE(ship.dialogs.Problems().empty()); }

  Ship ship;
  OperatorAtWindow person{ship.dialogs};
  Host host{ship.files, ship.launcher, ship.clock, person};
  Program program{host};
  ShownWindow view;
  BackupWindowPresenter presenter{program, person, view.Views()};
};

TEST_F(Presenter, ShowsTheModelAndPutsEditsIntoIt) {
  const BackupWindow& model = program.Backup();
  for (int i = text1::kFirst; i <= text1::kLast; ++i) {
    EXPECT_EQ(view.text1[static_cast<size_t>(i)], model.Text1[static_cast<size_t>(i)]) << i;
  }
  EXPECT_EQ(view.option1, option1::kDeep);

  presenter.Text1Edited(text1::kCastNumber, "005");
  presenter.Check1Toggled(check1::kFlashZip, false);
  presenter.Option1Selected(option1::kShallow);
  presenter.AutoToggled(true);
  EXPECT_EQ(model.Text1[text1::kCastNumber], "005");
  EXPECT_FALSE(model.Check1[check1::kFlashZip]);
  EXPECT_TRUE(model.Check1[check1::kLocalZip]);
  EXPECT_EQ(model.Option1, option1::kShallow);
  EXPECT_TRUE(model.chkAuto);

  // Controls the window does not have change nothing.
  const BackupWindow before = model;
  presenter.Text1Edited(text1::kFirst - 1, "x");
  presenter.Text1Edited(text1::kLast + 1, "x");
  presenter.Check1Toggled(check1::kCount, false);
  presenter.Option1Selected(option1::kCount);
  presenter.Command1Clicked(command1::kCount);
  EXPECT_EQ(model.Text1, before.Text1);
  EXPECT_EQ(model.Check1, before.Check1);
  EXPECT_EQ(model.Option1, before.Option1);
  EXPECT_TRUE(ship.dialogs.messages.empty());
}

TEST_F(Presenter, ManualStartShowsTheMainWindowAndAStatusOnlyWhenThereIsOne) {
  ship.Settings("007", "MANUAL", "SHALLOW");
  presenter.Load();

  EXPECT_TRUE(view.mainVisible);
  EXPECT_FALSE(view.noticeVisible);
  EXPECT_EQ(view.text1[text1::kCastNumber], "007");
  EXPECT_EQ(view.option1, option1::kShallow);
  EXPECT_FALSE(view.autoChecked);
  EXPECT_TRUE(view.status.empty());
  EXPECT_TRUE(view.CommandsEnabled());
  EXPECT_EQ(view.timer, 0);
  EXPECT_TRUE(view.endings.empty());

  // Batch Backup of a directory without cast 007: one question, answered No, then its status.
  ship.dialogs.Then(Answer::No);
  presenter.Command1Clicked(command1::kBatchBackup);
  EXPECT_FALSE(view.status.empty());
  EXPECT_EQ(view.status, program.Backup().Status);
  EXPECT_NE(view.status.find("stopped at cast 1711007"), std::string::npos) << view.status;
}

TEST_F(Presenter, WhileAHandlerAsksOnlyQuitReachesTheProgram) {
  ship.Settings("001", "MANUAL");
  presenter.Load();
  int asked = 0;
  person.whileAsked = [&] {
    ++asked;
    EXPECT_TRUE(view.CommandsDisabled());
    EXPECT_FALSE(view.backUpAgainEnabled);
    EXPECT_TRUE(view.enabled[command1::kQuit]);
    // Clicks and ticks that come while the question is up are let pass.
    presenter.Command1Clicked(command1::kZipBackup);
    presenter.Command1Clicked(command1::kBatchBackup);
    presenter.BackUpAgainClicked();
    presenter.TimerTicked();
  };
  ship.dialogs.Then(Answer::No);

  presenter.Command1Clicked(command1::kBatchBackup);

  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(view.CommandsEnabled());
  EXPECT_TRUE(view.backUpAgainEnabled);
  EXPECT_FALSE(program.Ended());
  EXPECT_EQ(ship.dialogs.messages.size(), 1u);
}

TEST_F(Presenter, QuitDuringTheBatchEndsTheRunOnceItReturns) {
  ship.Settings("001", "MANUAL");
  presenter.Load();
  person.whileAsked = [&] {
    presenter.Command1Clicked(command1::kQuit);
    // The handler that was running shows the end when it returns, not before.
    EXPECT_TRUE(view.endings.empty());
  };
  ship.dialogs.Then(Answer::No);

  presenter.Command1Clicked(command1::kBatchBackup);

  EXPECT_TRUE(program.Ended());
  EXPECT_EQ(view.endings, std::vector<int>{program.ExitStatus()});
  EXPECT_FALSE(view.mainVisible);
  EXPECT_FALSE(view.noticeVisible);
  // Nothing runs after the end, and the end is reported once.
  presenter.Command1Clicked(command1::kZipBackup);
  presenter.MainWindowClosed();
  EXPECT_EQ(view.endings.size(), 1u);
}

TEST_F(Presenter, ClosingTheMainWindowIsQuit) {
  ship.Settings("001", "MANUAL");
  presenter.Load();
  presenter.MainWindowClosed();
  EXPECT_TRUE(program.Ended());
  EXPECT_EQ(view.endings, std::vector<int>{kExitNormal});
}

TEST_F(Presenter, AutomaticRunShowsTheNoticeUntilTheSixthTick) {
  ship.Settings("001", "AUTO");
  PutCast(ship.dir, "d/1711SR", "1711001");
  presenter.Load();

  EXPECT_FALSE(view.mainVisible);
  ASSERT_TRUE(view.notice.has_value());
  EXPECT_TRUE(view.noticeVisible);
  EXPECT_TRUE(view.notice->Complete);
  EXPECT_EQ(view.notice->Text1[postit_text1::kPrintFile], "D:\\1711SR\\1711001.prn");
  EXPECT_EQ(view.timer, 5000);
  EXPECT_EQ(presenter.TimerInterval(), 5000);
  // The notice counts down to the sixth tick, 5 s a tick.
  EXPECT_EQ(view.notice->SecondsLeft, 30);

  for (int tick = 1; tick <= 5; ++tick) {
    presenter.TimerTicked();
    EXPECT_TRUE(view.noticeVisible) << tick;
    EXPECT_TRUE(view.endings.empty()) << tick;
    EXPECT_EQ(view.notice->SecondsLeft, 30 - 5 * tick) << tick;
  }
  presenter.TimerTicked();
  EXPECT_EQ(view.endings, std::vector<int>{kExitNormal});
  EXPECT_FALSE(view.noticeVisible);
  EXPECT_EQ(view.timer, 0);
}

TEST_F(Presenter, NoticeExitEndsTheRun) {
  ship.Settings("001", "AUTO");
  PutCast(ship.dir, "d/1711SR", "1711001");
  presenter.Load();
  ASSERT_TRUE(view.noticeVisible);

  presenter.NoticeExitClicked();

  EXPECT_TRUE(program.Ended());
  EXPECT_EQ(view.endings, std::vector<int>{kExitNormal});
}

TEST_F(Presenter, CheckReportComesUpOnceAndTakesEachFreshReport) {
  ship.Settings("002", "MANUAL");
  PutCast(ship.dir, "d/1711SR", "1711001");
  presenter.Load();

  // Copied when the window comes up, and once more when Check Cruise has returned.
  presenter.Command1Clicked(command1::kCheckCruise);
  EXPECT_TRUE(view.reportVisible);
  EXPECT_EQ(view.reportOpenings, 1);
  EXPECT_EQ(view.reportsShown, 2);
  EXPECT_EQ(view.reportRaisings, 1);
  EXPECT_EQ(view.suggestedFileName, "1711 check cruise.csv");

  // Other commands while the window is up do not copy the report again.
  presenter.Text1Edited(text1::kCastNumber, "003");
  presenter.Command1Clicked(command1::kCreateOrUpdateCfg);
  EXPECT_EQ(view.reportsShown, 2);

  // Run again while it is up: not opened again, the fresh report once, brought forward.
  presenter.Command1Clicked(command1::kCheckCruise);
  EXPECT_EQ(view.reportOpenings, 1);
  EXPECT_EQ(view.reportsShown, 3);
  EXPECT_EQ(view.reportRaisings, 2);

  presenter.CheckReportClosed();
  EXPECT_FALSE(view.reportVisible);
  EXPECT_FALSE(program.CheckWindow().Visible);
  EXPECT_TRUE(view.mainVisible);
  EXPECT_TRUE(view.endings.empty());
}

// The report window's bar follows the casts the check has done, from the counts the check
// reports as it works, and keeps the last when it has ended.
TEST_F(Presenter, TheReportsBarFollowsTheCastsChecked) {
  ship.Settings("004", "MANUAL");
  for (const char* cast : {"1711001", "1711002", "1711003"}) PutCast(ship.dir, "d/1711SR", cast);
  presenter.Load();
  presenter.Command1Clicked(command1::kCheckCruise);
  ASSERT_FALSE(view.checkProgress.empty());
  EXPECT_EQ(view.checkProgress.back(), std::make_pair(3, 3));

  view.checkProgress.clear();
  presenter.Command1Clicked(command1::kCheckCruise);  // Check Again, the window up
  // A new check starts empty and only goes forward.
  const auto start =
      std::find(view.checkProgress.begin(), view.checkProgress.end(), std::make_pair(0, 0));
  ASSERT_NE(start, view.checkProgress.end());
  for (auto at = start + 1; at != view.checkProgress.end(); ++at) {
    EXPECT_GE(at->first, (at - 1)->first);
    EXPECT_LE(at->first, 3);
  }
  EXPECT_EQ(view.checkProgress.back(), std::make_pair(3, 3));
}

// "Back Up Again" in the report window runs the Program's, then shows what it retried and
// the report drawn again, brought forward.
TEST_F(Presenter, BackUpAgainRunsTheProgramsAndRedrawsTheReport) {
  ship.Settings("002", "MANUAL");
  PutCast(ship.dir, "d/1711SR", "1711001");
  presenter.Load();
  presenter.Command1Clicked(command1::kCheckCruise);
  ASSERT_TRUE(view.reportVisible);
  const int shown = view.reportsShown;
  const int raised = view.reportRaisings;

  presenter.BackUpAgainClicked();

  EXPECT_EQ(view.reportsShown, shown + 1);
  EXPECT_EQ(view.reportRaisings, raised + 1);
  EXPECT_EQ(view.reportOpenings, 1);
  const std::vector<NoticeLine> mended = MendedLines(program.CheckWindow().Mended);
  ASSERT_EQ(view.mended.size(), mended.size());
  for (std::size_t i = 0; i < mended.size(); ++i) EXPECT_EQ(view.mended[i].text, mended[i].text);
  EXPECT_TRUE(view.backUpAgainEnabled);
  EXPECT_TRUE(view.CommandsEnabled());
}

// What "Back Up Again" retried stands above the report: each cast with its targets, failed
// ones marked, and what becomes of them.
TEST(MendedLines, EachCastWithItsTargetsMarked) {
  EXPECT_TRUE(MendedLines({}).empty());
  const std::vector<NoticeLine> lines = MendedLines(
      {{"1711001",
        {{"Cruise zip", "Q:\\CODES\\2017\\1711\\1711001.zip", true, "verified (7 files)"},
         {"Flash drive zip", "K:\\1711SR\\1711001.zip", false, "7za exit 2"}}}});
  std::vector<std::string> texts;
  std::vector<LineMark> marks;
  for (const NoticeLine& line : lines) {
    texts.push_back(line.text);
    marks.push_back(line.mark);
  }
  EXPECT_EQ(texts,
            (std::vector<std::string>{
                "Back Up Again:", "Cast 1711001:",
                "[OK]      Cruise zip: Q:\\CODES\\2017\\1711\\1711001.zip - verified (7 files)",
                "[FAILED]  Flash drive zip: K:\\1711SR\\1711001.zip - FAILED: 7za exit 2",
                "What is marked [FAILED] stays pending and is tried again at the next start."}));
  EXPECT_EQ(marks, (std::vector<LineMark>{LineMark::Heading, LineMark::Heading, LineMark::Ok,
                                          LineMark::Failed, LineMark::Plain}));
}

// The main window keeps the last run's result in sight, marked as the notice marks its lines:
// also when the run ended on a message box and left only the main window up.
TEST_F(Presenter, ShowsTheLastRunsResultMarked) {
  ship.Settings("001", "MANUAL");
  presenter.Load();
  EXPECT_EQ(view.runStatus.text, "");

  struct Case {
    std::string runStatus;
    std::string shown;
    bool alarming;
  };
  const Case cases[] = {
      {"Last run: NOT BACKED UP: cast 1711001 - 1 target pending, tried again at the next start",
       "[PENDING] Last run: NOT BACKED UP: cast 1711001 - 1 target pending, tried again at the "
       "next start",
       true},
      {"NOT BACKED UP: casts 1711001, 1711002 - 2 targets pending, tried again at the next "
       "backup",
       "[PENDING] NOT BACKED UP: casts 1711001, 1711002 - 2 targets pending, tried again at the "
       "next backup",
       true},
      {"Last run: cast 1711002 backed up", "[OK]      Last run: cast 1711002 backed up", false},
      {"", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.runStatus);
    program.Backup().RunStatus = c.runStatus;
    // A command that ends on a message box: the status stands after it.
    presenter.Command1Clicked(command1::kCreateOrUpdateCfg);
    EXPECT_FALSE(ship.dialogs.messages.empty());
    EXPECT_TRUE(view.mainVisible);
    EXPECT_EQ(view.runStatus.text, c.shown);
    EXPECT_EQ(Alarming(view.runStatus.mark), c.alarming);
  }
}

TEST_F(Presenter, ARunLeftWithNothingOnTheScreenEnds) {
  ship.Settings("001", "MANUAL");
  presenter.Load();
  ASSERT_TRUE(view.endings.empty());
  program.Backup().Visible = false;

  presenter.Command1Clicked(command1::kCreateOrUpdateCfg);

  EXPECT_EQ(view.endings, std::vector<int>{kExitInternalError});
}

TEST(SuggestedReportName, KeepsTheDesignationsLettersAndDigits) {
  struct Case {
    std::string cruise, name;
  };
  for (const Case& c :
       {Case{"1711", "1711 check cruise.csv"}, Case{"17-11 SR", "1711SR check cruise.csv"},
        Case{"", "check cruise.csv"}, Case{"\\/:*?", "check cruise.csv"},
        Case{"1711\xE9", "1711\xE9 check cruise.csv"},
        Case{"17\xD7"
             "11",
             "1711 check cruise.csv"}}) {
    EXPECT_EQ(SuggestedReportName(c.cruise), c.name) << c.cruise;
  }
}

}  // namespace
}  // namespace tv
