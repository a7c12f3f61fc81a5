#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>

#include "app/captions.h"
#include "app/program.h"
#include "app/ship.h"

namespace tv {
namespace {

using namespace std::chrono_literals;
using test::ListArchive;
using test::Ship;
using Strings = std::vector<std::string>;

const Strings kCast001 = {"1711001.bl",  "1711001.hdr", "1711001.hex",
                          "1711001.mrk", "1711001.nav", "1711001.xmlcon"};

class StartUp : public ::testing::Test {
 protected:
  void TearDown() override { EXPECT_TRUE(ship.dialogs.Problems().empty()); }

  // Runs start-up and lets the archivers it started finish.
  void Load() {
    program.Load();
    ASSERT_TRUE(program.WaitForArchivers(30s));
  }

  Ship ship;
  Program program{ship.host};
};

TEST_F(StartUp, WithoutSettingsTheWindowOpensWithItsDesignDefaults) {
  program.Load();

  EXPECT_TRUE(program.Backup().Visible);
  EXPECT_EQ(program.Backup().Text1[2], "D:\\1711SR\\");
  EXPECT_EQ(program.Backup().Check1, (std::array<int, 3>{1, 1, 1}));
  EXPECT_EQ(program.Backup().TimerInterval, 0);
  EXPECT_TRUE(ship.dialogs.messages.empty());
  EXPECT_FALSE(program.Ended());
}

TEST_F(StartUp, DirectoryChecksStopBeforeAnyFileIsTouched) {
  struct Case {
    const char* emptied;
    std::string message;
  };
  for (const Case& c :
       {Case{"d/1711SR/readme.txt",
             "Data directory D:\\1711SR\\ not found, fix and re-run! (note: a readme.txt file "
             "needs to be in empty dirs)"},
        Case{"k/1711SR/readme.txt",
             "Zip backup directory K:\\1711SR\\ not available, fix and re-run! Be sure a "
             "readme.txt file is there if empty."},
        Case{"c/TEMP/readme.txt",
             "Zip backup directory C:\\TEMP\\ not available, fix and re-run! Be sure a readme.txt "
             "file is there if empty."}}) {
    Ship local;
    local.Settings("001", "AUTO");
    std::filesystem::remove(local.dir / c.emptied);
    if (std::string(c.emptied).rfind("d/", 0) != 0) local.PutFullCast("1711001");
    Program run(local.host);

    run.Load();

    EXPECT_EQ(local.dialogs.Texts(), Strings{c.message});
    EXPECT_TRUE(run.Backup().Visible);
    EXPECT_FALSE(run.Ended());
    EXPECT_FALSE(local.dir.Exists("c/TEMP/1711001.zip"));
    EXPECT_EQ(local.SettingsLines()[2], "001");
    EXPECT_TRUE(local.dialogs.Problems().empty());
  }
}

TEST_F(StartUp, ManualModeOnlyShowsTheWindow) {
  ship.Settings("1", "MANUAL");
  ship.PutFullCast("1711001");

  program.Load();

  EXPECT_TRUE(program.Backup().Visible);
  EXPECT_EQ(program.Backup().Text1[3], "1");
  EXPECT_EQ(program.State().settings.CastNumber, "001");
  EXPECT_EQ(program.State().BaseName, "1711001");
  EXPECT_EQ(ship.Files("c/TEMP"), Strings{"readme.txt"});
  EXPECT_TRUE(ship.dialogs.messages.empty());
  EXPECT_FALSE(program.PostIt().Visible);
}

// Notepad's byte-order mark once turned cast 001 of cruise 1711 into a cast nobody could find.
TEST_F(StartUp, SettingsSavedByNotepadFindTheCast) {
  std::string notepad = test::ReadFileBytes(TIDEVAULT_FIXTURES "/settings/notepad-utf8-bom.cfg");
  ship.dir.Write("c/tidevault/tidevault.cfg", notepad.replace(notepad.find("AUTO"), 4, "MANUAL"));
  ship.PutFullCast("1711001");

  program.Load();

  EXPECT_EQ(program.State().BaseName, "1711001");
  EXPECT_EQ(program.Backup().Text1[1], "1711");
  EXPECT_TRUE(ship.dialogs.messages.empty());
}

TEST_F(StartUp, AnEmptySettingsFileIsReportedByName) {
  ship.dir.Write("c/tidevault/tidevault.cfg", "");
  ship.PutFullCast("1711001");

  program.Load();

  EXPECT_EQ(ship.dialogs.Texts(),
            Strings{"The settings file C:\\tidevault\\tidevault.cfg is empty or not plain text "
                    "(save it as ANSI or UTF-8), fix and re-run!"});
  EXPECT_TRUE(program.Backup().Visible);
  EXPECT_EQ(program.Backup().Text1, BackupWindow{}.Text1);
  EXPECT_FALSE(program.Ended());
  EXPECT_EQ(ship.Files("c/TEMP"), Strings{"readme.txt"});
}

// The header's first 151 non-empty lines and its later "*" lines are read; slot 0 is never
// examined.
TEST_F(StartUp, HeaderMismatchEndsTheProgramInEitherMode) {
  const std::string good = "** Station: 093.3 026.7\r\n";
  const std::string bad = "** Cast: 5.1\r\n";
  std::string filler;
  for (int i = 0; i < 149; ++i) filler += "* line " + std::to_string(i) + "\r\n\r\n   \r\n";
  struct Case {
    const char* name;
    std::string header;
    bool mismatch;
  };
  for (const Case& c :
       {Case{"bad cast", good + bad, true}, Case{"bad cast in the first line", bad + good, false},
        Case{"bad cast as line 151", good + filler + bad, true},
        // A "*" line counts wherever it stands, up to the header's end.
        Case{"bad cast as line 152", good + filler + good + bad, true},
        Case{"bad cast after the end", good + filler + good + "*END*\r\n" + bad, false},
        Case{"only empty lines", "\r\n  \r\n\r\n", false}}) {
    for (const char* mode : {"AUTO", "MANUAL"}) {
      Ship local;
      local.Settings("001", mode);
      local.PutCast("d/1711SR", "1711001", {".hex"});
      local.dir.Write("d/1711SR/1711001.hdr", c.header);
      Program run(local.host);

      run.Load();
      run.WaitForArchivers(30s);

      SCOPED_TRACE(std::string(c.name) + " " + mode);
      EXPECT_TRUE(local.dialogs.Problems().empty());
      EXPECT_EQ(run.Ended(), c.mismatch);
      if (c.mismatch) {
        EXPECT_EQ(run.ExitStatus(), kExitHeaderMismatch);
        ASSERT_EQ(local.dialogs.messages.size(), 2u);
        EXPECT_EQ(local.dialogs.Texts()[0],
                  "Hdr Cast = 5.1, please correct and rerun Tidevault...");
        const MessageRequest& box = local.dialogs.messages[1];
        EXPECT_EQ(box.text,
                  "The .hdr Cast# does not match the file Cast number. Edit the hdr and rerun...");
        EXPECT_EQ(box.title, "Hdr Typo, edit & rerun!");
        EXPECT_TRUE(box.critical);
        EXPECT_EQ(box.buttons, Buttons::Ok);
        EXPECT_FALSE(local.dir.Exists("c/TEMP/1711001.zip"));
      }
    }
  }
}

TEST_F(StartUp, AutomaticRunBacksUpTheCast) {
  ship.Settings("009", "AUTO");
  ship.PutFullCast("1711009");

  Load();

  EXPECT_TRUE(ship.dialogs.messages.empty()) << ship.dialogs.Texts()[0];
  const Strings cast = {"1711009.bl",  "1711009.hdr", "1711009.hex",   "1711009.mrk",
                        "1711009.nav", "1711009.prn", "1711009.xmlcon"};
  for (const char* archive :
       {"c/TEMP/1711009.zip", "k/1711SR/1711009.zip", "q/CODES/2017/1711/CTD/1711009.zip"}) {
    auto listing = ListArchive(ship.dir / archive);
    EXPECT_EQ(listing.exitCode, 0) << archive;
    EXPECT_EQ(listing.names, cast) << archive;
  }
  Strings copied = cast;
  copied.push_back("1711009.zip");
  copied.push_back("1711009.sha256");
  std::sort(copied.begin(), copied.end());
  EXPECT_EQ(ship.Files("q/CODES/2017/1711/CTD"), copied);
  // The manifest of the CTD\ copies, as a person checks it.
  if (auto check = test::Sha256sumCheck(ship.dir / "q/CODES/2017/1711/CTD", "1711009.sha256")) {
    EXPECT_EQ(check->status, 0) << check->output;
    for (const auto& name : cast)
      EXPECT_NE(check->output.find(name + ": OK"), std::string::npos) << check->output;
  }
  EXPECT_EQ(ship.dir.Read("q/CODES/2017/1711/CTD/1711009.hex"),
            ship.dir.Read("d/1711SR/1711009.hex"));
  EXPECT_TRUE(ship.dir.Exists("q/CODES/2017/1711/MRK/1711009.mrk"));
  EXPECT_TRUE(ship.dir.Exists("q/CODES/2017/1711/LOGS/1711009.Log"));

  EXPECT_EQ(ship.SettingsLines()[2], " 10");
  EXPECT_FALSE(program.Backup().Visible);
  const PostItWindow& notice = program.PostIt();
  EXPECT_TRUE(notice.Visible);
  EXPECT_EQ(notice.Text1[0], "C:\\TEMP\\1711009.zip");
  EXPECT_EQ(notice.Text1[1], "K:\\1711SR\\1711009.zip");
  EXPECT_EQ(notice.Text1[2], "Q:\\CODES\\2017\\1711\\LOGS\\1711009.Log");
  EXPECT_EQ(notice.Text1[3], "D:\\1711SR\\1711009.prn");
  EXPECT_FALSE(program.Ended());
  ASSERT_FALSE(notice.Targets.empty());
  const TargetResult& manifest = notice.Targets[notice.Targets.size() - 2];  // then Settings
  EXPECT_EQ(manifest.label, "Manifest");
  EXPECT_EQ(manifest.path, "Q:\\CODES\\2017\\1711\\CTD\\1711009.sha256");
  EXPECT_TRUE(manifest.ok);
  EXPECT_EQ(manifest.detail, "written (7 files)");

  // The notice stays for the timer's sixth 5-second tick.
  EXPECT_EQ(program.Backup().TimerInterval, 5000);
  for (int tick = 1; tick <= 5; ++tick) program.Timer1_Timer();
  EXPECT_FALSE(program.Ended());
  program.Timer1_Timer();
  EXPECT_TRUE(program.Ended());
  EXPECT_EQ(program.ExitStatus(), kExitNormal);
}

TEST_F(StartUp, CastNumberAdvance) {
  struct Case {
    std::string cast, written;
  };
  for (const Case& c : {Case{"1", "002"}, Case{"004", "005"}, Case{"008", "009"},
                        Case{"009", " 10"}, Case{"099", " 100"}, Case{"10", " 11"}}) {
    Ship local;
    local.Settings(c.cast, "AUTO");
    std::string padded = std::string(3 - std::min<size_t>(3, c.cast.size()), '0') + c.cast;
    local.PutCast("d/1711SR", "1711" + padded, {".hex", ".hdr", ".bl"});
    Program run(local.host);
    run.Load();
    run.WaitForArchivers(30s);
    EXPECT_EQ(local.SettingsLines()[2], c.written) << c.cast;
    EXPECT_TRUE(run.PostIt().Visible) << c.cast;
    EXPECT_TRUE(local.dialogs.Problems().empty()) << c.cast;
  }
}

TEST_F(StartUp, MissingSourceFilesAreSkippedSilently) {
  ship.Settings("001", "AUTO");
  ship.PutCast("d/1711SR", "1711001", {".hex", ".hdr", ".bl"});

  Load();

  // Only the sample log's own complaint is expected: the cast has no marker or bottle file.
  for (const auto& text : ship.dialogs.Texts()) EXPECT_EQ(text.find("Cant"), std::string::npos);
  EXPECT_EQ(ship.Files("q/CODES/2017/1711/CTD"),
            (Strings{"1711001.bl", "1711001.hdr", "1711001.hex", "1711001.prn", "1711001.sha256",
                     "1711001.zip"}));
  EXPECT_TRUE(program.PostIt().Visible);
}

// The flash drive and the local zip directory named in two letter cases: one folder, so one
// archive file for two targets. The second waits for the first and adds to it; both verified.
TEST_F(StartUp, TwoTargetsThatAreOneFileAreWrittenOneAfterTheOther) {
  ship.dir.Write("c/tidevault/tidevault.cfg",
                 test::CrLf({"1711", "D:\\1711SR\\", "001", "K:\\1711SR\\",
                             "Q:\\CODES\\2017\\1711\\", "k:\\1711sr\\", "DEEP", "AUTO"}));
  ship.PutFullCast("1711001");

  Load();

  const PostItWindow& notice = program.PostIt();
  EXPECT_TRUE(notice.Complete) << TargetLine(notice.Targets[0]) << " | "
                               << TargetLine(notice.Targets[1]);
  EXPECT_EQ(ListArchive(ship.dir / "k/1711SR/1711001.zip").exitCode, 0);
  EXPECT_EQ(ship.Files("k/1711SR"), (Strings{"1711001.zip", "readme.txt"}));
  EXPECT_EQ(ship.SettingsLines()[2], "002");
}

TEST_F(StartUp, UnmountedCruiseDriveReceivesNothing) {
  ship.Settings("001", "AUTO");
  ship.PutFullCast("1711001");
  std::filesystem::remove_all(ship.dir / "q/CODES");

  Load();

  Strings texts = ship.dialogs.Texts();
  EXPECT_NE(std::find(texts.begin(), texts.end(),
                      "Cant Find Q:\\CODES\\2017\\1711\\, cast not zipped or copied to "
                      "Q:\\CODES\\2017\\1711\\CTD\\"),
            texts.end());
  EXPECT_FALSE(ship.dir.Exists("q/CODES"));
  EXPECT_EQ(ListArchive(ship.dir / "c/TEMP/1711001.zip").exitCode, 0);
  EXPECT_EQ(ListArchive(ship.dir / "k/1711SR/1711001.zip").exitCode, 0);
  // The cruise's share of the backup is missing: the cast is backed up again next time.
  EXPECT_TRUE(program.PostIt().Visible);
  EXPECT_FALSE(program.PostIt().Complete);
  EXPECT_EQ(ship.SettingsLines()[2], "001");
  program.PostItExit();
  EXPECT_EQ(program.ExitStatus(), kExitBackupIncomplete);
}

// The number of the first operation of a kind (launch, copy) whose text contains what; "\\"
// and "/" count as the same, since launches name host paths.
int OperationNumber(const Strings& operations, const std::string& kind, const std::string& what) {
  auto slashes = [](std::string text) {
    std::replace(text.begin(), text.end(), '\\', '/');
    return text;
  };
  for (size_t i = 0; i < operations.size(); ++i) {
    if (operations[i].rfind(kind + " ", 0) == 0 &&
        slashes(operations[i]).find(slashes(what)) != std::string::npos)
      return static_cast<int>(i) + 1;
  }
  return 0;
}

// The notice line of the target with this label.
const TargetResult* Target(const PostItWindow& notice, const std::string& label) {
  for (const auto& target : notice.Targets)
    if (target.label == label) return &target;
  return nullptr;
}

TEST_F(StartUp, FailuresAreReportedAndTheRestIsStillDone) {
  Strings operations;
  {
    Ship dry;
    dry.Settings("001", "AUTO");
    dry.PutFullCast("1711001");
    Program run(dry.host);
    run.Load();
    operations = dry.faults.Operations();
  }
  struct Case {
    int failing;
    std::string label;    // the notice's failed target
    std::string message;  // a report of its own, or empty
    const char* missing;
  };
  for (const Case& c :
       {Case{OperationNumber(operations, "launch", "TEMP/~1711001.zip.tvpart"), "Local zip", "",
             "c/TEMP/1711001.zip"},
        Case{OperationNumber(operations, "copy", "CTD\\1711001.hex"), "Cruise CTD\\ copies",
             "Cant copy D:\\1711SR\\1711001.hex to Q:\\CODES\\2017\\1711\\CTD\\1711001.hex",
             "q/CODES/2017/1711/CTD/1711001.hex"},
        // The manifest comes last: a backup without it is not complete.
        Case{OperationNumber(operations, "open", "CTD\\~1711001.sha256.tvpart"), "Manifest", "",
             "q/CODES/2017/1711/CTD/1711001.sha256"}}) {
    ASSERT_GT(c.failing, 0);
    Ship local;
    local.Settings("001", "AUTO");
    local.PutFullCast("1711001");
    local.faults.FailOperation(c.failing);
    Program run(local.host);

    run.Load();

    EXPECT_EQ(local.dialogs.Texts(), c.message.empty() ? Strings{} : Strings{c.message});
    EXPECT_FALSE(local.dir.Exists(c.missing));
    for (const char* made :
         {"c/TEMP/1711001.zip", "k/1711SR/1711001.zip", "q/CODES/2017/1711/CTD/1711001.zip",
          "q/CODES/2017/1711/CTD/1711001.hex", "q/CODES/2017/1711/CTD/1711001.mrk",
          "q/CODES/2017/1711/LOGS/1711001.Log"}) {
      if (std::string(made) != c.missing) {
        EXPECT_TRUE(local.dir.Exists(made)) << made;
      }
    }
    const PostItWindow& notice = run.PostIt();
    EXPECT_TRUE(notice.Visible);
    EXPECT_FALSE(notice.Complete);
    const TargetResult* failed = Target(notice, c.label);
    ASSERT_NE(failed, nullptr) << c.label;
    EXPECT_FALSE(failed->ok) << c.label;
    EXPECT_EQ(local.SettingsLines()[2], "001");
    EXPECT_TRUE(local.dialogs.Problems().empty());
  }
}

TEST_F(StartUp, ReversedDesignationRenamedOnYes) {
  ship.Settings("003", "AUTO");
  ship.PutCast("d/1711SR", "1117003", {".hex", ".hdr", ".bl", ".nav", ".xmlcon", ".mrk"},
               "1117003");
  ship.dialogs.Then(Answer::Yes);

  Load();

  EXPECT_EQ(ship.dialogs.messages[0].title, "Cruise designation is backwards!");
  // Every file renamed, the raw data too, then the normal backup of the cast.
  const Strings cast{"1711003.bl",  "1711003.hdr", "1711003.hex",   "1711003.mrk",
                     "1711003.nav", "1711003.prn", "1711003.xmlcon"};
  Strings inData = cast;
  inData.push_back("readme.txt");
  EXPECT_EQ(ship.Files("d/1711SR"), inData);
  for (const char* archive :
       {"c/TEMP/1711003.zip", "k/1711SR/1711003.zip", "q/CODES/2017/1711/CTD/1711003.zip"}) {
    const auto listing = ListArchive(ship.dir / archive);
    EXPECT_EQ(listing.exitCode, 0) << archive;
    EXPECT_EQ(listing.names, cast) << archive;
  }
  EXPECT_TRUE(ship.dir.Exists("q/CODES/2017/1711/CTD/1711003.hex"));
  EXPECT_TRUE(ship.dir.Exists("q/CODES/2017/1711/MRK/1711003.hex"));
  EXPECT_TRUE(ship.dir.Exists("q/CODES/2017/1711/LOGS/1711003.Log"));
  EXPECT_TRUE(program.PostIt().Complete);
  EXPECT_EQ(program.PostIt().Text1[0], "C:\\TEMP\\1711003.zip");
  EXPECT_EQ(program.PostIt().Text1[1], "K:\\1711SR\\1711003.zip");
  EXPECT_EQ(program.PostIt().Text1[3], "D:\\1711SR\\1711003.prn");
  EXPECT_EQ(ship.SettingsLines()[2], "004");
}

TEST_F(StartUp, ReversedDesignationDeclined) {
  ship.Settings("003", "AUTO");
  ship.PutCast("d/1711SR", "1117003", {".hex", ".hdr"}, "1117003");
  ship.dialogs.Then(Answer::No);

  Load();

  EXPECT_EQ(ship.dialogs.Texts().back(),
            "D:\\1711SR\\1711003.dat or .hex file not found!  Check settings.");
  EXPECT_TRUE(program.Backup().Visible);
  EXPECT_FALSE(program.PostIt().Visible);
  EXPECT_EQ(ship.Files("c/TEMP"), Strings{"readme.txt"});
  EXPECT_EQ(ship.SettingsLines()[2], "003");
}

TEST_F(StartUp, ReversedDesignationDeclinedWithVariantFile) {
  ship.Settings("003", "AUTO");
  ship.PutCast("d/1711SR", "1117003", {".hex"}, "1117003");
  ship.PutCast("d/1711SR", "1711003b", {".hex"}, "1117003");
  ship.dialogs.Then(Answer::No);

  Load();

  // The files under the reversed name are in the archives too: nothing of the cast is left out.
  for (const char* archive : {"c/TEMP/1711003.7z", "k/1711SR/1711003.7z"})
    EXPECT_EQ(ListArchive(ship.dir / archive).names, (Strings{"1117003.hex", "1711003b.hex"}))
        << archive;
  const PostItWindow& notice = program.PostIt();
  EXPECT_TRUE(notice.Visible);
  const TargetResult* misnamed = Target(notice, "Cast files");
  ASSERT_NE(misnamed, nullptr);
  EXPECT_NE(misnamed->detail.find("still misnamed"), std::string::npos) << misnamed->detail;
  // No header under the cast's name, so no sample log: the cast is not done yet.
  EXPECT_FALSE(notice.Complete);
  EXPECT_EQ(ship.SettingsLines()[2], "003");
}

TEST_F(StartUp, BackupFromTheArchiveSubdirectory) {
  ship.Settings("001", "AUTO");
  ship.PutFullCast("1711001", "d/1711SR/archive");
  ship.PutFullCast("1711001", "d/1711SR/settings");
  ship.dialogs.Then(Answer::Yes);

  Load();

  ASSERT_GE(ship.dialogs.messages.size(), 1u);
  const MessageRequest& question = ship.dialogs.messages[0];
  EXPECT_EQ(question.title, "Data Files are in the archive subdir");
  EXPECT_EQ(question.text, "CTD Cast Files are in D:\\1711SR\\archive\\! Backup From There Y/N?");
  EXPECT_TRUE(question.critical);
  EXPECT_EQ(question.buttons, Buttons::YesNo);
  EXPECT_EQ(ship.dialogs.messages.size(), 1u);
  EXPECT_TRUE(ship.dir.Exists("d/1711SR/archive/1711001.prn"));
  EXPECT_EQ(ListArchive(ship.dir / "c/TEMP/1711001.zip").names.size(), 7u);
  EXPECT_TRUE(ship.dir.Exists("q/CODES/2017/1711/CTD/1711001.prn"));
  EXPECT_EQ(program.PostIt().Text1[3], "D:\\1711SR\\archive\\1711001.prn");
  EXPECT_EQ(ship.SettingsLines()[2], "002");
}

TEST_F(StartUp, BackupFromTheSettingsSubdirectory) {
  ship.Settings("001", "AUTO");
  ship.PutFullCast("1711001", "d/1711SR/settings");
  ship.dialogs.Then(Answer::Yes);

  Load();

  EXPECT_EQ(ship.dialogs.messages[0].title, "Data Files are in the settings subdir");
  EXPECT_TRUE(ship.dir.Exists("d/1711SR/settings/1711001.prn"));
  EXPECT_TRUE(ship.dir.Exists("q/CODES/2017/1711/CTD/1711001.hex"));
  EXPECT_TRUE(program.PostIt().Visible);
}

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
  ship.PutFullCast("1711001", "d/1711SR/archive");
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
  ASSERT_TRUE(program.WaitForArchivers(30s));

