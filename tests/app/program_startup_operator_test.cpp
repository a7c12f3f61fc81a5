// The automatic run while the operator answers: the wait box, the file dialog, the timer.
#include "startup_fixture.h"

namespace tv {
namespace {

using namespace startup_test;

// Scripted answers, with something the operator does while a box is open.
class OperatorAtWork : public test::ScriptedDialogs {
 public:
  std::function<void(const MessageRequest&)> whileOpen;
  Answer Message(const MessageRequest& request) override {
    if (whileOpen) whileOpen(request);
    return ScriptedDialogs::Message(request);
  }
};

TEST(StartUpWaitBox, RetryAfterMovingTheFilesBacksThemUp) {
  Ship ship;
  OperatorAtWork person;
  Host host{ship.files, ship.launcher, ship.clock, person};
  ship.Settings("001", "AUTO");
  PutCast(ship.dir, "d/1711SR/archive", "1711001");
  int waits = 0;
  person.whileOpen = [&](const MessageRequest& box) {
    if (box.buttons != Buttons::RetryCancel) return;
    EXPECT_EQ(box.title, "Move CTD Cast Files to proper data dir");
    EXPECT_EQ(box.text,
              "Waiting while you move the files to D:\\1711SR\\... Click OK to retry backup or "
              "cancel to quit");
    EXPECT_TRUE(box.critical);
    if (++waits == 2) {  // the operator moves the files only during the second wait
      for (const auto& name : ship.Files("d/1711SR/archive")) {
        std::filesystem::rename(ship.dir / ("d/1711SR/archive/" + name),
                                ship.dir / ("d/1711SR/" + name));
      }
    }
  };
  person.Then(Answer::No).Then(Answer::Retry).Then(Answer::No).Then(Answer::Retry);
  Program program(host);

  program.Load();

  EXPECT_EQ(waits, 2);
  EXPECT_TRUE(person.Problems().empty());
  EXPECT_TRUE(person.AllAnswersUsed());
  EXPECT_TRUE(ship.dir.Exists("d/1711SR/1711001.prn"));
  EXPECT_EQ(ListArchive(ship.dir / "c/TEMP/1711001.zip").exitCode, 0);
  EXPECT_TRUE(program.PostIt().Visible);
}

TEST_F(StartUp, CancelInTheWaitBoxEndsTheProgram) {
  ship.Settings("001", "AUTO");
  PutCast(ship.dir, "d/1711SR/settings", "1711001");
  ship.dialogs.Then(Answer::No).Then(Answer::Cancel);

  program.Load();

  EXPECT_TRUE(program.Ended());
  EXPECT_EQ(program.ExitStatus(), kExitCancelled);
  EXPECT_EQ(ship.SettingsLines()[2], "001");
  EXPECT_EQ(ship.Files("c/TEMP"), Strings{"readme.txt"});
}

TEST_F(StartUp, OperatorPicksTheDataFile) {
  ship.Settings("001", "AUTO");
  PutCast(ship.dir, "d/1711SR", "1711005");
  ship.dialogs.Then(Answer::Yes).ThenFile("D:\\1711SR\\1711005.hex");

  Load();

  EXPECT_EQ(ship.dialogs.messages[0].title, "001 hex file not found!");
  ASSERT_EQ(ship.dialogs.fileDialogs.size(), 1u);
  EXPECT_EQ(ship.dialogs.fileDialogs[0].initialDirectory, "D:\\1711SR\\");
  EXPECT_EQ(ListArchive(ship.dir / "c/TEMP/1711005.zip").exitCode, 0);
  EXPECT_EQ(ship.SettingsLines()[2], "006");
  EXPECT_TRUE(program.PostIt().Visible);
}

TEST_F(StartUp, OperatorDeclinesToPickAFile) {
  ship.Settings("001", "AUTO");
  ship.dialogs.Then(Answer::Yes).ThenFile(std::nullopt);

  Load();

  EXPECT_EQ(ship.dialogs.Texts().back(),
            "Unable to find use the file you selected. Edit c:\\tidevault\\tidevault.cfg directly "
            "or renumber files in the D:\\1711SR\\ dir.");
  EXPECT_TRUE(program.Backup().Visible);
  EXPECT_FALSE(program.Ended());
}

// A failure inside the finish: its text is shown and the program ends as an internal error.
class FailingOperator : public test::ScriptedDialogs {
 public:
  Answer Message(const MessageRequest& request) override {
    ScriptedDialogs::Message(request);
    if (request.buttons == Buttons::YesNo) throw std::runtime_error("disk error reading LOGS");
    return Answer::Ok;
  }
};

TEST(StartUpFinish, FailureEndsTheProgramWithItsText) {
  Ship ship;
  FailingOperator person;
  Host host{ship.files, ship.launcher, ship.clock, person};
  ship.Settings("001", "AUTO");
  PutCast(ship.dir, "d/1711SR", "1711001");
  ship.dir.Write("q/CODES/2017/1711/LOGS/1711001.Log", "old log\r\n");  // asks to overwrite
  Program program(host);

  program.Load();

  EXPECT_TRUE(program.Ended());
  EXPECT_EQ(program.ExitStatus(), 1);  // an internal error, not a header that does not match
  EXPECT_EQ(person.Texts().back(), "disk error reading LOGS");
}

// The window's timer keeps ticking while a question waits for the operator; those ticks do not
// cut the run short, and the notice's countdown starts whole.
TEST(StartUpTimer, TicksDuringAQuestionDoNotEndTheRun) {
  Ship ship;
  OperatorAtWork person;
  Host host{ship.files, ship.launcher, ship.clock, person};
  ship.Settings("003", "AUTO");
  PutCast(ship.dir, "d/1711SR", "1117003", SampleCast("1117003"),
          {".hex", ".hdr", ".bl", ".nav", ".mrk"});
  Program program(host);
  person.whileOpen = [&](const MessageRequest&) {
    for (int tick = 0; tick < 8; ++tick) program.Timer1_Timer();
  };
  person.Then(Answer::Yes);

  program.Load();

  EXPECT_FALSE(program.Ended());
  EXPECT_TRUE(program.PostIt().Visible);
  EXPECT_EQ(ship.SettingsLines()[2], "004");
  EXPECT_EQ(program.PostIt().SecondsLeft, 30);  // none of those ticks counted
  EXPECT_TRUE(person.Problems().empty());
}

}  // namespace
}  // namespace tv
