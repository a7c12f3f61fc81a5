// The fault walk: the whole automatic run of a cast, on its normal and its recovery paths, and
// the Zip Backup and Batch Backup commands, once for every file-system and process operation
// each makes, each time with exactly that operation failing.
//
// Every run must hold: it ends (no crash, no hang), a message or the notice names what failed,
// the cast's own files in the data directory are byte for byte as they were, the settings file
// is the old one or the new one and whole, so is an earlier sample log that the run replaces,
// and no half-written file is left behind. A failure that matters makes the notice "CTD Backup
// Incomplete" and leaves the cast number where it was; a notice that says the backup is
// complete comes with every archive whole and the next cast in the settings.
//
// Failures that may pass without a message of their own:
// - a directory query or listing: it reads as "not there", and the program does what it does
//   for a missing file (no settings file, no header, the look-up's other cases, a source file
//   skipped);
// - the header read of the look-up pass (open or read of DataDir + BaseName + ".hdr"): start-up
//   goes on without the check, and the sample log reads the header again later.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <ostream>

#include "app/pending_list.h"
#include "app/program.h"
#include "reliability/walk_support.h"
#include "support/archive_listing.h"
#include "support/run_program.h"
#include "support/ship.h"

namespace tv {
namespace {

using namespace std::chrono_literals;
using test::PutCast;
using test::SampleCast;
using test::Ship;

enum class Kind {
  Automatic,  // the automatic run at start-up, ending with its notice
  ZipBackup,  // "Zip Backup" in the main window, ending with its notice
  Batch,      // "Batch Backup": archives only, its result in the progress lines
};

struct Scenario {
  const char* name;
  std::function<void(Ship&)> setUp;
  // A sample log of an earlier run, below the temp directory; it must end up the old one or
  // the new one, whole.
  const char* earlierLog = nullptr;
  Kind kind = Kind::Automatic;
  // The run renames the cast's files: their bytes must stay, under whatever names.
  bool renames = false;
  // An earlier archive of the cast's name, below the temp directory, holding notes.txt: the
  // run adds to it, and whatever fails, what it held stays in it.
  const char* earlierArchive = nullptr;
};

constexpr char kEarlierLog[] = "an earlier run's log\r\n";

const Scenario kScenarios[] = {
    {"marker file",
     [](Ship& ship) {
       ship.Settings("001", "AUTO");
       PutCast(ship.dir, "d/1711SR", "1711001");
     }},
    {"marker file over an earlier log",
     [](Ship& ship) {
       ship.Settings("001", "AUTO");
       PutCast(ship.dir, "d/1711SR", "1711001");
       ship.dir.Write("q/CODES/2017/1711/LOGS/1711001.Log", kEarlierLog);
       ship.dialogs.Then(Answer::Yes);  // overwrite it
     },
     "q/CODES/2017/1711/LOGS/1711001.Log"},
    {"bottle summary",
     [](Ship& ship) {
       ship.Settings("002", "AUTO");
       PutCast(ship.dir, "d/1711SR", "1711002", SampleCast("1711002"),
               {".hex", ".hdr", ".bl", ".nav", ".xmlcon", ".btl"});
       ship.dir.Write("q/CODES/2017/1711/LOGS/1711002.log", kEarlierLog);
       ship.dialogs.Then(Answer::Yes);  // overwrite it
     },
     "q/CODES/2017/1711/LOGS/1711002.log"},
    {"reversed designation, renamed",
     [](Ship& ship) {
       ship.Settings("003", "AUTO");
       PutCast(ship.dir, "d/1711SR", "1117003", SampleCast("1117003"));
       ship.dialogs.Then(Answer::Yes);  // rename
     },
     nullptr, Kind::Automatic, true},
    {"reversed designation kept, with a b.hex file",
     [](Ship& ship) {
       ship.Settings("003", "AUTO");
       PutCast(ship.dir, "d/1711SR", "1117003", SampleCast("1117003"),
               {".hex", ".bl", ".nav", ".xmlcon"});
       PutCast(ship.dir, "d/1711SR", "1711003b", SampleCast("1117003"), {".hex", ".hdr", ".mrk"});
       ship.dialogs.Then(Answer::No);  // do not rename
     }},
    {"cast in the archive subdirectory",
     [](Ship& ship) {
       ship.Settings("001", "AUTO");
       PutCast(ship.dir, "d/1711SR/archive", "1711001");
       ship.dialogs.Then(Answer::Yes);  // back up from there
     }},
    {"cast in the settings subdirectory",
     [](Ship& ship) {
       ship.Settings("001", "AUTO");
       PutCast(ship.dir, "d/1711SR/settings", "1711001");
       ship.dialogs.Then(Answer::Yes);  // back up from there
     }},
    {"data file chosen by the operator",
     [](Ship& ship) {
       ship.Settings("009", "AUTO");
       PutCast(ship.dir, "d/1711SR", "1711005");
       ship.dialogs.Then(Answer::Yes).ThenFile("D:\\1711SR\\1711005.hex");
     }},
    // The local disk's earlier archive is added to by its own 7za; the flash drive's archive is
    // the one 7za writes for the cast, and the cruise archive is a copy of it.
    {"an earlier archive on the local disk, the cruise archive copied",
     [](Ship& ship) {
       ship.Settings("001", "AUTO");
       PutCast(ship.dir, "d/1711SR", "1711001");
       const std::string notes = ship.dir.Write("notes/notes.txt", "an earlier file\r\n");
       const std::string local = ship.dir / "c/TEMP/1711001.zip";
       ASSERT_EQ(test::RunProgram({"7za", "a", "-tzip", local, notes}).status, 0);
     },
     nullptr, Kind::Automatic, false, "c/TEMP/1711001.zip"},
    {"Zip Backup",
     [](Ship& ship) {
       ship.Settings("001", "MANUAL");
       PutCast(ship.dir, "d/1711SR", "1711001");
     },
     nullptr, Kind::ZipBackup},
    {"Batch Backup",
     [](Ship& ship) {
       ship.Settings("001", "MANUAL");
       PutCast(ship.dir, "d/1711SR", "1711001");
       PutCast(ship.dir, "d/1711SR", "1711002");
       ship.dialogs.Then(Answer::No);  // cast 003 missing: stop there
     },
     nullptr, Kind::Batch},
};

struct RunResult {
  int operations = 0;
  // Operations made before the command was clicked (all of them in the automatic run).
  int beforeCommand = 0;
  std::string failed;  // the operation made to fail
  std::vector<std::string> log;
  std::vector<std::string> messages;
  std::map<std::string, std::string> dataFiles;
  std::string settings;
  std::string sampleLog;
  std::vector<std::string> leftovers;
  bool noticeShown = false;
  bool complete = false;
  // Archives that 7za cannot test.
  std::vector<std::string> badArchives;
  // The pending list's items ("1711001 Cruise zip"), and the targets the notice says failed.
  std::vector<std::string> pending;
  std::vector<std::string> failedTargets;
  // The names the scenario's earlier archive holds after the run.
  std::vector<std::string> earlierArchiveNames;
};

constexpr const char* kArchiveFolders[] = {"c/TEMP/", "k/1711SR/", "q/CODES/2017/1711/CTD/"};

// The bytes of the files, sorted: what must stay when only names change.
std::vector<std::string> Contents(const std::map<std::string, std::string>& files) {
  std::vector<std::string> contents;
  for (const auto& [name, bytes] : files) contents.push_back(bytes);
  std::sort(contents.begin(), contents.end());
  return contents;
}

// One run with operation failAt failing (0: none).
RunResult RunWithFault(const Scenario& scenario, int failAt, const std::string& label) {
  Ship ship;
  scenario.setUp(ship);
  const auto before = test::FilesBelow(ship.dir / "d");
  ship.faults.FailOperation(failAt);
  Program program(ship.host);
  std::vector<std::string> progress;
  program.SetProgressListener([&](const std::string& line) { progress.push_back(line); });
  RunResult result;
  {
    test::Watchdog watchdog(60s, label);
    program.Load();
    result.beforeCommand = ship.faults.Count();
    if (scenario.kind == Kind::ZipBackup) program.Command1_Click(command1::kZipBackup);
    if (scenario.kind == Kind::Batch) program.Command1_Click(command1::kBatchBackup);
  }

  result.operations = ship.faults.Count();
  result.failed = ship.faults.Failed();
  result.log = ship.faults.Operations();
  result.messages = ship.dialogs.Texts();
  // The notice and the batch's progress name what failed as well as the message boxes do.
  for (const auto& cast : program.PostIt().Casts) {
    for (const auto& target : cast.targets) {
      result.messages.push_back(TargetLine(target));
      if (!target.ok && IsRetryableTarget(target.label))
        result.failedTargets.push_back(cast.baseName + " " + target.label);
    }
  }
  result.pending = ship.PendingItems();
  for (const auto& line : progress) result.messages.push_back(line);
  result.noticeShown = program.PostIt().Visible;
  result.complete = program.PostIt().Complete;
  if (scenario.kind == Kind::Batch) {
    result.noticeShown = !progress.empty();
    result.complete = !progress.empty() && progress.back().find("FAILED") == std::string::npos;
  }
  if (result.noticeShown && result.complete) {
    for (const char* folder : kArchiveFolders) {
      for (const auto& name : ship.Files(folder)) {
        if (!EndsWithNoCase(name, ".zip") && !EndsWithNoCase(name, ".7z")) continue;
        // Asked up to three times: under a loaded emulator the listing program itself now and
        // then fails to start, which says nothing about the archive.
        bool listed = false;
        for (int attempt = 0; attempt < 3 && !listed; ++attempt)
          listed = test::ListArchive(ship.dir / (std::string(folder) + name)).exitCode == 0;
        if (!listed) result.badArchives.push_back(std::string(folder) + name);
      }
    }
  }
  result.dataFiles = test::FilesBelow(ship.dir / "d");
  // The print file is the run's own output in the data directory.
  std::erase_if(result.dataFiles,
                [](const auto& entry) { return EndsWithNoCase(entry.first, ".prn"); });
  const bool same = scenario.renames ? Contents(result.dataFiles) == Contents(before)
                                     : result.dataFiles == before;
  if (!same) result.dataFiles.emplace("(changed)", "");
  result.settings = ship.dir.Read("c/tidevault/tidevault.cfg");
  if (scenario.earlierLog) result.sampleLog = ship.dir.Read(scenario.earlierLog);
  if (scenario.earlierArchive)
    result.earlierArchiveNames = test::ListArchive(ship.dir / scenario.earlierArchive).names;
  result.leftovers = test::PartialFilesBelow(ship.dir.Path());
  return result;
}

void PrintTo(const Scenario& scenario, std::ostream* out) {
  *out << scenario.name;
}

class FaultWalk : public ::testing::TestWithParam<Scenario> {};

TEST_P(FaultWalk, EveryOperationFailedOnce) {
  const Scenario& scenario = GetParam();
  Ship original;
  scenario.setUp(original);
  const std::string oldSettings = original.dir.Read("c/tidevault/tidevault.cfg");

  // The run without a fault is the measure of the others. It is made again when the machine
  // failed it (an archiver that could not start under a loaded emulator): only a run that
  // completes can be the measure.
  RunResult clean;
  for (int attempt = 0; attempt < 3; ++attempt) {
    clean = RunWithFault(scenario, 0, std::string(scenario.name) + ", clean run");
    if (clean.noticeShown && clean.complete) break;
  }
  ASSERT_GT(clean.operations, 0);
  ASSERT_NE(clean.settings, oldSettings) << scenario.name << ": the clean run saves no settings";
  ASSERT_TRUE(clean.leftovers.empty()) << clean.leftovers[0];
  ASSERT_TRUE(clean.noticeShown && clean.complete)
      << scenario.name << ": " << test::Joined(clean.messages);
  if (scenario.earlierLog) {
    ASSERT_NE(clean.sampleLog, kEarlierLog) << scenario.name;
  }

  // Every operation by default; a bounded sample where each run is slow (the archiver under
  // an emulator).
  const char* strideText = std::getenv("TIDEVAULT_FAULT_WALK_STRIDE");
  const int stride = strideText && std::atoi(strideText) > 0 ? std::atoi(strideText) : 1;
  int held = 0;
  int walked = 0;
  std::vector<std::string> faults;
  for (int n = 1; n <= clean.operations; n += stride) {
    ++walked;
    const std::string label =
        std::string(scenario.name) + ", operation " + std::to_string(n) + " failing";
    const RunResult run = RunWithFault(scenario, n, label);
    std::vector<std::string> problems;
    if (run.failed.empty()) problems.push_back("no operation " + std::to_string(n) + " made");
    if (run.dataFiles.count("(changed)")) problems.push_back("the cast's own files changed");
    if (run.settings != oldSettings && run.settings != clean.settings &&
        scenario.kind != Kind::Batch)
      problems.push_back("settings file neither old nor new: [" + run.settings + "]");
    if (scenario.kind != Kind::Batch) {
      // The cast moves on only with a complete backup or with every target it lacks on the
      // pending list, and a backup called complete is, with nothing pending.
      const bool complete = run.noticeShown && run.complete;
      if (run.settings != oldSettings && !complete) {
        for (const auto& target : run.failedTargets)
          if (std::find(run.pending.begin(), run.pending.end(), target) == run.pending.end())
            problems.push_back("the cast moved on without " + target + " on the pending list");
        if (run.failedTargets.empty() && run.pending.empty() &&
            !test::AnyStartsWith(run.messages, "Cast files"))
          problems.push_back("the cast moved on, incomplete, with nothing pending or named");
      }
      if (complete && !run.pending.empty())
        problems.push_back("called complete with " + run.pending[0] + " pending");
      if (run.noticeShown && run.complete && run.settings != clean.settings)
        problems.push_back("a complete backup that did not move the cast on");
    }
    for (const auto& archive : run.badArchives)
      problems.push_back("called complete with a bad archive: " + archive);
    // A failure at start-up before a command is reported there; the command that the
    // operator clicks afterwards is a backup of its own.
    const bool duringTheBackup = scenario.kind == Kind::Automatic || n > clean.beforeCommand;
    if (!run.failed.empty() && !test::MayPassSilently(run.log, n) && duringTheBackup &&
        run.noticeShown && run.complete)
      problems.push_back("called complete although " + run.failed + " failed");
    if (scenario.earlierLog) {
      // A failed write keeps the earlier log as it was. Otherwise the run may well write
      // another log than the clean run (the marker file unread, say), or append to the
      // earlier one on No, but never stop half-way through a line.
      const bool writeFailed = test::AnyStartsWith(run.messages, "Unable to write sample log");
      if (writeFailed ? run.sampleLog != kEarlierLog : !run.sampleLog.ends_with("\r\n"))
        problems.push_back("sample log not whole: [" + run.sampleLog + "]");
    }
    for (const auto& leftover : run.leftovers) problems.push_back("left behind: " + leftover);
    if (scenario.earlierArchive &&
        std::find(run.earlierArchiveNames.begin(), run.earlierArchiveNames.end(), "notes.txt") ==
            run.earlierArchiveNames.end())
      problems.push_back("the earlier archive lost what it held");
    if (!run.failed.empty() && !test::MayPassSilently(run.log, n) &&
        !test::NamedInAMessage(run.failed, run.messages)) {
      problems.push_back("no message names it; messages: " + test::Joined(run.messages));
    }
    if (problems.empty()) {
      ++held;
    } else {
      faults.push_back(label + " (" + run.failed + "): " + test::Joined(problems));
    }
  }
  std::map<std::string, int> kinds;
  for (const auto& operation : clean.log) ++kinds[test::KindOf(operation)];
  std::string perKind;
  for (const auto& [kind, count] : kinds) perKind += " " + kind + " " + std::to_string(count);
  std::printf("fault walk, %s: %d of %d operations failed (%s), %d runs held\n", scenario.name,
              walked, clean.operations, perKind.c_str() + 1, held);
  std::fflush(stdout);
  for (const auto& fault : faults) ADD_FAILURE() << fault;
}

std::string ScenarioName(const ::testing::TestParamInfo<Scenario>& info) {
  std::string name;
  for (const char c : std::string(info.param.name))
    if (std::isalnum(static_cast<unsigned char>(c))) name += c;
  return name;
}

INSTANTIATE_TEST_SUITE_P(Runs, FaultWalk, ::testing::ValuesIn(kScenarios), ScenarioName);

}  // namespace
}  // namespace tv
