#include "castfiles/verified_archive.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <thread>

#include "cast_deck.h"
#include "castfiles/archiver.h"
#include "support/archive_listing.h"

namespace tv {
namespace {

using test::CastDeck;
using test::ListArchive;
using Strings = std::vector<std::string>;

const Strings kCast = {"1711001.bl", "1711001.hdr", "1711001.hex", "1711001.nav"};

// How often the archive entered the stage, from its own record.
std::size_t Entered(const VerifiedArchive& job, VerifiedArchive::Stage stage) {
  const auto& stages = job.StagesEntered();
  return static_cast<std::size_t>(std::count(stages.begin(), stages.end(), stage));
}

// The 7za commands it started ("t", "a", "l"), from its own record.
Strings Commands(const VerifiedArchive& job) {
  Strings commands;
  for (const auto& arguments : job.CommandsStarted()) commands.push_back(arguments.at(0));
  return commands;
}

// A cast in D:\1711SR\ and one verified archive of it, run to its end.
struct ArchiveDeck {
  CastDeck deck;

  ArchiveDeck() {
    deck.PutCast("d/1711SR", "1711001", {".hex", ".hdr", ".bl", ".nav"});
    deck.dir.Write("c/TEMP/readme.txt", "keeps the directory\r\n");
  }

  std::unique_ptr<VerifiedArchive> Start(const std::string& archive = "C:\\TEMP\\1711001.zip",
                                         const std::string& pattern = "D:\\1711SR\\1711001.*",
                                         std::shared_ptr<CastSources> sources = nullptr) {
    if (!sources) sources = Sources(pattern);
    auto job = std::make_unique<VerifiedArchive>(
        deck.host, ArchiveRequestFor("Local zip", kNormalBackupArchiver, archive, sources));
    job->Start();
    return job;
  }

  std::shared_ptr<CastSources> Sources(const std::string& pattern = "D:\\1711SR\\1711001.*") {
    return std::make_shared<CastSources>(CastSources::Match(deck.files, {pattern}));
  }

  // Runs the archive to its end. What it went through is in its own record (StagesEntered,
  // CommandsStarted), not in what a poll happened to see.
  std::unique_ptr<VerifiedArchive> Run(const std::string& archive = "C:\\TEMP\\1711001.zip",
                                       const std::string& pattern = "D:\\1711SR\\1711001.*",
                                       std::shared_ptr<CastSources> sources = nullptr) {
    auto job = Start(archive, pattern, std::move(sources));
    // A bound only against a hang: a slow machine merely takes longer.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::minutes(10);
    while (!job->Poll() && std::chrono::steady_clock::now() < limit)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_TRUE(job->Ended());
    return job;
  }

