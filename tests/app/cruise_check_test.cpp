/*
 * Runs CheckCruiseBackups over a ship's drives laid out as folders of a temp directory, mostly
 * after Program has backed up two casts with the real 7za. A test then spoils one thing, snapshots
 * every file and checks the report's cells and its summary. Comparing the snapshot taken before
 * the check with one taken after shows that the check wrote nothing; the one file it may write is
 * a missing manifest.
 */
#include "app/cruise_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>

#include "app/program.h"
#include "support/ship.h"

namespace tv {
namespace {

using test::PutCast;
using test::Ship;
namespace fs = std::filesystem;

const std::string kCtd = "q/CODES/2017/1711/CTD/";
// Each drive letter here is a lower-case folder of the temp directory in the tests below: D: is d,
// K: is k, Q: is q and C: is c.
const Settings kSettings{
    "1711", "D:\\1711SR\\", "001", "K:\\1711SR\\", "Q:\\CODES\\2017\\1711\\", "C:\\TEMP\\"};

// Every file below the temp directory with its bytes.
std::map<std::string, std::string> Snapshot(const Ship& ship) {
  std::map<std::string, std::string> files;
  // Keyed by full path, so an added, removed or changed file makes two snapshots unequal.
  for (const auto& entry : fs::recursive_directory_iterator(ship.dir.Path())) {
    if (entry.is_regular_file())
      files[entry.path().string()] = test::ReadFileBytes(entry.path().string());
  }
  return files;
}

// A cruise of two casts, each backed up by the automatic run with the real 7za.
void BackUpTwoCasts(Ship& ship) {
  PutCast(ship.dir, "d/1711SR", "1711001");
  PutCast(ship.dir, "d/1711SR", "1711002");
  // One start backs up both: the second cast is caught up.
  ship.Settings("001", "AUTO");
  Program run(ship.host);
  run.Load();
  // Both casts must be backed up before any test spoils one, or a gap would come from the backup
  // and not from the damage.
  ASSERT_TRUE(run.PostIt().Complete);
  ASSERT_EQ(run.PostIt().Casts.size(), 2u);
  // The backup's own messages are cleared, so that a later look at the dialogs sees only what the
  // check said.
  ship.dialogs.messages.clear();
}

void ChangeAByte(Ship& ship, const std::string& file) {
  std::string bytes = ship.dir.Read(file);
  // Flipping one bit of the middle byte keeps the length, so only a comparison of contents finds
  // the change.
  bytes[bytes.size() / 2] ^= 0x20;
  ship.dir.Write(file, bytes);
}

TEST(CheckCruise, ACompleteCruiseIsCompleteAndNothingIsWritten) {
  Ship ship;
  BackUpTwoCasts(ship);
  const auto before = Snapshot(ship);

  const CruiseCheckReport report = CheckCruiseBackups(ship.host, kSettings, 2);

  ASSERT_EQ(report.rows.size(), 2u);
  for (const auto& row : report.rows) {
    for (int column = 0; column < kCheckColumnCount; ++column)
      EXPECT_EQ(row.cells[column].state, CheckState::Ok)
          << row.baseName << " " << kCheckColumnTitles[column] << ": " << row.cells[column].detail;
  }
  EXPECT_TRUE(report.Complete());
  EXPECT_EQ(report.Summary(), "2 of 2 casts complete");
  EXPECT_EQ(report.rows[0].cells[kCheckLocalZip].detail,
            "C:\\TEMP\\1711001.zip: 7 files as the sources");
  // Checking a complete cruise changes no file.
  EXPECT_EQ(Snapshot(ship), before);
  EXPECT_TRUE(ship.dialogs.messages.empty());
}

// A complete cruise is complete however often it is checked, its archives several at once: a
// check that could not start one archiver would report a gap that is not there. Each run's
// cells say what was found, so that a false gap names itself.
TEST(CheckCruise, AGapIsNeverReportedWhereThereIsNone) {
  Ship ship;
  BackUpTwoCasts(ship);
  // Eight runs, each with 4 in place of 2 as its last argument, so that a gap that shows only now
  // and then has chances to appear.
  for (int run = 0; run < 8; ++run) {
    const CruiseCheckReport report = CheckCruiseBackups(ship.host, kSettings, 4);
    std::string found;
    // Every cell that is not Ok is listed with its detail, so a failing run names the false gap.
    for (const auto& row : report.rows) {
      for (int column = 0; column < kCheckColumnCount; ++column) {
        if (row.cells[column].state != CheckState::Ok)
          found += "; " + row.baseName + " " + kCheckColumnTitles[column] + ": " +
                   row.cells[column].detail;
      }
    }
    ASSERT_TRUE(report.Complete()) << "run " << run << ": " << report.Summary() << found;
  }
}

// The cruise after one thing went wrong: the table and the summary say exactly which.
TEST(CheckCruise, EachDamageIsNamedInItsCell) {
  // Only row 1, cast 1711002, is spoiled: its one named column must reach the state given, row 0
  // must stay complete and the summary must match word for word.
  struct Case {
    const char* name;
    std::function<void(Ship&)> spoil;
    int column;
    CheckState state;
    std::string summary;
  };
  for (const Case& c : {
           Case{"local zip truncated",
                [](Ship& ship) {
                  const std::string zip = ship.dir.Read("c/TEMP/1711002.zip");
                  ship.dir.Write("c/TEMP/1711002.zip", zip.substr(0, zip.size() / 2));
                },
                kCheckLocalZip, CheckState::Differs,
                "1 of 2 casts complete; 1711002: local zip damaged"},
           Case{"a byte of a CTD copy changed",
                [](Ship& ship) { ChangeAByte(ship, kCtd + "1711002.hex"); }, kCheckCtdCopies,
                CheckState::Differs, "1 of 2 casts complete; 1711002: CTD copy of .hex differs"},
           Case{"a manifest digest edited",
                [](Ship& ship) {
                  std::string text = ship.dir.Read(kCtd + "1711002.sha256");
                  // Swapping '0' and '1' in the first digit changes it whatever it was.
                  text[0] = text[0] == '0' ? '1' : '0';
                  ship.dir.Write(kCtd + "1711002.sha256", text);
                },
                kCheckManifest, CheckState::Differs,
                "1 of 2 casts complete; 1711002: manifest differs (its digest of 1711002.hex "
                "matches neither the copy nor the source)"},
           Case{"a malformed manifest line naming a missing file",
                [](Ship& ship) {
                  ship.dir.Write(kCtd + "1711002.sha256",
                                 ship.dir.Read(kCtd + "1711002.sha256") + "not a line\n" +
                                     std::string(64, 'a') + "  1711002.dat\n");
                },
                kCheckManifest, CheckState::Differs,
                "1 of 2 casts complete; 1711002: manifest differs (line 8 is not a SHA-256 "
                "digest and a file name)"},
           Case{"the flash drive archive deleted",
                [](Ship& ship) { fs::remove(ship.dir / "k/1711SR/1711002.zip"); }, kCheckFlashZip,
                CheckState::Missing, "1 of 2 casts complete; 1711002: flash drive zip missing"},
           Case{"a source file added after the backup",
                [](Ship& ship) { ship.dir.Write("d/1711SR/1711002.txt", "a note"); },
                kCheckCruiseZip, CheckState::Differs,
                "1 of 2 casts complete; 1711002: local zip lacks 1711002.txt, flash drive zip "
                "lacks 1711002.txt, cruise zip lacks 1711002.txt"},
           Case{"a source file changed after the backup",
                [](Ship& ship) { ChangeAByte(ship, "d/1711SR/1711002.bl"); }, kCheckCruiseZip,
                CheckState::Differs,
                "1 of 2 casts complete; 1711002: local zip holds another 1711002.bl, flash drive "
                "zip holds another 1711002.bl, cruise zip holds another 1711002.bl, CTD copy of "
                ".bl differs, MRK copy of .bl differs"},
       }) {
    Ship ship;
    BackUpTwoCasts(ship);
    c.spoil(ship);
    // Taken after the damage, so that only writes by the check itself can make the snapshots
    // differ.
    const auto before = Snapshot(ship);

    const CruiseCheckReport report = CheckCruiseBackups(ship.host, kSettings, 2);

    ASSERT_EQ(report.rows.size(), 2u) << c.name;
    EXPECT_TRUE(report.rows[0].Complete()) << c.name;
    EXPECT_EQ(report.rows[1].cells[c.column].state, c.state)
        << c.name << ": " << report.rows[1].cells[c.column].detail;
    EXPECT_FALSE(report.Complete()) << c.name;
    EXPECT_EQ(report.Summary(), c.summary) << c.name;
    EXPECT_EQ(Snapshot(ship), before) << c.name;
  }
}

TEST(CheckCruise, AMissingManifestIsWrittenOnlyWhenTheCopiesAreTheSources) {
  Ship ship;
  BackUpTwoCasts(ship);
  // Both manifests are removed, but only 1711002's CTD copy of .nav then differs from its source.
  fs::remove(ship.dir / (kCtd + "1711001.sha256"));
  fs::remove(ship.dir / (kCtd + "1711002.sha256"));
  ChangeAByte(ship, kCtd + "1711002.nav");

  const CruiseCheckReport report = CheckCruiseBackups(ship.host, kSettings, 2);

  // Only 1711001's manifest is written back, named by its path on the share.
  EXPECT_EQ(report.manifestsWritten,
            std::vector<std::string>{"Q:\\CODES\\2017\\1711\\CTD\\1711001.sha256"});
  EXPECT_EQ(report.rows[0].cells[kCheckManifest].state, CheckState::Ok);
  EXPECT_EQ(report.rows[1].cells[kCheckManifest].state, CheckState::Missing);
  // No manifest is made from a copy that differs, so 1711002's stays missing.
  EXPECT_FALSE(ship.dir.Exists(kCtd + "1711002.sha256"));
  // When the helper gives a result, status 0 means the written manifest checks out against the
  // copies.
  if (auto check = test::Sha256sumCheck(ship.dir / kCtd, "1711001.sha256")) {
    EXPECT_EQ(check->status, 0) << check->output;
  }
  EXPECT_EQ(report.Summary(),
            "1 of 2 casts complete; 1711002: CTD copy of .nav differs, manifest missing");
}

TEST(CheckCruise, ACruiseShareThatIsNotThereIsMissingInItsCells) {
  Ship ship;
  BackUpTwoCasts(ship);
  // Removing the whole share leaves the local zips on c in place, so only the share's columns go
  // missing.
  fs::remove_all(ship.dir / "q/CODES");

  const CruiseCheckReport report = CheckCruiseBackups(ship.host, kSettings, 2);

  ASSERT_EQ(report.rows.size(), 2u);
  for (const auto& row : report.rows) {
    EXPECT_EQ(row.cells[kCheckLocalZip].state, CheckState::Ok);
    for (int column :
         {kCheckCruiseZip, kCheckCtdCopies, kCheckMrkCopies, kCheckSampleLog, kCheckManifest})
      EXPECT_EQ(row.cells[column].state, CheckState::Missing) << kCheckColumnTitles[column];
  }
  EXPECT_EQ(report.Summary(),
            "0 of 2 casts complete; Cant Find Q:\\CODES\\2017\\1711\\; 1711001: cruise share "
            "missing, sample log missing; 1711002: cruise share missing, sample log missing");
  // The check does not recreate the share it could not find.
  EXPECT_FALSE(ship.dir.Exists("q/CODES"));
}

TEST(CheckCruise, NoDataDirectoryOrNoCastIsNeverComplete) {
  Ship ship;
  Settings settings = kSettings;
  // A data directory that does not exist, and then the real one with no cast in it: neither counts
  // as complete, though neither has a gap to report.
  settings.DataDir = "D:\\1711XX\\";
  const CruiseCheckReport missing = CheckCruiseBackups(ship.host, settings, 2);
  EXPECT_FALSE(missing.Complete());
  EXPECT_EQ(missing.Summary(), "0 of 0 casts complete; Data directory D:\\1711XX\\ not found");
  const CruiseCheckReport empty = CheckCruiseBackups(ship.host, kSettings, 2);
  EXPECT_FALSE(empty.Complete());
  EXPECT_EQ(empty.Summary(), "0 of 0 casts complete; no cast (.hex or .dat) in D:\\1711SR\\");
}

}  // namespace
}  // namespace tv
