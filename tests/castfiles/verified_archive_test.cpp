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
#include "platform/partial_name.h"
#include "support/archive_listing.h"

namespace tv {
namespace {

using test::CastDeck;
using test::DeckFixtures;
using test::ListArchive;
using test::PutCast;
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
    PutCast(deck.dir, "d/1711SR", "1711001", DeckFixtures(), {".hex", ".hdr", ".bl", ".nav"});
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
  PutCast(run.deck.dir, "d/1711SR", "1711001b", DeckFixtures(), {".hex"});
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

// Runs archives started together to their ends, as a backup's wait polls them.
void RunTogether(std::vector<std::unique_ptr<VerifiedArchive>>& jobs) {
  // A bound only against a hang: a slow machine merely takes longer.
  const auto limit = std::chrono::steady_clock::now() + std::chrono::minutes(10);
  for (bool ended = false; !ended && std::chrono::steady_clock::now() < limit;) {
    ended = true;
    for (auto& job : jobs) ended = job->Poll() && ended;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

const Strings kThreeArchives = {"C:\\TEMP\\1711001.zip", "K:\\1711SR\\1711001.zip",
                                "Q:\\CTD\\1711001.zip"};
const Strings kThreeFiles = {"c/TEMP/1711001.zip", "k/1711SR/1711001.zip", "q/CTD/1711001.zip"};

// The cast is compressed once: the first archive is written by 7za, tested and listed; the
// other targets wait for it, get its bytes by copy, read back and checked, and run no 7za at
// all. Every target ends with the same bytes, on every host.
TEST(VerifiedArchive, TheCastIsCompressedOnceAndCopiedToTheOtherTargets) {
  using Stage = VerifiedArchive::Stage;
  ArchiveDeck run;
  run.deck.dir.Write("k/1711SR/readme.txt", "keeps the directory\r\n");
  run.deck.dir.Write("q/CTD/readme.txt", "keeps the directory\r\n");
  const auto sources = run.Sources();
  std::vector<std::unique_ptr<VerifiedArchive>> jobs;
  for (const auto& archive : kThreeArchives)
    jobs.push_back(run.Start(archive, "D:\\1711SR\\1711001.*", sources));
  RunTogether(jobs);

  EXPECT_EQ(Commands(*jobs[0]), (Strings{"a", "t", "l"}));
  EXPECT_EQ(jobs[0]->StateText(), "verified (4 files)");
  const std::string made = run.deck.dir.Read(kThreeFiles[0]);
  for (std::size_t i = 1; i < jobs.size(); ++i) {
    const VerifiedArchive& copy = *jobs[i];
    EXPECT_TRUE(copy.Verified()) << i << ": " << copy.Failure();
    EXPECT_TRUE(copy.Copied()) << i;
    EXPECT_EQ(copy.StateText(), "verified (4 files), copied from the verified archive");
    EXPECT_TRUE(copy.CommandsStarted().empty()) << i;
    EXPECT_EQ(Entered(copy, Stage::WaitingForArchive), 1u) << i;
    EXPECT_EQ(Entered(copy, Stage::Copying), 1u) << i;
    EXPECT_EQ(Entered(copy, Stage::ReadingBack), 1u) << i;
    const VerifiedArchive::Bytes bytes = copy.Progress();
    EXPECT_EQ(bytes.size, made.size());
    EXPECT_EQ(bytes.written, made.size());
    EXPECT_EQ(bytes.readBack, made.size());
    EXPECT_EQ(run.deck.dir.Read(kThreeFiles[i]), made) << i;
  }
  EXPECT_TRUE(sources->archivesInCheck.empty());
  for (const auto& file : kThreeFiles)
    EXPECT_EQ(ListArchive(run.deck.dir / file).names, kCast) << file;
  for (const char* folder : {"c/TEMP", "k/1711SR", "q/CTD"})
    for (const auto& entry : std::filesystem::directory_iterator(run.deck.dir / folder))
      EXPECT_NE(entry.path().filename().string().front(), '~') << entry.path();
}

// A target that holds an earlier archive of the name is added to by its own 7za a, as before,
// so that what it held stays; a target without one still gets the copy. When the first
// archive fails (a file stands where its folder should be), the next target writes the archive
// itself and the third copies that one: a failure costs only its own target.
TEST(VerifiedArchive, AnEarlierArchiveIsAddedToAndAFailedFirstArchiveIsReplaced) {
  struct Case {
    const char* name;
    std::function<void(ArchiveDeck&)> arrange;
    std::vector<Strings> commands;  // of each target
    std::vector<bool> verified;
    std::vector<bool> copied;
  } cases[] = {
      {"an earlier archive on the flash drive",
       [](ArchiveDeck& run) {
         run.deck.dir.Write("d/other/notes.txt", "an earlier file\r\n");
         ASSERT_TRUE(run.Run("K:\\1711SR\\1711001.zip", "D:\\other\\notes.*")->Verified());
       },
       {{"a", "t", "l"}, {"t", "a", "t", "l"}, {}},
       {true, true, true},
       {false, false, true}},
      {"a file in the way of the local folder",
       [](ArchiveDeck& run) {
         std::filesystem::remove_all(run.deck.dir / "c/TEMP");
         run.deck.dir.Write("c/TEMP", "not a folder");
       },
       {{"a"}, {"a", "t", "l"}, {}},
       {false, true, true},
       {false, false, true}},
  };
  for (const Case& c : cases) {
    ArchiveDeck run;
    run.deck.dir.Write("k/1711SR/readme.txt", "keeps the directory\r\n");
    run.deck.dir.Write("q/CTD/readme.txt", "keeps the directory\r\n");
    c.arrange(run);
    const auto sources = run.Sources();
    std::vector<std::unique_ptr<VerifiedArchive>> jobs;
    for (const auto& archive : kThreeArchives)
      jobs.push_back(run.Start(archive, "D:\\1711SR\\1711001.*", sources));
    RunTogether(jobs);

    for (std::size_t i = 0; i < jobs.size(); ++i) {
      EXPECT_EQ(Commands(*jobs[i]), c.commands[i]) << c.name << ", target " << i;
      EXPECT_EQ(jobs[i]->Verified(), c.verified[i]) << c.name << ", target " << i;
      EXPECT_EQ(jobs[i]->Copied(), c.copied[i]) << c.name << ", target " << i;
    }
    Strings withNotes = kCast;
    withNotes.push_back("notes.txt");
    std::sort(withNotes.begin(), withNotes.end());
    const bool earlier = std::string(c.name) == "an earlier archive on the flash drive";
    EXPECT_EQ(ListArchive(run.deck.dir / kThreeFiles[1]).names, earlier ? withNotes : kCast)
        << c.name;
    EXPECT_EQ(ListArchive(run.deck.dir / kThreeFiles[2]).names, kCast) << c.name;
  }
}

// A copy that fails costs its own target only: the failure is named (with the host's reason
// where it gave one), no temporary file is left and nothing takes the archive's name.
TEST(VerifiedArchive, AFailedCopyIsNamedAndLeavesNothingBehind) {
  struct Case {
    const char* name;
    std::function<void(ArchiveDeck&)> between;  // after the first archive, before the copy
    std::string failure;                        // a part of the failure text
  } cases[] = {
      {"the verified archive changed on its disk (read back wrong)",
       [](ArchiveDeck& run) {
         std::string bytes = run.deck.dir.Read("c/TEMP/1711001.zip");
         bytes[bytes.size() / 2] = static_cast<char>(bytes[bytes.size() / 2] ^ 0x5A);
         run.deck.dir.Write("c/TEMP/1711001.zip", bytes);
       },
       "read back from K:\\1711SR\\~1711001.zip.tvpart is not the verified archive"},
      {"the verified archive gone",
       [](ArchiveDeck& run) { std::filesystem::remove(run.deck.dir / "c/TEMP/1711001.zip"); },
       "Cant copy C:\\TEMP\\1711001.zip to K:\\1711SR\\~1711001.zip.tvpart"},
      {"a folder in the way of the temporary file",
       [](ArchiveDeck& run) { run.deck.dir.MakeDir("k/1711SR/~1711001.zip.tvpart/x"); },
       "Cant copy C:\\TEMP\\1711001.zip to K:\\1711SR\\~1711001.zip.tvpart ("},
  };
  for (const Case& c : cases) {
    ArchiveDeck run;
    run.deck.dir.Write("k/1711SR/readme.txt", "keeps the directory\r\n");
    const auto sources = run.Sources();
    ASSERT_TRUE(run.Run("C:\\TEMP\\1711001.zip", "D:\\1711SR\\1711001.*", sources)->Verified());
    c.between(run);

    const auto job = run.Run("K:\\1711SR\\1711001.zip", "D:\\1711SR\\1711001.*", sources);

    EXPECT_FALSE(job->Verified()) << c.name;
    EXPECT_NE(job->Failure().find(c.failure), std::string::npos)
        << c.name << ": " << job->Failure();
    EXPECT_FALSE(run.deck.dir.Exists("k/1711SR/1711001.zip")) << c.name;
    const bool folder = std::string(c.name) == "a folder in the way of the temporary file";
    EXPECT_EQ(run.deck.dir.Exists("k/1711SR/~1711001.zip.tvpart"), folder) << c.name;
  }
}

// An archive that found no earlier one under its name never replaces a file that is there by
// the time it is done (one the start did not see: a query that failed, another program): that
// file stays as it was, and the archive fails, to be tried again.
TEST(VerifiedArchive, NeverReplacesAFileItDidNotAddTo) {
  for (const bool copied : {false, true}) {
    ArchiveDeck run;
    run.deck.dir.Write("k/1711SR/readme.txt", "keeps the directory\r\n");
    const auto sources = run.Sources();
    if (copied) {
      ASSERT_TRUE(run.Run("C:\\TEMP\\1711001.zip", "D:\\1711SR\\1711001.*", sources)->Verified());
    }
    const std::string archive = copied ? "K:\\1711SR\\1711001.zip" : "C:\\TEMP\\1711001.zip";
    const std::string file = copied ? "k/1711SR/1711001.zip" : "c/TEMP/1711001.zip";
    auto job = run.Start(archive, "D:\\1711SR\\1711001.*", sources);
    run.deck.dir.Write(file, "not seen at the start");
    std::vector<std::unique_ptr<VerifiedArchive>> jobs;
    jobs.push_back(std::move(job));
    RunTogether(jobs);

    EXPECT_FALSE(jobs[0]->Verified()) << copied;
    EXPECT_EQ(jobs[0]->Failure(), "Cant move " + PartialName(archive) + " to " + archive +
                                      ": a file of that name is there, left as it was");
    EXPECT_EQ(run.deck.dir.Read(file), "not seen at the start");
    for (const char* folder : {"c/TEMP", "k/1711SR"})
      for (const auto& entry : std::filesystem::directory_iterator(run.deck.dir / folder))
        EXPECT_NE(entry.path().filename().string().front(), '~') << entry.path();
  }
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