  Strings TempFiles() const {
    Strings names;
    for (const auto& entry : std::filesystem::directory_iterator(deck.dir / "c/TEMP"))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST(VerifiedArchive, WritesChecksAndNamesTheArchive) {
  ArchiveDeck run;
  const auto job = run.Run();

  EXPECT_TRUE(job->Verified()) << job->Failure();
  EXPECT_EQ(job->StateText(), "verified (4 files)");
  const auto listing = ListArchive(run.deck.dir / "c/TEMP/1711001.zip");
  EXPECT_EQ(listing.type, "zip");
  EXPECT_EQ(listing.names, kCast);
  EXPECT_EQ(run.TempFiles(), (Strings{"1711001.zip", "readme.txt"}));
}

// Named without an extension, the archive is 7za's own format, under the name 7za gives it.
TEST(VerifiedArchive, AnArchiveNamedWithoutExtensionIsA7z) {
  ArchiveDeck run;
  run.deck.PutCast("d/1711SR", "1711001b", {".hex"});
  const auto job = run.Run("C:\\TEMP\\1711001", "D:\\1711SR\\1711001*.*");

  EXPECT_TRUE(job->Verified()) << job->Failure();
  EXPECT_EQ(job->Request().archive, "C:\\TEMP\\1711001.7z");
  const auto listing = ListArchive(run.deck.dir / "c/TEMP/1711001.7z");
  EXPECT_EQ(listing.type, "7z");
  EXPECT_EQ(listing.names.size(), 5u);
}

// 7za's "a" adds to an earlier archive, as it always did: what was in it stays.
TEST(VerifiedArchive, AddsToAnEarlierArchive) {
  ArchiveDeck run;
  run.deck.dir.Write("d/other/notes.txt", "an earlier file\r\n");
  ASSERT_TRUE(run.Run("C:\\TEMP\\1711001.zip", "D:\\other\\notes.*")->Verified());

  const auto job = run.Run();

  EXPECT_TRUE(job->Verified()) << job->Failure();
  Strings expected = kCast;
  expected.push_back("notes.txt");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(ListArchive(run.deck.dir / "c/TEMP/1711001.zip").names, expected);
  EXPECT_TRUE(job->MovedAside().empty());
}

// An earlier archive cut short (a power loss while 7za wrote it) is moved aside, never deleted,
// and a fresh archive takes its name; a second one finds the first name taken.
TEST(VerifiedArchive, MovesADamagedEarlierArchiveAside) {
  ArchiveDeck run;
  const std::string damaged = "PK\x03\x04 cut short";
  for (const char* aside : {"1711001.zip.damaged", "1711001.zip.damaged2"}) {
    run.deck.dir.Write("c/TEMP/1711001.zip", damaged);

    const auto job = run.Run();

    EXPECT_TRUE(job->Verified()) << job->Failure();
    EXPECT_EQ(job->MovedAside(), std::string("C:\\TEMP\\") + aside);
    EXPECT_EQ(run.deck.dir.Read(std::string("c/TEMP/") + aside), damaged);
    EXPECT_EQ(ListArchive(run.deck.dir / "c/TEMP/1711001.zip").names, kCast);
  }
}

// Whatever fails, the earlier archive stays exactly as it was, no temporary file is left, and
// the failure says why (7za's own words where it has some).
TEST(VerifiedArchive, AFailureLeavesTheEarlierArchiveAsItWas) {
  struct Case {
    const char* name;
    std::function<void(ArchiveDeck&)> arrange;
    std::string archive;
    std::string failure;  // the start of the failure text
  };
  std::vector<Case> cases = {
      {"a folder has the archive's name",
       [](ArchiveDeck& run) { run.deck.dir.MakeDir("c/TEMP/1711002.zip"); },
       "C:\\TEMP\\1711002.zip", "a folder has the archive's name"},
      {"no file of the cast",
       [](ArchiveDeck& run) {
         std::filesystem::remove_all(run.deck.dir / "d/1711SR");
         run.deck.dir.MakeDir("d/1711SR");
       },
       "C:\\TEMP\\1711001.zip", "no file matches D:\\1711SR\\1711001.*"},
  };
#ifndef _WIN32  // names that differ by case alone: only where the file system keeps them apart
  cases.push_back(Case{
      "two files whose names differ only in case",
      [](ArchiveDeck& run) { run.deck.dir.Write("d/1711SR/1711001.HEX", "the same name to 7za"); },
      "C:\\TEMP\\1711001.zip",
      "7za could not write it (exit code 2): ERROR: Duplicate filename on disk:"});
#endif
  for (const auto& c : cases) {
    ArchiveDeck run;
    const std::string earlier = "d/other/earlier.txt";
    run.deck.dir.Write(earlier, "in the earlier archive\r\n");
    ASSERT_TRUE(run.Run("C:\\TEMP\\1711001.zip", "D:\\other\\earlier.*")->Verified());
    const std::string before = run.deck.dir.Read("c/TEMP/1711001.zip");
    c.arrange(run);

    const auto job = run.Run(c.archive);

    EXPECT_FALSE(job->Verified()) << c.name;
    EXPECT_EQ(job->Failure().rfind(c.failure, 0), 0u) << c.name << ": " << job->Failure();
    EXPECT_EQ(run.deck.dir.Read("c/TEMP/1711001.zip"), before) << c.name;
    for (const auto& name : run.TempFiles()) EXPECT_NE(name.front(), '~') << c.name << ": " << name;
  }
}

// The cast's archives on the other drives are written the same, byte for byte, as the first:
// that one is tested and listed, the others are verified by being the same. An archive that is
// not the same is tested and checked in full, and can fail.
TEST(VerifiedArchive, AnArchiveTheSameAsOneVerifiedIsNotTestedAgain) {
  using Stage = VerifiedArchive::Stage;
  const std::string flash = "K:\\1711SR\\1711001.zip";
  struct Case {
    const char* name;
    std::function<void(ArchiveDeck&)> between;  // after the first archive, before the second
    bool same;
    bool verified;
  } cases[] = {
      {"the same files on another drive", [](ArchiveDeck&) {}, true, true},
      {"an earlier archive on the flash drive",
       [](ArchiveDeck& run) {
         run.deck.dir.Write("d/other/notes.txt", "an earlier file\r\n");
         ASSERT_TRUE(run.Run("K:\\1711SR\\1711001.zip", "D:\\other\\notes.*")->Verified());
       },
       false, true},
      {"a file of the cast changed after the first archive",
       [](ArchiveDeck& run) { run.deck.dir.Write("d/1711SR/1711001.nav", "changed\r\n"); }, false,
       false},
  };
  for (const Case& c : cases) {
    ArchiveDeck run;
    run.deck.dir.Write("k/1711SR/readme.txt", "keeps the directory\r\n");
    const auto sources = run.Sources();
    const auto first = run.Run("C:\\TEMP\\1711001.zip", "D:\\1711SR\\1711001.*", sources);
    ASSERT_TRUE(first->Verified()) << c.name;
    c.between(run);

    const auto job = run.Run(flash, "D:\\1711SR\\1711001.*", sources);

    EXPECT_EQ(Entered(*first, Stage::Listing), 1u) << c.name;
    EXPECT_EQ(Commands(*first), (Strings{"a", "t", "l"})) << c.name;
    EXPECT_EQ(job->Verified(), c.verified) << c.name << ": " << job->Failure();
    // 7-Zip on Windows records each file's last access in a zip, which reading it for the first
    // archive changes: there, the same files can give another archive, which is then tested.
    const bool identical =
        run.deck.dir.Exists("k/1711SR/1711001.zip") &&
        run.deck.dir.Read("k/1711SR/1711001.zip") == run.deck.dir.Read("c/TEMP/1711001.zip");
#ifndef _WIN32
    EXPECT_EQ(identical, c.same) << c.name;
#endif
    EXPECT_EQ(Entered(*job, Stage::Listing) + Entered(*job, Stage::Testing) == 0, identical)
        << c.name;
    // An earlier archive on the flash drive is tested before it is added to.
    const bool earlier = std::string(c.name) == "an earlier archive on the flash drive";
    Strings commands = earlier ? Strings{"t", "a"} : Strings{"a"};
    if (!identical) commands.insert(commands.end(), {"t", "l"});
    EXPECT_EQ(Commands(*job), commands) << c.name;
    if (c.verified) {
      EXPECT_EQ(job->StateText(), "verified (4 files)") << c.name;
    }
  }
}

// Archives of the cast written at once, as an automatic run writes them: one is tested and
// listed, the others wait for that check and are verified by being the same.
TEST(VerifiedArchive, ArchivesWrittenTogetherAreCheckedOnce) {
  using Stage = VerifiedArchive::Stage;
  ArchiveDeck run;
  run.deck.dir.Write("k/1711SR/readme.txt", "keeps the directory\r\n");
  run.deck.dir.Write("q/CTD/readme.txt", "keeps the directory\r\n");
  const auto sources = run.Sources();
  const Strings archives = {"C:\\TEMP\\1711001.zip", "K:\\1711SR\\1711001.zip",
                            "Q:\\CTD\\1711001.zip"};
  const Strings files = {"c/TEMP/1711001.zip", "k/1711SR/1711001.zip", "q/CTD/1711001.zip"};
  std::vector<std::unique_ptr<VerifiedArchive>> jobs;
  for (const auto& archive : archives)
    jobs.push_back(run.Start(archive, "D:\\1711SR\\1711001.*", sources));
  // A bound only against a hang: a slow machine merely takes longer.
  const auto limit = std::chrono::steady_clock::now() + std::chrono::minutes(10);
  for (bool ended = false; !ended && std::chrono::steady_clock::now() < limit;) {
    ended = true;
    for (auto& job : jobs) ended = job->Poll() && ended;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }

  int checked = 0;
  std::set<std::string> contents;  // one check for each different archive
  for (std::size_t i = 0; i < jobs.size(); ++i) {
    EXPECT_TRUE(jobs[i]->Verified()) << i << ": " << jobs[i]->Failure();
    checked += Entered(*jobs[i], Stage::Listing) != 0;
    // Each archive's commands, from its record: written, and tested and listed only if checked.
    const Strings commands = Commands(*jobs[i]);
    EXPECT_TRUE(commands == (Strings{"a"}) || commands == (Strings{"a", "t", "l"}))
        << i << ": " << ::testing::PrintToString(commands);
    EXPECT_EQ(commands.size() == 3, Entered(*jobs[i], Stage::Listing) == 1) << i;
    contents.insert(run.deck.dir.Read(files[i]));
  }
#ifndef _WIN32  // where 7-Zip writes the same files the same way
  EXPECT_EQ(contents.size(), 1u);
#endif
  EXPECT_EQ(checked, static_cast<int>(contents.size()));
  EXPECT_TRUE(sources->archivesInCheck.empty());
  for (const auto& file : files) EXPECT_EQ(ListArchive(run.deck.dir / file).names, kCast) << file;
}

TEST(VerifiedArchive, SaysWhenTheArchiverCannotBeStarted) {
  ArchiveDeck run;
  const char* path = std::getenv("PATH");
  const std::string saved = path ? path : "";
  test::SetEnvironment("PATH", run.deck.dir.MakeDir("no-programs"));
  const auto job = run.Run();
  test::SetEnvironment("PATH", saved);

  EXPECT_FALSE(job->Verified());
  EXPECT_EQ(job->Failure(), "Cant start C:\\tidevault\\7za.exe to write C:\\TEMP\\1711001.zip");
  EXPECT_FALSE(run.deck.dir.Exists("c/TEMP/1711001.zip"));
}

// The operator gives up waiting: the archiver is stopped, its temporary file goes, the earlier
// archive stays.
TEST(VerifiedArchive, AbandonedBeforeItIsVerified) {
  ArchiveDeck run;
  ASSERT_TRUE(run.Run()->Verified());
  const std::string before = run.deck.dir.Read("c/TEMP/1711001.zip");

  const auto job = run.Start();
  job->Abandon();

  EXPECT_FALSE(job->Verified());
  EXPECT_EQ(job->Failure(), "abandoned before it was verified");
  EXPECT_EQ(run.deck.dir.Read("c/TEMP/1711001.zip"), before);
  EXPECT_EQ(run.TempFiles(), (Strings{"1711001.zip", "readme.txt"}));
}

// A temporary file left by a run that was cut short is this program's own: it is replaced,
// never taken into the archive.
TEST(VerifiedArchive, ReplacesATemporaryFileLeftByARunCutShort) {
  ArchiveDeck run;
  run.deck.dir.Write("c/TEMP/~1711001.zip.tvpart", "half an archive");

  const auto job = run.Run();

  EXPECT_TRUE(job->Verified()) << job->Failure();
  EXPECT_EQ(run.TempFiles(), (Strings{"1711001.zip", "readme.txt"}));
}

}  // namespace
}  // namespace tv