  EXPECT_EQ(waits, 2);
  EXPECT_TRUE(person.Problems().empty());
  EXPECT_TRUE(person.AllAnswersUsed());
  EXPECT_TRUE(ship.dir.Exists("d/1711SR/1711001.prn"));
  EXPECT_EQ(ListArchive(ship.dir / "c/TEMP/1711001.zip").exitCode, 0);
  EXPECT_TRUE(program.PostIt().Visible);
}

TEST_F(StartUp, CancelInTheWaitBoxEndsTheProgram) {
  ship.Settings("001", "AUTO");
  ship.PutFullCast("1711001", "d/1711SR/settings");
  ship.dialogs.Then(Answer::No).Then(Answer::Cancel);

  program.Load();

  EXPECT_TRUE(program.Ended());
  EXPECT_EQ(program.ExitStatus(), kExitCancelled);
  EXPECT_EQ(ship.SettingsLines()[2], "001");
  EXPECT_EQ(ship.Files("c/TEMP"), Strings{"readme.txt"});
}

TEST_F(StartUp, OperatorPicksTheDataFile) {
  ship.Settings("001", "AUTO");
  ship.PutFullCast("1711005");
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

// A failure inside the finish: its text is shown and the program ends with a non-zero status.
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
  ship.PutFullCast("1711001");
  ship.dir.Write("q/CODES/2017/1711/LOGS/1711001.Log", "old log\r\n");  // asks to overwrite
  Program program(host);

  program.Load();
  program.WaitForArchivers(30s);

  EXPECT_TRUE(program.Ended());
  EXPECT_EQ(program.ExitStatus(), 1);  // an internal error, not a header that does not match
  EXPECT_EQ(person.Texts().back(), "disk error reading LOGS");
}

}  // namespace
}  // namespace tv

