// The automatic run: the cast backed up to every target, the next cast number, failures.
#include "startup_fixture.h"

namespace tv {
namespace {

using namespace startup_test;

TEST_F(StartUp, AutomaticRunBacksUpTheCast) {
  ship.Settings("009", "AUTO");
  PutCast(ship.dir, "d/1711SR", "1711009");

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
  EXPECT_EQ(notice.Text1[postit_text1::kBackup], "C:\\TEMP\\1711009.zip");
  EXPECT_EQ(notice.Text1[postit_text1::kFlashDrive], "K:\\1711SR\\1711009.zip");
  EXPECT_EQ(notice.Text1[postit_text1::kPaxlLog], "Q:\\CODES\\2017\\1711\\LOGS\\1711009.Log");
  EXPECT_EQ(notice.Text1[postit_text1::kPrintFile], "D:\\1711SR\\1711009.prn");
  EXPECT_FALSE(program.Ended());
  const std::vector<TargetResult> targets = AllTargets(notice);
  ASSERT_FALSE(targets.empty());
  const TargetResult& manifest = targets[targets.size() - 2];  // then Settings
  EXPECT_EQ(manifest.label, "Manifest");
  EXPECT_EQ(manifest.path, "Q:\\CODES\\2017\\1711\\CTD\\1711009.sha256");
  EXPECT_TRUE(manifest.ok);
  EXPECT_EQ(manifest.detail, "written (7 files)");

  // The notice stays for the timer (its ticks: the presenter's tests).
  EXPECT_EQ(program.Backup().TimerInterval, 5000);
  EXPECT_EQ(notice.SecondsLeft, 30);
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
    PutCast(local.dir, "d/1711SR", "1711" + padded, SampleCast(), {".hex", ".hdr", ".bl"});
    Program run(local.host);
    run.Load();
    EXPECT_EQ(local.SettingsLines()[2], c.written) << c.cast;
    EXPECT_TRUE(run.PostIt().Visible) << c.cast;
    EXPECT_TRUE(local.dialogs.Problems().empty()) << c.cast;
  }
}

TEST_F(StartUp, MissingSourceFilesAreSkippedSilently) {
  ship.Settings("001", "AUTO");
  PutCast(ship.dir, "d/1711SR", "1711001", SampleCast(), {".hex", ".hdr", ".bl"});

  Load();

  // Only the sample log's own complaint is expected: the cast has no marker or bottle file.
  for (const auto& text : ship.dialogs.Texts()) EXPECT_EQ(text.find("Cant"), std::string::npos);
  EXPECT_EQ(ship.Files("q/CODES/2017/1711/CTD"),
            (Strings{"1711001.bl", "1711001.hdr", "1711001.hex", "1711001.prn", "1711001.sha256",
                     "1711001.zip"}));
  EXPECT_TRUE(program.PostIt().Visible);
}

// The cruise copies hold exactly the designed files, in the designed order: CTD\ the seven
// (.hex .nav .bl .xmlcon .hdr .prn .mrk), MRK\ the six
// (.mrk .bl .hdr .nav .xmlcon .hex; raw .dat and .con are not copied). The manifest vouches for
// the CTD\ copies alone. Nothing is lost: every file of the cast is in the three archives. A
// file of a list that the cast lacks is named on the copies' line as a warning, not a failure.
TEST_F(StartUp, TheCruiseCopiesHoldTheDescribedFilesInTheDescribedOrder) {
  struct Case {
    const char* cast;
    Strings extensions;  // the cast's files in D:\1711SR\ (.dat, .con and .btl: written here)
    Strings ctd, mrk;    // the copies, in the order they are made
    std::string ctdDetail, mrkDetail;
  } cases[] = {
      {"a .hex cast with .dat, .con and .btl too",
       {".hex", ".hdr", ".bl", ".nav", ".xmlcon", ".mrk", ".dat", ".con", ".btl"},
       {".hex", ".nav", ".bl", ".xmlcon", ".hdr", ".prn", ".mrk"},
       {".mrk", ".bl", ".hdr", ".nav", ".xmlcon", ".hex"},
       "7 files copied",
       "6 files copied"},
      {"a .dat and .con cast with its .btl and no .mrk",
       {".dat", ".con", ".hdr", ".bl", ".nav", ".btl"},
       {".nav", ".bl", ".hdr", ".prn"},
       {".bl", ".hdr", ".nav"},
       "4 files copied; the cast has no .hex, .xmlcon, .mrk",
       "3 files copied; the cast has no .mrk, .xmlcon, .hex"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cast);
    Ship local;
    local.Settings("001", "AUTO");
    for (const auto& extension : c.extensions) {
      if (extension == ".dat" || extension == ".con" || extension == ".btl")
        local.dir.Write("d/1711SR/1711001" + extension, extension + " of the cast\r\n");
      else
        PutCast(local.dir, "d/1711SR", "1711001", SampleCast(), {extension});
    }
    Program run(local.host);
    run.Load();

    const PostItWindow& notice = run.PostIt();
    ASSERT_TRUE(notice.Complete) << ::testing::PrintToString(local.dialogs.Texts());
    // The order, from the file system's own record of the copies made.
    Strings ctd, mrk;
    const std::string copyOf = "copy D:\\1711SR\\1711001";
    for (const auto& operation : local.faults.Operations()) {
      if (operation.rfind(copyOf, 0) != 0) continue;
      const auto arrow = operation.find(" -> ");
      const std::string extension = operation.substr(copyOf.size(), arrow - copyOf.size());
      if (operation.find("\\CTD\\", arrow) != std::string::npos) ctd.push_back(extension);
      if (operation.find("\\MRK\\", arrow) != std::string::npos) mrk.push_back(extension);
    }
    EXPECT_EQ(ctd, c.ctd);
    EXPECT_EQ(mrk, c.mrk);
    Strings ctdFiles{"1711001.sha256", "1711001.zip"}, mrkFiles{"readme.txt"};
    for (const auto& extension : c.ctd) ctdFiles.push_back("1711001" + extension);
    for (const auto& extension : c.mrk) mrkFiles.push_back("1711001" + extension);
    std::sort(ctdFiles.begin(), ctdFiles.end());
    std::sort(mrkFiles.begin(), mrkFiles.end());
    EXPECT_EQ(local.Files("q/CODES/2017/1711/CTD"), ctdFiles);
    EXPECT_EQ(local.Files("q/CODES/2017/1711/MRK"), mrkFiles);
    const std::string manifest = local.dir.Read("q/CODES/2017/1711/CTD/1711001.sha256");
    EXPECT_EQ(static_cast<std::size_t>(std::count(manifest.begin(), manifest.end(), '\n')),
              c.ctd.size());
    for (const char* left : {".dat", ".con", ".btl"})
      EXPECT_EQ(manifest.find(std::string("1711001") + left), std::string::npos) << left;
    // Every file of the cast is in each archive.
    Strings cast{"1711001.prn"};
    for (const auto& extension : c.extensions) cast.push_back("1711001" + extension);
    std::sort(cast.begin(), cast.end());
    for (const char* archive :
         {"c/TEMP/1711001.zip", "k/1711SR/1711001.zip", "q/CODES/2017/1711/CTD/1711001.zip"})
      EXPECT_EQ(ListArchive(local.dir / archive).names, cast) << archive;
    const TargetResult* ctdLine = Target(notice, "Cruise CTD\\ copies");
    const TargetResult* mrkLine = Target(notice, "Cruise MRK\\ copies");
    ASSERT_TRUE(ctdLine && mrkLine);
    EXPECT_TRUE(ctdLine->ok && mrkLine->ok);
    EXPECT_EQ(ctdLine->detail, c.ctdDetail);
    EXPECT_EQ(mrkLine->detail, c.mrkDetail);
    EXPECT_EQ(ctdLine->warning, c.ctdDetail.find("has no") != std::string::npos);
    EXPECT_EQ(mrkLine->warning, c.mrkDetail.find("has no") != std::string::npos);
  }
}

// The flash drive and the local zip directory named in two letter cases: one folder, so one
// archive file for two targets. The second waits for the first and adds to it; both verified.
TEST_F(StartUp, TwoTargetsThatAreOneFileAreWrittenOneAfterTheOther) {
  ship.dir.Write("c/tidevault/tidevault.cfg",
                 test::CrLf({"1711", "D:\\1711SR\\", "001", "K:\\1711SR\\",
                             "Q:\\CODES\\2017\\1711\\", "k:\\1711sr\\", "DEEP", "AUTO"}));
  PutCast(ship.dir, "d/1711SR", "1711001");

  Load();

  const PostItWindow& notice = program.PostIt();
  EXPECT_TRUE(notice.Complete) << TargetLine(AllTargets(notice)[0]) << " | "
                               << TargetLine(AllTargets(notice)[1]);
  EXPECT_EQ(ListArchive(ship.dir / "k/1711SR/1711001.zip").exitCode, 0);
  EXPECT_EQ(ship.Files("k/1711SR"), (Strings{"1711001.zip", "readme.txt"}));
  EXPECT_EQ(ship.SettingsLines()[2], "002");
}

TEST_F(StartUp, UnmountedCruiseDriveReceivesNothing) {
  ship.Settings("001", "AUTO");
  PutCast(ship.dir, "d/1711SR", "1711001");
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
  // The cruise's share of the backup is missing: it is pending, tried again next time, and the
  // cast number moves on.
  EXPECT_TRUE(program.PostIt().Visible);
  EXPECT_FALSE(program.PostIt().Complete);
  EXPECT_EQ(ship.SettingsLines()[2], "002");
  const Strings pending = ship.PendingItems();
  for (const char* item : {"1711001 Cruise zip", "1711001 Cruise CTD\\ copies"})
    EXPECT_NE(std::find(pending.begin(), pending.end(), item), pending.end()) << item;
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

TEST_F(StartUp, FailuresAreReportedAndTheRestIsStillDone) {
  Strings operations;
  {
    Ship dry;
    dry.Settings("001", "AUTO");
    PutCast(dry.dir, "d/1711SR", "1711001");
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
    PutCast(local.dir, "d/1711SR", "1711001");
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
    EXPECT_EQ(local.SettingsLines()[2], "002");
    EXPECT_EQ(local.PendingItems(), Strings{"1711001 " + std::string(c.label)});
    EXPECT_TRUE(local.dialogs.Problems().empty());
  }
}

// The notice's line for the print file, the MRK\ copies and the sample log after each answer to
// each question the automatic run asks about them, and for a cast that lacks an input: each
// line says what was done to that file. The operator's No and a missing input are warnings,
// not failures: the backup is complete and the cast moves on.
TEST_F(StartUp, EachNoticeLineSaysWhatWasDoneWhateverTheQuestionAndTheAnswer) {
  const std::string prn = "Print file: D:\\1711SR\\1711001.prn - ";
  const std::string mrk = "Cruise MRK\\ copies: Q:\\CODES\\2017\\1711\\MRK\\ - ";
  const std::string log = "Sample log: Q:\\CODES\\2017\\1711\\LOGS\\1711001.Log - ";
  struct Case {
    const char* name;
    Strings extensions;  // the cast's files
    bool earlierPrint, earlierLog;
    std::vector<Answer> answers;  // print file's question first, then the log's
    Strings lines;                // the print file's, the MRK\ copies' and the sample log's
  } cases[] = {
      {"nothing there before",
       {".hex", ".hdr", ".bl", ".nav", ".xmlcon", ".mrk"},
       false,
       false,
       {},
       {prn + "written (.hdr, .bl and .nav)", mrk + "6 files copied", log + "written"}},
      {"print file Yes, log Yes",
       {".hex", ".hdr", ".bl", ".nav", ".xmlcon", ".mrk"},
       true,
       true,
       {Answer::Yes, Answer::Yes},
       {prn + "written (.hdr, .bl and .nav)", mrk + "6 files copied",
        log + "written over the earlier log, at the operator's word"}},
      {"print file No, log No",
       {".hex", ".hdr", ".bl", ".nav", ".xmlcon", ".mrk"},
       true,
       true,
       {Answer::No, Answer::No},
       {prn + "warning: kept as it was, at the operator's word (No to \"Overwrite?\")",
        mrk + "warning: not made: the earlier print file was kept at the operator's word (the "
              "archives hold every file)",
        log + "appended to, at the operator's word (No to \"Overwrite?\")"}},
      {"print file No, log Yes",
       {".hex", ".hdr", ".bl", ".nav", ".xmlcon", ".mrk"},
       true,
       true,
       {Answer::No, Answer::Yes},
       {prn + "warning: kept as it was, at the operator's word (No to \"Overwrite?\")",
        mrk + "warning: not made: the earlier print file was kept at the operator's word (the "
              "archives hold every file)",
        log + "written over the earlier log, at the operator's word"}},
      {"no .bl",
       {".hex", ".hdr", ".nav", ".xmlcon", ".mrk"},
       false,
       false,
       {},
       {prn + "warning: Cant Find D:\\1711SR\\1711001.bl; written with the .hdr lines only",
        mrk + "warning: 5 files copied; the cast has no .bl", log + "written"}},
      {"no .nav",
       {".hex", ".hdr", ".bl", ".xmlcon", ".mrk"},
       false,
       false,
       {},
       {prn + "warning: Cant Find D:\\1711SR\\1711001.nav; written with the .hdr and .bl lines "
              "only",
        mrk + "warning: 5 files copied; the cast has no .nav", log + "written"}},
      {"no .hdr",
       {".hex", ".bl", ".nav", ".xmlcon", ".mrk"},
       false,
       false,
       {},
       {prn + "warning: Cant Find D:\\1711SR\\1711001.hdr; written with no lines",
        mrk + "warning: 5 files copied; the cast has no .hdr",
        log + "warning: Unable to find file 1711001.HDR"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Ship local;
    local.Settings("001", "AUTO");
    for (const auto& extension : c.extensions)
      PutCast(local.dir, "d/1711SR", "1711001", SampleCast(), {extension});
    if (c.earlierPrint) local.dir.Write("d/1711SR/1711001.prn", "printed before\r\n");
    if (c.earlierLog) local.dir.Write("q/CODES/2017/1711/LOGS/1711001.Log", "logged before\r\n");
    for (Answer answer : c.answers) local.dialogs.Then(answer);
    Program run(local.host);

    run.Load();

    const PostItWindow& notice = run.PostIt();
    Strings lines;
    for (const char* label : {"Print file", "Cruise MRK\\ copies", "Sample log"}) {
      const TargetResult* target = Target(notice, label);
      lines.push_back(target ? TargetLine(*target) : std::string("no line for ") + label);
    }
    EXPECT_EQ(lines, c.lines);
    EXPECT_TRUE(notice.Complete);
    EXPECT_EQ(local.SettingsLines()[2], "002");
    EXPECT_TRUE(local.dialogs.AllAnswersUsed());
    EXPECT_TRUE(local.dialogs.Problems().empty());
    if (c.earlierPrint && c.answers[0] == Answer::No) {
      EXPECT_EQ(local.dir.Read("d/1711SR/1711001.prn"), "printed before\r\n");
    }
  }
}

}  // namespace
}  // namespace tv
