// Real faults on real files: a network drive that is gone, a full disk, no archiver, a data
// directory of ten thousand casts, and files far larger or stranger than the deck unit writes.
// Each run must end in order with a clear message, and lose nothing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <random>

#include "app/pending_list.h"
#include "app/program.h"
#include "reliability/walk_support.h"
#include "support/ship.h"

namespace tv {
namespace {

using namespace std::chrono_literals;
using test::PutCast;
using test::SampleCast;
using test::Ship;
using Strings = std::vector<std::string>;

bool Contains(const Strings& texts, const std::string& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

bool AnyContains(const Strings& texts, const std::string& part) {
  for (const auto& text : texts)
    if (text.find(part) != std::string::npos) return true;
  return false;
}

// An automatic run of cast 001 with its whole file set, checked for what must hold whatever
// went wrong: the run ends with its notice, which says the backup is incomplete, the cast's
// files are as they were, every target that failed is on the pending list and the settings
// name the next cast, and no half-written file is left.
class RealFault : public ::testing::Test {
 protected:
  void SetUp() override {
    ship.Settings("001", "AUTO");
    PutCast(ship.dir, "d/1711SR", "1711001");
  }

  void RunAutomatically() {
    before = test::FilesBelow(ship.dir / "d");
    const auto start = std::chrono::steady_clock::now();
    program.Load();
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    texts = ship.dialogs.Texts();
  }

  // The notice's line for the target with this label, or empty.
  std::string TargetLineOf(const std::string& label) {
    for (const auto& target : AllTargets(program.PostIt()))
      if (target.label == label) return TargetLine(target);
    return "";
  }

  // complete: nothing of the backup failed (bad input that the program read its way through).
  void ExpectEndedInOrder(bool complete = false) {
    EXPECT_TRUE(program.PostIt().Visible) << test::Joined(texts);
    EXPECT_EQ(program.PostIt().Complete, complete);
    EXPECT_FALSE(program.Ended());
    auto after = test::FilesBelow(ship.dir / "d");
    after.erase("1711SR/1711001.prn");
    EXPECT_TRUE(after == before) << "the cast's own files changed";
    EXPECT_EQ(ship.SettingsLines()[2], "002");
    for (const auto& target : AllTargets(program.PostIt())) {
      if (target.ok || !IsRetryableTarget(target.label)) continue;
      const Strings pending = ship.PendingItems();
      EXPECT_NE(std::find(pending.begin(), pending.end(), "1711001 " + target.label), pending.end())
          << target.label;
    }
    if (complete) {
      EXPECT_EQ(ship.PendingItems(), Strings{});
    }
    EXPECT_EQ(test::PartialFilesBelow(ship.dir.Path()), Strings{});
    EXPECT_TRUE(ship.dialogs.Problems().empty()) << ship.dialogs.Problems()[0];
  }

  Ship ship;
  Program program{ship.host};
  std::map<std::string, std::string> before;
  Strings texts;
  double seconds = 0;
};

// The Q: drive's directory is not there at all (not even an empty mount point): nothing may be
// sent there, not even by the archiver, which would make the directories it lacks.
TEST_F(RealFault, NetworkDriveMissing) {
  std::filesystem::remove_all(ship.dir / "q");

  RunAutomatically();

  EXPECT_TRUE(Contains(texts,
                       "Cant Find Q:\\CODES\\2017\\1711\\, cast files not copied to "
                       "Q:\\CODES\\2017\\1711\\MRK\\"))
      << test::Joined(texts);
  EXPECT_TRUE(Contains(texts,
                       "Cant Find Q:\\CODES\\2017\\1711\\, cast not zipped or copied to "
                       "Q:\\CODES\\2017\\1711\\CTD\\"));
  EXPECT_TRUE(AnyContains(texts, "Q:\\CODES\\2017\\1711\\LOGS\\"));
  EXPECT_FALSE(std::filesystem::exists(ship.dir / "q"));
  EXPECT_EQ(test::ListArchive(ship.dir / "c/TEMP/1711001.zip").exitCode, 0);
  EXPECT_EQ(test::ListArchive(ship.dir / "k/1711SR/1711001.zip").exitCode, 0);
  ExpectEndedInOrder();
}

// A file stands where the cruise CTD directory is to be made: the copies fail, and their line in
// the notice says in the system's own words why the directory is not there.
TEST_F(RealFault, CtdDirectoryThatCannotBeMade) {
  ship.dir.Write("q/CODES/2017/1711/CTD", "a file, not a directory");

  RunAutomatically();

  const std::string line = TargetLineOf("Cruise CTD\\ copies");
  EXPECT_NE(line.find("FAILED"), std::string::npos) << line;
  // The host's own words after it: strerror's on POSIX, FormatMessage's on Windows.
  const std::string made = "(cannot make Q:\\CODES\\2017\\1711\\CTD\\: ";
  const std::size_t at = line.find(made);
  ASSERT_NE(at, std::string::npos) << line;
  const std::size_t end = line.find(')', at);
  ASSERT_NE(end, std::string::npos) << line;
  EXPECT_GT(end, at + made.size()) << line;
#ifndef _WIN32
  EXPECT_EQ(line.substr(at + made.size(), end - at - made.size()), std::strerror(EEXIST)) << line;
#endif
  EXPECT_EQ(ship.dir.Read("q/CODES/2017/1711/CTD"), "a file, not a directory");
  ExpectEndedInOrder();
}

// Every file the run writes into the cruise directory lands on a full disk: the names it writes
// before moving them into place lead to /dev/full, where every write fails with "no space".
TEST_F(RealFault, CruiseDirectoryOnAFullDisk) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full on this host";
  const std::string cruise = ship.dir / "q/CODES/2017/1711";
  std::filesystem::create_directories(cruise + "/CTD");
  const std::string oldLog = "an earlier log of this cast\r\n";
  ship.dir.Write("q/CODES/2017/1711/LOGS/1711001.Log", oldLog);
  ship.dialogs.Then(Answer::Yes);  // overwrite the earlier log
  for (const char* folder : {"MRK", "CTD"})
    for (const char* extension : {".mrk", ".bl", ".hdr", ".nav", ".xmlcon", ".hex", ".prn"})
      std::filesystem::create_symlink("/dev/full",
                                      cruise + "/" + folder + "/~1711001" + extension + ".tvpart");
  std::filesystem::create_symlink("/dev/full", cruise + "/LOGS/~1711001.Log.tvpart");

  RunAutomatically();

  // Each copy into MRK\ and CTD\ fails on its own and is named; the print file is still
  // written.
  for (const char* extension : {".mrk", ".bl", ".hdr", ".nav", ".xmlcon", ".hex"}) {
    EXPECT_TRUE(Contains(texts, std::string("Cant copy D:\\1711SR\\1711001") + extension +
                                    " to Q:\\CODES\\2017\\1711\\MRK\\1711001" + extension))
        << extension << ": " << test::Joined(texts);
  }
  EXPECT_NE(TargetLineOf("Cruise MRK\\ copies").find("FAILED"), std::string::npos);
  EXPECT_NE(TargetLineOf("Cruise CTD\\ copies").find("FAILED"), std::string::npos);
  // The notice's lines say why, in the host's words; the message boxes keep theirs.
  const std::string noSpace = std::string("(") + std::strerror(ENOSPC) + ")";
  for (const char* label : {"Sample log", "Cruise MRK\\ copies", "Cruise CTD\\ copies"}) {
    const std::string line = TargetLineOf(label);
    EXPECT_NE(line.find("FAILED"), std::string::npos) << line;
    EXPECT_NE(line.find(noSpace), std::string::npos) << line;
  }
  EXPECT_TRUE(ship.dir.Exists("d/1711SR/1711001.prn"));
  for (const char* extension : {".hex", ".nav", ".bl", ".xmlcon", ".hdr", ".mrk"}) {
    EXPECT_TRUE(Contains(texts, std::string("Cant copy D:\\1711SR\\1711001") + extension +
                                    " to Q:\\CODES\\2017\\1711\\CTD\\1711001" + extension))
        << extension;
  }
  EXPECT_TRUE(
      Contains(texts, "Unable to write sample log Q:\\CODES\\2017\\1711\\LOGS\\1711001.Log"))
      << test::Joined(texts);
  EXPECT_EQ(ship.dir.Read("q/CODES/2017/1711/LOGS/1711001.Log"), oldLog);
  // Nothing half-copied stands under a cast file's name.
  for (const char* folder : {"MRK", "CTD"}) {
    for (const auto& name : ship.Files(std::string("q/CODES/2017/1711/") + folder)) {
      if (name == "readme.txt" || name == "1711001.zip") continue;
      EXPECT_EQ(ship.dir.Read(std::string("q/CODES/2017/1711/") + folder + "/" + name),
                ship.dir.Read("d/1711SR/" + name))
          << folder << "/" << name;
    }
  }
  // The failed writes took their /dev/full links with them; only the archive is there.
  ExpectEndedInOrder();
}

// The flash drive is full when the cast's archive is copied to it: that target alone fails,
// named with the host's reason, and goes on the pending list; the other targets get the
// verified archive, the cruise one by copy.
TEST_F(RealFault, FlashDriveFullWhenTheArchiveIsCopied) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full on this host";
  std::filesystem::create_symlink("/dev/full", ship.dir / "k/1711SR/~1711001.zip.tvpart");

