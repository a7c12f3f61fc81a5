#include "castfiles/archiver.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "archive_listing.h"
#include "cast_deck.h"
#include "platform/fault_plan.h"

namespace tv {
namespace {

using test::CastDeck;
using test::ListArchive;
using test::SetEnvironment;

constexpr int kArchiverTimeLimitMs = 30000;

// Every started archiver has ended well within the time limit, with exit code 0.
void WaitForAll(const std::vector<std::unique_ptr<ProcessHandle>>& started) {
  for (const auto& process : started) {
    ASSERT_TRUE(process->WaitFor(kArchiverTimeLimitMs));
    EXPECT_EQ(process->ExitCode(), 0);
  }
}

// 7za is not on PATH while this lives.
class ArchiverMissing {
 public:
  explicit ArchiverMissing(const test::TempDir& dir) {
    if (const char* path = std::getenv("PATH")) saved_ = path;
    SetEnvironment("PATH", dir.MakeDir("empty-bin"));
  }
  ~ArchiverMissing() { SetEnvironment("PATH", saved_); }

 private:
  std::string saved_;
};

TEST(BuildArchiveNames, LeavesOutTargetsThatAreTheLocalZipPath) {
  struct Case {
    std::string flash, cruise, local;
    std::string localZip, flashZip, cruiseZip, ctdDir;
  };
  const Case cases[] = {
      {"K:\\1711SR\\", "Q:\\CODES\\2017\\1711\\", "C:\\TEMP\\", "C:\\TEMP\\1711001.zip",
       "K:\\1711SR\\1711001.zip", "Q:\\CODES\\2017\\1711\\CTD\\1711001.zip",
       "Q:\\CODES\\2017\\1711\\CTD\\"},
      {"C:\\TEMP\\", "C:\\", "C:\\TEMP\\", "C:\\TEMP\\1711001.zip", "", "C:\\CTD\\1711001.zip",
       "C:\\CTD\\"},
      {"C:\\TEMP\\", "C:\\TEMP\\", "C:\\TEMP\\CTD\\", "C:\\TEMP\\CTD\\1711001.zip",
       "C:\\TEMP\\1711001.zip", "", "C:\\TEMP\\CTD\\"},
      // The comparisons are exact: names that differ only in case are two targets.
      {"K:\\1711SR\\", "q:\\", "k:\\1711sr\\", "k:\\1711sr\\1711001.zip", "K:\\1711SR\\1711001.zip",
       "q:\\CTD\\1711001.zip", "q:\\CTD\\"},
  };
  for (const auto& c : cases) {
    Settings settings{"1711", "D:\\1711SR\\", "001", c.flash, c.cruise, c.local};
    ArchiveNames names = BuildArchiveNames(settings, "1711001");
    EXPECT_EQ(names.LocalZipName, c.localZip);
    EXPECT_EQ(names.FlashZipName, c.flashZip);
    EXPECT_EQ(names.CruiseZipName, c.cruiseZip);
    EXPECT_EQ(names.CtdDir, c.ctdDir);
  }
}

TEST(ArchiverCommand, ReadsAsTheOperatorWritesItAndPassesHostPaths) {
#ifdef _WIN32
  GTEST_SKIP() << "the expected host paths are the POSIX backend's (drive mapped, case matched)";
#endif
  CastDeck deck;
  deck.dir.MakeDir("d/1711sr");
  deck.dir.MakeDir("c/Temp");
  const std::string pattern = CastPattern(deck.settings, "1711001");
  EXPECT_EQ(pattern, "D:\\1711SR\\1711001.*");

  ArchiverCommand command =
      MakeArchiverCommand(deck.files, kNormalBackupArchiver, "C:\\TEMP\\1711001.zip", pattern);

  EXPECT_EQ(command.text, "C:\\tidevault\\7za.exe a C:\\TEMP\\1711001.zip D:\\1711SR\\1711001.*");
  EXPECT_EQ(command.program, "C:\\tidevault\\7za.exe");
  EXPECT_EQ(command.archive, "C:\\TEMP\\1711001.zip");
  EXPECT_EQ(command.argv, (std::vector<std::string>{"C:\\tidevault\\7za.exe", "a", "-ssc-",
                                                    deck.dir / "c/Temp/1711001.zip",
                                                    deck.dir / "d/1711sr/1711001.*"}));
}

TEST(ArchiverCommand, NamesTheTargetArchiveWithoutAnExtension) {
#ifdef _WIN32
  GTEST_SKIP() << "the expected host paths are the POSIX backend's (drive mapped, case matched)";
#endif
  CastDeck deck;
  ArchiverCommand command =
      TargetArchiveCommand(deck.files, "K:\\1711SR\\", "D:\\CTD Data\\", "1711001");
  EXPECT_EQ(command.text, "c:\\tidevault\\7za.exe a K:\\1711SR\\1711001 D:\\CTD Data\\1711001*.*");
  EXPECT_EQ(command.argv, (std::vector<std::string>{"c:\\tidevault\\7za.exe", "a", "-ssc-",
                                                    deck.dir / "k/1711SR/1711001",
                                                    deck.dir / "d/CTD Data/1711001*.*"}));
}

// A data directory and zip directories whose names hold blanks, with the cast, another cast
// and a variant file side by side.
struct BlankNamedDeck : CastDeck {
  BlankNamedDeck() {
    settings.DataDir = "D:\\CTD Data\\";
    settings.LocalZipPath = "C:\\Zip Files\\";
    settings.FlashDrivePath = "K:\\Flash Drive\\";
    settings.CruiseDataPath = "Q:\\Cruise 1711\\";
    PutCast("d/CTD Data", "1711001", {".hex", ".hdr", ".bl", ".nav", ".mrk", ".XMLCON"});
    PutCast("d/CTD Data", "1711001b", {".hex"});
    PutCast("d/CTD Data", "1711002", {".hex", ".hdr"});
    dir.MakeDir("c/Zip Files");
    dir.MakeDir("k/Flash Drive");
    dir.MakeDir("q/Cruise 1711");
  }
};

TEST(LaunchNormalBackup, MakesAZipArchiveOfTheCastInEachTarget) {
  BlankNamedDeck deck;

  NormalBackupLaunch launch = LaunchNormalBackup(deck.host, deck.settings, "1711001");

  EXPECT_FALSE(launch.failed);
  EXPECT_FALSE(launch.cruiseArchiveSkipped);
  ASSERT_EQ(launch.started.size(), 3u);
  WaitForAll(launch.started);
  EXPECT_EQ(launch.names.CruiseZipName, "Q:\\Cruise 1711\\CTD\\1711001.zip");
  const std::vector<std::string> cast = {"1711001.XMLCON", "1711001.bl",  "1711001.hdr",
                                         "1711001.hex",    "1711001.mrk", "1711001.nav"};
  for (const char* archive :
       {"c/Zip Files/1711001.zip", "k/Flash Drive/1711001.zip", "q/Cruise 1711/CTD/1711001.zip"}) {
    auto listing = ListArchive(deck.dir / archive);
    EXPECT_EQ(listing.exitCode, 0) << archive;
    EXPECT_EQ(listing.type, "zip") << archive;
    EXPECT_EQ(listing.names, cast) << archive;
  }
  EXPECT_TRUE(deck.dialogs.messages.empty());
}

// The flash drive and the cruise CTD directory are the local zip directory C:\CTD\.
void OneTarget(CastDeck& deck) {
  deck.settings.LocalZipPath = "C:\\CTD\\";
  deck.settings.FlashDrivePath = "C:\\CTD\\";
  deck.settings.CruiseDataPath = "C:\\";
  deck.dir.MakeDir("c/CTD");
}

TEST(LaunchNormalBackup, MakesOneArchiveWhenEveryTargetIsTheLocalZipPath) {
  BlankNamedDeck deck;
  OneTarget(deck);

  NormalBackupLaunch launch = LaunchNormalBackup(deck.host, deck.settings, "1711001");

  ASSERT_EQ(launch.started.size(), 1u);
  WaitForAll(launch.started);
  EXPECT_EQ(ListArchive(deck.dir / "c/CTD/1711001.zip").names.size(), 6u);
}

TEST(LaunchNormalBackup, TakesFilesWhateverTheCaseOfTheirNames) {
  CastDeck deck;
  deck.settings.CastNumber = "005A";
  deck.PutCast("d/1711SR", "1711005a", {".hex", ".HDR"});
  deck.PutCast("d/1711SR", "1711005A", {".bl"});
  deck.PutCast("d/1711SR", "1711005", {".hex"});
  OneTarget(deck);

  NormalBackupLaunch launch = LaunchNormalBackup(deck.host, deck.settings, "1711005A");

  ASSERT_EQ(launch.started.size(), 1u);
  WaitForAll(launch.started);
  EXPECT_EQ(ListArchive(deck.dir / "c/CTD/1711005A.zip").names,
            (std::vector<std::string>{"1711005A.bl", "1711005a.HDR", "1711005a.hex"}));
}

TEST(LaunchNormalBackup, LeavesOutTheCruiseArchiveWhenTheCruiseDataPathIsMissing) {
  // An unmounted network drive: 7za would make the directories on the local disk.
  BlankNamedDeck deck;
  deck.settings.CruiseDataPath = "Q:\\CODES\\2017\\1711\\";

  NormalBackupLaunch launch = LaunchNormalBackup(deck.host, deck.settings, "1711001");

  EXPECT_TRUE(launch.cruiseArchiveSkipped);
  EXPECT_FALSE(launch.failed);
  ASSERT_EQ(launch.started.size(), 2u);
  WaitForAll(launch.started);
  EXPECT_EQ(launch.names.CruiseZipName, "Q:\\CODES\\2017\\1711\\CTD\\1711001.zip");
  EXPECT_FALSE(deck.dir.Exists("q/CODES"));
  EXPECT_TRUE(deck.dir.Exists("k/Flash Drive/1711001.zip"));
}

TEST(LaunchNormalBackup, StopsAtTheFirstLaunchThatCannotStart) {
  BlankNamedDeck deck;
  ArchiverMissing missing(deck.dir);

  NormalBackupLaunch launch = LaunchNormalBackup(deck.host, deck.settings, "1711001");

  EXPECT_TRUE(launch.started.empty());
  ASSERT_TRUE(launch.failed);
  EXPECT_EQ(launch.failed->text,
            "C:\\tidevault\\7za.exe a C:\\Zip Files\\1711001.zip D:\\CTD Data\\1711001.*");
  EXPECT_TRUE(deck.dialogs.messages.empty());  // the caller decides what to say
}

TEST(LaunchArchiver, GivesNothingForAProgramThatIsNotThere) {
  CastDeck deck;
  ArchiverCommand command = MakeArchiverCommand(deck.files, "C:\\tidevault\\no-such-7za.exe",
                                                "C:\\TEMP\\1711001.zip", "D:\\1711SR\\1711001.*");
  EXPECT_EQ(LaunchArchiver(deck.host, command), nullptr);
}

TEST(LaunchRenamePathArchives, MakesArchivesOfTheCastAndItsVariantFiles) {
  BlankNamedDeck deck;

  auto started = LaunchRenamePathArchives(deck.host, deck.settings, "1711001", true, true);

  ASSERT_EQ(started.size(), 2u);
  WaitForAll(started);
  // Named without an extension, the archive gets 7za's own format and extension.
  const std::vector<std::string> castAndVariant = {"1711001.XMLCON", "1711001.bl",  "1711001.hdr",
                                                   "1711001.hex",    "1711001.mrk", "1711001.nav",
                                                   "1711001b.hex"};
  for (const char* archive : {"c/Zip Files/1711001.7z", "k/Flash Drive/1711001.7z"}) {
    auto listing = ListArchive(deck.dir / archive);
    EXPECT_EQ(listing.exitCode, 0) << archive;
    EXPECT_EQ(listing.type, "7z") << archive;
    EXPECT_EQ(listing.names, castAndVariant) << archive;
  }
  EXPECT_FALSE(deck.dir.Exists("q/Cruise 1711/CTD"));
  EXPECT_TRUE(deck.dialogs.messages.empty());
}

TEST(LaunchRenamePathArchives, LaunchesOnlyForTickedBoxes) {
  struct Case {
    bool check0, check1;
    bool local, flash;
  };
  for (const Case& c : {Case{false, false, false, false}, Case{true, false, true, false},
                        Case{false, true, false, true}}) {
    BlankNamedDeck deck;
    auto started =
        LaunchRenamePathArchives(deck.host, deck.settings, "1711001", c.check0, c.check1);
    EXPECT_EQ(started.size(), static_cast<size_t>(c.local + c.flash));
    WaitForAll(started);
    EXPECT_EQ(deck.dir.Exists("c/Zip Files/1711001.7z"), c.local);
    EXPECT_EQ(deck.dir.Exists("k/Flash Drive/1711001.7z"), c.flash);
  }
}

TEST(LaunchRenamePathArchives, ReportsEachLaunchThatCannotStart) {
  BlankNamedDeck deck;
  ArchiverMissing missing(deck.dir);

  auto started = LaunchRenamePathArchives(deck.host, deck.settings, "1711001", true, true);

  EXPECT_TRUE(started.empty());
  EXPECT_EQ(deck.dialogs.Texts(),
            (std::vector<std::string>{
                "Cant start c:\\tidevault\\7za.exe to write C:\\Zip Files\\1711001",
                "Cant start c:\\tidevault\\7za.exe to write K:\\Flash Drive\\1711001"}));
  for (const auto& message : deck.dialogs.messages) EXPECT_EQ(message.buttons, Buttons::Ok);
}

TEST(LaunchRenamePathArchives, TriesTheSecondLaunchAfterTheFirstFailed) {
  BlankNamedDeck deck;
  FaultPlan plan;
  plan.FailOperation(1);
  FileSystem files(deck.dir.Drives(), &plan);
  ProcessLauncher launcher(files);
  Host host{files, launcher, deck.clock, deck.dialogs};

  auto started = LaunchRenamePathArchives(host, deck.settings, "1711001", true, true);

  EXPECT_EQ(plan.Failed().rfind("launch ", 0), 0u) << plan.Failed();
  ASSERT_EQ(started.size(), 1u);
  WaitForAll(started);
  EXPECT_EQ(deck.dialogs.Texts(),
            std::vector<std::string>{
                "Cant start c:\\tidevault\\7za.exe to write C:\\Zip Files\\1711001"});
  EXPECT_FALSE(deck.dir.Exists("c/Zip Files/1711001.7z"));
  EXPECT_TRUE(deck.dir.Exists("k/Flash Drive/1711001.7z"));
}

}  // namespace
}  // namespace tv
