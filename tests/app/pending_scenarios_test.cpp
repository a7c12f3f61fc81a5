// No cast waits on another: what failed stays pending and is tried again by every later run,
// a forgotten press is caught up, and Check Cruise's "Back Up Again" mends a cruise. Each row is
// a watch of several presses of Ctrl+Alt+B, checked through what the operator sees: the files on
// the drives, the archives tested with 7za, the settings, the notice and the exit status.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "app/cruise_check.h"
#include "app/notice_lines.h"
#include "app/program.h"
#include "support/archive_listing.h"
#include "support/ship.h"

namespace tv {
namespace {

using test::ListArchive;
using test::PutCast;
using test::Ship;
using Strings = std::vector<std::string>;

const char* const kCruise = "q/CODES/2017/1711";

// What one press of Ctrl+Alt+B left.
struct Press {
  bool complete = false;
  int exitStatus = -1;  // after the notice's Exit, or the status the program ended with
  std::string heading;
  Strings casts;  // the notice's casts, in order
  Strings stillPending;
  std::string settingsCast;
  Strings pending;
};

Press PressCtrlAltB(Ship& ship) {
  Program program(ship.host);
  program.Load();
  Press press;
  const PostItWindow& notice = program.PostIt();
  press.complete = notice.Visible && notice.Complete;
  press.heading = NoticeHeading(notice);
  for (const auto& cast : notice.Casts)
    if (!cast.retried) press.casts.push_back(cast.baseName);
  for (const auto& item : notice.StillPending)
    press.stillPending.push_back(item.baseName + " " + item.label);
  if (!program.Ended()) program.PostItExit();
  press.exitStatus = program.ExitStatus();
  press.settingsCast = ship.SettingsLines()[2];
  press.pending = ship.PendingItems();
  return press;
}

// The network drive away: its mount point holds only the cruise's empty folders.
void NetworkDriveAway(Ship& ship) {
  std::filesystem::remove_all(ship.dir / "q");
  for (const char* folder : {"MRK", "LOGS", "CTD"})
    ship.dir.MakeDir(std::string(kCruise) + "/" + folder);
}

void NetworkDriveBack(Ship& ship) {
  for (const char* folder : {"MRK", "LOGS"})
    ship.dir.Write(std::string(kCruise) + "/" + folder + "/readme.txt", "keep\r\n");
}

bool Has(const Strings& items, const std::string& item) {
  return std::find(items.begin(), items.end(), item) != items.end();
}

// Every archive of the cast in these folders is there and 7-Zip finds it good.
void ExpectArchives(const Ship& ship, const std::string& base, const Strings& folders) {
  for (const auto& folder : folders) {
    const auto listing = ListArchive(ship.dir / (folder + "/" + base + ".zip"));
    EXPECT_EQ(listing.exitCode, 0) << folder << "/" << base;
    EXPECT_TRUE(Has(listing.names, base + ".hex")) << folder << "/" << base;
  }
}

const Strings kEveryArchiveFolder{"c/TEMP", "k/1711SR", std::string(kCruise) + "/CTD"};

TEST(Pending, TheNetworkDriveAwayForTwoCastsCostsOnlyItsOwnTargets) {
  Ship ship;
  ship.Settings("001", "AUTO");
  NetworkDriveAway(ship);

  PutCast(ship.dir, "d/1711SR", "1711001");
  const Press first = PressCtrlAltB(ship);
  EXPECT_FALSE(first.complete);
  EXPECT_EQ(first.exitStatus, kExitBackupIncomplete);
  EXPECT_EQ(first.settingsCast, "002");
  EXPECT_EQ(first.heading.rfind("NOT BACKED UP: cast 1711001", 0), 0u) << first.heading;
  ExpectArchives(ship, "1711001", {"c/TEMP", "k/1711SR"});
  for (const char* target : {"Cruise zip", "Cruise MRK\\ copies", "Cruise CTD\\ copies"})
    EXPECT_TRUE(Has(first.pending, std::string("1711001 ") + target)) << target;
  EXPECT_FALSE(ship.dir.Exists(std::string(kCruise) + "/CTD/1711001.zip"));

  // The next cast gets its own backup on the drives that are there.
  PutCast(ship.dir, "d/1711SR", "1711002");
  const std::size_t before = ship.faults.Operations().size();
  const Press second = PressCtrlAltB(ship);
  EXPECT_FALSE(second.complete);
  EXPECT_EQ(second.exitStatus, kExitBackupIncomplete);
  EXPECT_EQ(second.settingsCast, "003");
  EXPECT_EQ(second.casts, Strings{"1711002"});
  ExpectArchives(ship, "1711002", {"c/TEMP", "k/1711SR"});
  EXPECT_TRUE(Has(second.stillPending, "1711001 Cruise zip"));
  EXPECT_TRUE(Has(second.pending, "1711001 Cruise zip"));
  EXPECT_TRUE(Has(second.pending, "1711002 Cruise zip"));
  // The drive that is away was asked after once for all of cast 1711001's pending targets
  // (five of them), and twice for the new cast (its cruise copies, its archives).
  const Strings log(ship.faults.Operations().begin() + static_cast<long>(before),
                    ship.faults.Operations().end());
  EXPECT_GE(std::count_if(first.pending.begin(), first.pending.end(),
                          [](const std::string& item) { return item.rfind("1711001", 0) == 0; }),
            4);
  EXPECT_EQ(std::count(log.begin(), log.end(), "query Q:\\CODES\\2017\\1711\\"), 3);

  // Back at the third cast: everything pending is made, and the third cast too.
  NetworkDriveBack(ship);
  PutCast(ship.dir, "d/1711SR", "1711003");
  const Press third = PressCtrlAltB(ship);
  EXPECT_TRUE(third.complete) << third.heading;
  EXPECT_EQ(third.exitStatus, kExitNormal);
  EXPECT_EQ(third.settingsCast, "004");
  EXPECT_EQ(third.pending, Strings{});
  EXPECT_EQ(third.heading.rfind("SAFE: ", 0), 0u) << third.heading;
  for (const char* base : {"1711001", "1711002", "1711003"}) {
    ExpectArchives(ship, base, kEveryArchiveFolder);
    EXPECT_TRUE(ship.dir.Exists(std::string(kCruise) + "/CTD/" + base + ".hex")) << base;
    EXPECT_TRUE(ship.dir.Exists(std::string(kCruise) + "/MRK/" + base + ".mrk")) << base;
    EXPECT_TRUE(ship.dir.Exists(std::string(kCruise) + "/LOGS/" + base + ".Log")) << base;
  }
  Settings settings{"1711",      "D:\\1711SR\\", "004", "K:\\1711SR\\", "Q:\\CODES\\2017\\1711\\",
                    "C:\\TEMP\\"};
  const CruiseCheckReport report = CheckCruiseBackups(ship.host, settings, 2);
  EXPECT_EQ(report.Summary(), "3 of 3 casts complete");
  EXPECT_TRUE(ship.dialogs.Problems().empty());
}

// The flash drive pulled for two casts: each cast is still backed up on the local disk and the
// network drive, only the flash drive's archives wait, and they are made once it is back.
TEST(Pending, TheFlashDrivePulledForTwoCastsCostsOnlyItsOwnArchives) {
  Ship ship;
  ship.Settings("001", "AUTO");
  std::filesystem::rename(ship.dir / "k", ship.dir / "k-pulled");

  for (const std::string base : {"1711001", "1711002"}) {
    PutCast(ship.dir, "d/1711SR", base);
    const Press press = PressCtrlAltB(ship);
    EXPECT_FALSE(press.complete) << base;
    EXPECT_EQ(press.exitStatus, kExitBackupIncomplete) << base;
    EXPECT_EQ(press.casts, Strings{base});
    ExpectArchives(ship, base, {"c/TEMP", std::string(kCruise) + "/CTD"});
    EXPECT_TRUE(ship.dir.Exists(std::string(kCruise) + "/LOGS/" + base + ".Log")) << base;
    EXPECT_EQ(press.pending.size(), base == "1711001" ? 1u : 2u) << base;
    EXPECT_TRUE(Has(press.pending, base + " Flash drive zip")) << base;
  }
  EXPECT_FALSE(ship.dir.Exists("k"));

  std::filesystem::rename(ship.dir / "k-pulled", ship.dir / "k");
  PutCast(ship.dir, "d/1711SR", "1711003");
  const Press back = PressCtrlAltB(ship);
  EXPECT_TRUE(back.complete) << back.heading;
  EXPECT_EQ(back.exitStatus, kExitNormal);
  EXPECT_EQ(back.pending, Strings{});
  for (const char* base : {"1711001", "1711002", "1711003"})
    ExpectArchives(ship, base, kEveryArchiveFolder);
  EXPECT_TRUE(ship.dialogs.Problems().empty());
}

TEST(Pending, AForgottenPressIsCaughtUp) {
  Ship ship;
  ship.Settings("001", "AUTO");
  PutCast(ship.dir, "d/1711SR", "1711001");
  PutCast(ship.dir, "d/1711SR", "1711002");

  const Press press = PressCtrlAltB(ship);

  EXPECT_TRUE(press.complete) << press.heading;
  EXPECT_EQ(press.casts, (Strings{"1711001", "1711002"}));
  EXPECT_EQ(press.heading, "SAFE: casts 1711001, 1711002 backed up");
  EXPECT_EQ(press.settingsCast, "003");
  EXPECT_EQ(press.exitStatus, kExitNormal);
  for (const char* base : {"1711001", "1711002"}) ExpectArchives(ship, base, kEveryArchiveFolder);
  EXPECT_TRUE(ship.dialogs.Problems().empty());
}

// A flash drive that cannot take the archives for two casts (here a folder stands where each
// archive goes), then is put right: the archives are made at the next press.
TEST(Pending, AFlashDriveThatFailsForTwoCastsIsMadeUpForOnceItWorks) {
  Ship ship;
  ship.Settings("001", "AUTO");
  for (const char* base : {"1711001", "1711002"}) {
    ship.dir.MakeDir(std::string("k/1711SR/") + base + ".zip");
    PutCast(ship.dir, "d/1711SR", base);
    const Press press = PressCtrlAltB(ship);
    EXPECT_FALSE(press.complete) << base;
    EXPECT_TRUE(Has(press.pending, std::string(base) + " Flash drive zip")) << base;
    ExpectArchives(ship, base, {"c/TEMP", std::string(kCruise) + "/CTD"});
  }
  EXPECT_EQ(ship.SettingsLines()[2], "003");

  for (const char* base : {"1711001", "1711002"})
    std::filesystem::remove(ship.dir / (std::string("k/1711SR/") + base + ".zip"));
  PutCast(ship.dir, "d/1711SR", "1711003");
  const Press press = PressCtrlAltB(ship);
  EXPECT_TRUE(press.complete) << press.heading;
  EXPECT_EQ(press.pending, Strings{});
  for (const char* base : {"1711001", "1711002", "1711003"})
    ExpectArchives(ship, base, kEveryArchiveFolder);
  EXPECT_TRUE(ship.dialogs.Problems().empty());
}

// "exists! Overwrite?" answered No keeps the earlier print file and skips the MRK\ copies: the
// operator's word, said on the notice, and nothing pending (the archives hold every file). Yes
// at the next cast writes it.
TEST(Pending, APrintFileNoThenYes) {
  Ship ship;
  ship.Settings("001", "AUTO");
  PutCast(ship.dir, "d/1711SR", "1711001");
  ship.dir.Write("d/1711SR/1711001.prn", "printed before\r\n");
  ship.dialogs.Then(Answer::No);
  const Press no = PressCtrlAltB(ship);
  EXPECT_TRUE(no.complete) << no.heading;
  EXPECT_EQ(no.exitStatus, kExitNormal);
  EXPECT_EQ(no.pending, Strings{});
  EXPECT_EQ(no.settingsCast, "002");
  EXPECT_EQ(ship.dir.Read("d/1711SR/1711001.prn"), "printed before\r\n");
  EXPECT_FALSE(ship.dir.Exists(std::string(kCruise) + "/MRK/1711001.hex"));
  ExpectArchives(ship, "1711001", kEveryArchiveFolder);

  PutCast(ship.dir, "d/1711SR", "1711002");
  ship.dir.Write("d/1711SR/1711002.prn", "printed before\r\n");
  ship.dialogs.Then(Answer::Yes);
  const Press yes = PressCtrlAltB(ship);
  EXPECT_TRUE(yes.complete) << yes.heading;
  EXPECT_EQ(yes.pending, Strings{});
  EXPECT_NE(ship.dir.Read("d/1711SR/1711002.prn"), "printed before\r\n");
  EXPECT_TRUE(ship.dir.Exists(std::string(kCruise) + "/MRK/1711002.hex"));
  EXPECT_TRUE(ship.dialogs.Problems().empty());
}

// A header typo on a cast being caught up stops there with the designed message: the casts
// before it are backed up and the settings name the cast with the typo.
TEST(Pending, AHeaderTypoStopsTheCatchUpAtThatCast) {
  Ship ship;
  ship.Settings("001", "AUTO");
  PutCast(ship.dir, "d/1711SR", "1711001");
  PutCast(ship.dir, "d/1711SR", "1711002");
  PutCast(ship.dir, "d/1711SR", "1711003");
  std::string header = ship.dir.Read("d/1711SR/1711002.hdr");
  const auto cast = header.find("** Cast:");
  ASSERT_NE(cast, std::string::npos);
  header.replace(cast, header.find('\r', cast) - cast, "** Cast: 2.1");
  ship.dir.Write("d/1711SR/1711002.hdr", header);

  const Press press = PressCtrlAltB(ship);

  EXPECT_EQ(press.exitStatus, kExitHeaderMismatch);
  EXPECT_EQ(press.settingsCast, "002");
  ExpectArchives(ship, "1711001", kEveryArchiveFolder);
  EXPECT_FALSE(ship.dir.Exists("c/TEMP/1711002.zip"));
  EXPECT_FALSE(ship.dir.Exists("c/TEMP/1711003.zip"));
  const Strings texts = ship.dialogs.Texts();
  EXPECT_TRUE(Has(texts, "Hdr Cast = 2.1, please correct and rerun Tidevault..."));
  EXPECT_TRUE(
      Has(texts, "The .hdr Cast# does not match the file Cast number. Edit the hdr and rerun..."));
}

// A pending list that makes no sense is named, kept aside, and made anew from what Check
// Cruise finds: the cruise zip deleted meanwhile is made again.
TEST(Pending, ADamagedPendingListIsKeptAsideAndMadeAnew) {
  for (const std::string& junk :
       {std::string("1711001\tCruise zip\n"), std::string("\x01\x02\xff\xfe junk\0\x7f", 10),
        std::string("1711001\tthe moon\tQ:\\x\tD:\\1711SR\\\t2017-11-05 03:12:40\tgone\r\n")}) {
    Ship ship;
    ship.Settings("001", "AUTO");
    PutCast(ship.dir, "d/1711SR", "1711001");
    ASSERT_TRUE(PressCtrlAltB(ship).complete);
    std::filesystem::remove(ship.dir / (std::string(kCruise) + "/CTD/1711001.zip"));
    ship.dir.Write("c/tidevault/tidevault-pending.txt", junk);
    PutCast(ship.dir, "d/1711SR", "1711002");
    ship.dialogs.messages.clear();

    const Press press = PressCtrlAltB(ship);

    const Strings texts = ship.dialogs.Texts();
    ASSERT_FALSE(texts.empty());
    EXPECT_NE(texts[0].find("tidevault-pending.txt makes no sense"), std::string::npos) << texts[0];
    EXPECT_EQ(ship.dir.Read("c/tidevault/tidevault-pending.txt.damaged"), junk);
    EXPECT_TRUE(press.complete) << press.heading;
    EXPECT_EQ(press.pending, Strings{});
    ExpectArchives(ship, "1711001", kEveryArchiveFolder);
    ExpectArchives(ship, "1711002", kEveryArchiveFolder);
    EXPECT_TRUE(ship.dialogs.Problems().empty());
  }
}

// A pending list that cannot be written keeps the cast where it is, and the notice says why.
TEST(Pending, APendingListThatCannotBeWrittenKeepsTheCast) {
  Ship ship;
  ship.Settings("001", "AUTO");
  NetworkDriveAway(ship);
  PutCast(ship.dir, "d/1711SR", "1711001");
  // A folder where the list's temporary file goes: the list cannot be written.
  ship.dir.MakeDir("c/tidevault/~tidevault-pending.txt.tvpart");

  Program program(ship.host);
  program.Load();

  EXPECT_FALSE(program.PostIt().Complete);
  bool named = false;
  for (const auto& target : AllTargets(program.PostIt()))
    named = named || (target.label == "Pending list" && !target.ok);
  EXPECT_TRUE(named);
  EXPECT_EQ(ship.SettingsLines()[2], "001");
}

// Check Cruise's "Back Up Again" (here tidevault-term --check-cruise --mend): a deleted
// archive, a cut-off archive and a missing copy are made again; the cut-off archive is kept
// aside, never overwritten.
TEST(Pending, MendMakesAgainWhatCheckCruiseFinds) {
  Ship ship;
  ship.Settings("001", "AUTO");
  for (const char* base : {"1711001", "1711002", "1711003"}) PutCast(ship.dir, "d/1711SR", base);
  ASSERT_TRUE(PressCtrlAltB(ship).complete);
  std::filesystem::remove(ship.dir / "c/TEMP/1711001.zip");
  const std::string archive = ship.dir.Read("k/1711SR/1711002.zip");
  const std::string cut = archive.substr(0, archive.size() / 2);
  ship.dir.Write("k/1711SR/1711002.zip", cut);
  std::filesystem::remove(ship.dir / (std::string(kCruise) + "/CTD/1711003.hex"));
  ship.dialogs.messages.clear();

  Program program(ship.host);
  program.CheckCruiseAlone(/*mend=*/true);

  EXPECT_EQ(program.ExitStatus(), kExitNormal) << program.CheckWindow().Report.Summary();
  EXPECT_EQ(program.CheckWindow().Report.Summary(), "3 of 3 casts complete");
  ExpectArchives(ship, "1711001", {"c/TEMP"});
  ExpectArchives(ship, "1711002", {"k/1711SR"});
  EXPECT_EQ(ship.dir.Read("k/1711SR/1711002.zip.damaged"), cut);
  EXPECT_EQ(ship.dir.Read(std::string(kCruise) + "/CTD/1711003.hex"),
            ship.dir.Read("d/1711SR/1711003.hex"));
  EXPECT_EQ(ship.PendingItems(), Strings{});
  Strings mended;
  for (const auto& cast : program.CheckWindow().Mended)
    for (const auto& target : cast.targets) mended.push_back(cast.baseName + " " + target.label);
  EXPECT_TRUE(Has(mended, "1711001 Local zip"));
  EXPECT_TRUE(Has(mended, "1711002 Flash drive zip"));
  EXPECT_TRUE(Has(mended, "1711003 Cruise CTD\\ copies"));
  EXPECT_TRUE(ship.dialogs.Problems().empty());
}

// A gap that cannot be mended (the network drive away) leaves the mend incomplete: status 6,
// and the gaps stay on the pending list for the next start.
TEST(Pending, AMendThatCannotReachADriveSaysSo) {
  Ship ship;
  ship.Settings("001", "AUTO");
  PutCast(ship.dir, "d/1711SR", "1711001");
  ASSERT_TRUE(PressCtrlAltB(ship).complete);
  NetworkDriveAway(ship);

  Program program(ship.host);
  program.CheckCruiseAlone(/*mend=*/true);

  EXPECT_EQ(program.ExitStatus(), kExitCheckFoundGaps);
  EXPECT_TRUE(Has(ship.PendingItems(), "1711001 Cruise zip"));
}

}  // namespace
}  // namespace tv