  RunAutomatically();

  const std::string flash = TargetLineOf("Flash drive zip");
  EXPECT_NE(flash.find("FAILED: Cant copy C:\\TEMP\\1711001.zip to "
                       "K:\\1711SR\\~1711001.zip.tvpart"),
            std::string::npos)
      << flash;
  EXPECT_NE(flash.find(std::string("(") + std::strerror(ENOSPC) + ")"), std::string::npos) << flash;
  EXPECT_FALSE(ship.dir.Exists("k/1711SR/1711001.zip"));
  EXPECT_NE(TargetLineOf("Local zip").find("verified (7 files)"), std::string::npos);
  EXPECT_NE(TargetLineOf("Cruise zip").find("verified (7 files), copied from the verified archive"),
            std::string::npos)
      << TargetLineOf("Cruise zip");
  EXPECT_EQ(ship.dir.Read("q/CODES/2017/1711/CTD/1711001.zip"),
            ship.dir.Read("c/TEMP/1711001.zip"));
  EXPECT_EQ(ship.PendingItems(), Strings{"1711001 Flash drive zip"});
  ExpectEndedInOrder();
}

// The settings file is written on a full disk: the old one stays, and the failure is reported.
TEST_F(RealFault, SettingsOnAFullDisk) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full on this host";
  std::filesystem::create_symlink("/dev/full", ship.dir / "c/tidevault/~tidevault.cfg.tvpart");
  const std::string old = ship.dir.Read("c/tidevault/tidevault.cfg");