namespace tv {
namespace {

// The window's timer keeps ticking while a question waits for the operator; those ticks do not
// cut the run short, and the notice still gets its six ticks.
TEST(StartUpTimer, TicksDuringAQuestionDoNotEndTheRun) {
  Ship ship;
  OperatorAtWork person;
  Host host{ship.files, ship.launcher, ship.clock, person};
  ship.Settings("003", "AUTO");
  ship.PutCast("d/1711SR", "1117003", {".hex", ".hdr", ".bl", ".nav", ".mrk"}, "1117003");
  Program program(host);
  person.whileOpen = [&](const MessageRequest&) {
    for (int tick = 0; tick < 8; ++tick) program.Timer1_Timer();
  };
  person.Then(Answer::Yes);

  program.Load();
  program.WaitForArchivers(30s);

  EXPECT_FALSE(program.Ended());
  EXPECT_TRUE(program.PostIt().Visible);
  EXPECT_EQ(ship.SettingsLines()[2], "004");
  for (int tick = 1; tick <= 5; ++tick) program.Timer1_Timer();
  EXPECT_FALSE(program.Ended());
  program.Timer1_Timer();
  EXPECT_TRUE(program.Ended());
  EXPECT_TRUE(person.Problems().empty());
}

}  // namespace
}  // namespace tv