  RunAutomatically();

  EXPECT_TRUE(Contains(texts, "There is a proble writing to c:\\tidevault\\tidevault.cfg"));
  EXPECT_EQ(ship.dir.Read("c/tidevault/tidevault.cfg"), old);
  // Backed up, but the next start would not know: said, and the cast is done again then.
  EXPECT_TRUE(program.PostIt().Visible);
  EXPECT_FALSE(program.PostIt().Complete);
  const std::string line = TargetLineOf("Settings");
  EXPECT_NE(line.find("FAILED"), std::string::npos) << line;
  EXPECT_NE(line.find(std::string("(") + std::strerror(ENOSPC) + ")"), std::string::npos) << line;
  EXPECT_EQ(test::PartialFilesBelow(ship.dir.Path()), Strings{});
}

// Neither C:\tidevault\7za.exe nor 7za on the PATH.
TEST_F(RealFault, ArchiverMissing) {
  const char* path = std::getenv("PATH");
  const std::string saved = path ? path : "";
  test::SetEnvironment("PATH", ship.dir / "no-programs-here");

  RunAutomatically();
  test::SetEnvironment("PATH", saved);

  for (const char* label : {"Local zip", "Flash drive zip", "Cruise zip"})
    EXPECT_NE(TargetLineOf(label).find("FAILED: Cant start C:\\tidevault\\7za.exe to write "),
              std::string::npos)
        << label << ": " << TargetLineOf(label);
  EXPECT_FALSE(ship.dir.Exists("c/TEMP/1711001.zip"));
  // The copies and the sample log do not depend on the archiver.
  EXPECT_EQ(ship.dir.Read("q/CODES/2017/1711/CTD/1711001.hex"),
            ship.dir.Read("d/1711SR/1711001.hex"));
  EXPECT_TRUE(ship.dir.Exists("q/CODES/2017/1711/LOGS/1711001.Log"));
  ExpectEndedInOrder();
}

// A header of 100,000 lines: start-up and the sample log read only the lines they keep, the
// print file and the copies take it whole.
TEST_F(RealFault, HeaderOfAHundredThousandLines) {
  std::string header = ship.dir.Read("d/1711SR/1711001.hdr");
  for (int line = 0; header.size() < 4'000'000 && line < 100'000; ++line)
    header += "* filler line " + std::to_string(line) + " of a header gone on too long\r\n";
  ship.dir.Write("d/1711SR/1711001.hdr", header);

  RunAutomatically();

  // How long it took is printed, not judged: on a loaded machine it only takes longer. The
  // benchmarks (bench/) measure it.
  std::printf("header of 100,000 lines: %.1f s\n", seconds);
  EXPECT_EQ(ship.dir.Read("q/CODES/2017/1711/CTD/1711001.hdr"), header);
  EXPECT_EQ(ship.dir.Read("q/CODES/2017/1711/MRK/1711001.hdr"), header);
  const std::string print = ship.dir.Read("d/1711SR/1711001.prn");
  EXPECT_EQ(print.compare(0, header.size(), header), 0);
  EXPECT_TRUE(ship.dir.Exists("q/CODES/2017/1711/LOGS/1711001.Log"));
  ExpectEndedInOrder(true);
}

// Megabytes of bytes that mean nothing, deterministic so that a failure can be repeated.
std::string Garbage(size_t size, unsigned seed, bool lines) {
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(random() & 0xFF);
  if (lines)  // text-like: printable bytes in lines of up to 200
    for (size_t i = 0; i < size; ++i)
      bytes[i] = (random() % 120 == 0) ? '\n' : static_cast<char>(' ' + bytes[i] % 95);
  return bytes;
}

// Mark lines cut and repeated, as a marker file damaged by a bad copy may hold them.
std::string DamagedMarkLines(size_t size) {
  std::string bytes = "marks\r\n     t090C\r\n";
  for (int line = 0; bytes.size() < size; ++line)
    bytes += "* mark number " + std::string(line % 3 ? "3" : "?") + std::to_string(line % 100) +
             ", scan\r\n  8.5\r\n";
  return bytes;
}

TEST_F(RealFault, MarkerFileOfMegabytesOfGarbage) {
  const std::pair<const char*, std::string> inputs[] = {
      {"raw bytes", Garbage(4 << 20, 11, false)},
      {"text lines", Garbage(4 << 20, 11, true)},
      {"damaged mark lines", DamagedMarkLines(4 << 20)}};
  for (const auto& [kind, bytes] : inputs) {
    SCOPED_TRACE(kind);
    Ship local;
    local.Settings("001", "AUTO");
    PutCast(local.dir, "d/1711SR", "1711001");
    local.dir.Write("d/1711SR/1711001.mrk", bytes);
    const auto before = test::FilesBelow(local.dir / "d");
    Program run(local.host);

    run.Load();

    EXPECT_TRUE(run.PostIt().Visible);
    EXPECT_LT(local.dialogs.messages.size(), 100u);
    auto after = test::FilesBelow(local.dir / "d");
    after.erase("1711SR/1711001.prn");
    EXPECT_TRUE(after == before);
    EXPECT_EQ(local.SettingsLines()[2], "002");
    // The log holds at most the event row, the header row and 24 sample rows.
    const std::string log = local.dir.Read("q/CODES/2017/1711/LOGS/1711001.Log");
    EXPECT_LE(std::count(log.begin(), log.end(), '\n'), 26);
  }
}

TEST_F(RealFault, BottleSummaryOfMegabytesOfGarbage) {
  for (bool lines : {false, true}) {
    SCOPED_TRACE(lines ? "text lines" : "raw bytes");
    Ship local;
    local.Settings("002", "AUTO");
    PutCast(local.dir, "d/1711SR", "1711002", SampleCast("1711002"),
            {".hex", ".hdr", ".bl", ".nav", ".xmlcon"});
    local.dir.Write("d/1711SR/1711002.btl", Garbage(4 << 20, 23, lines));
    const auto before = test::FilesBelow(local.dir / "d");
    Program run(local.host);

    run.Load();

    EXPECT_TRUE(run.PostIt().Visible);
    EXPECT_GE(local.dialogs.messages.size(), 1u);
    EXPECT_LT(local.dialogs.messages.size(), 5u) << test::Joined(local.dialogs.Texts());
    EXPECT_TRUE(AnyContains(local.dialogs.Texts(), "1711002.btl") ||
                AnyContains(local.dialogs.Texts(), "1711002.BTL"))
        << test::Joined(local.dialogs.Texts());
    auto after = test::FilesBelow(local.dir / "d");
    after.erase("1711SR/1711002.prn");
    EXPECT_TRUE(after == before);
    EXPECT_EQ(test::PartialFilesBelow(local.dir.Path()), Strings{});
  }
}

// Ten thousand casts in the data directory, backed up by the batch with both archive boxes
// clear: what is left is the batch's own work per cast, which must not grow with the number of
// casts in the directory.
TEST(RealFaultBatch, TenThousandCasts) {
  Ship ship;
  ship.Settings("001", "MANUAL");
  const int casts = 10'000;
  for (int cast = 1; cast <= casts; ++cast) {
    std::string number = std::to_string(cast);
    if (number.size() < 3) number.insert(0, 3 - number.size(), '0');
    ship.dir.Write("d/1711SR/1711" + number + ".hex", "raw\r\n");
  }
  Program program(ship.host);
  program.Load();
  program.Backup().Check1 = {0, 0, 1};
  ship.dialogs.Then(Answer::No);  // the cast after the last is missing: stop there

  const auto start = std::chrono::steady_clock::now();
  program.Command1_Click(command1::kBatchBackup);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // What the batch did, from the file system's own record of its operations: a fixed number
  // per cast (one look-up of each cast's data file), whatever the directory holds. The time is
  // printed, not judged (a loaded machine only takes longer; bench/ measures it).
  std::map<std::string, int> kinds;
  for (const auto& operation : ship.faults.Operations())
    ++kinds[operation.substr(0, operation.find(' '))];
  std::string counted;
  for (const auto& [kind, count] : kinds) counted += " " + kind + " " + std::to_string(count);
  std::printf("batch of %d casts: %.1f s; operations:%s\n", casts, seconds, counted.c_str());
  EXPECT_LE(ship.faults.Count(), 4 * (casts + 1)) << counted;
  EXPECT_LE(kinds["query"], casts + 100) << counted;
  EXPECT_EQ(program.Backup().Status,
            "Batch Backup: 10000 casts archived, stopped at cast 171110001");
  EXPECT_EQ(ship.SettingsLines()[2], "10001");
  EXPECT_TRUE(ship.dialogs.Problems().empty());
}

}  // namespace
}  // namespace tv
