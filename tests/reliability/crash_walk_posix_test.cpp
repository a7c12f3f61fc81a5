// The crash walk: the automatic run of a cast stopped dead before each of its file and process
// operations in turn, as a power loss would stop it (the program and its archivers killed at
// that point, nothing after it run), then the program started again normally. And the same
// with real runs of tidevault-term killed (kill -9 of the process group) at random moments.
//
// After every stop: no file stands truncated under its final name (an archive there passes
// "7za t" and holds the whole cast, a copy equals its source, the print file is whole), the
// cast's own files are unchanged, the settings file is whole, and the cast number has moved on
// only if the backup was complete. After the second run the backup is complete and verified,
// and no file written beside its name is left.
//
// The same again for a run with pending targets: cast 001 backed up while the network drive was
// away, the drive back, cast 002 recorded. Whenever it stops, every pending target of cast 001
// is still on the pending list or made whole, and the list itself is whole.
//
//   TIDEVAULT_CRASH_WALK_STRIDE=k    stops at every k-th operation only (a bounded sample)
//   TIDEVAULT_PENDING_WALK_STRIDE=k  the same for the run with pending targets (default 5)
//   TIDEVAULT_KILL_RUNS=n            number of killed real runs (default 30; a third of them
//                                    for the run with pending targets)
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "app/pending_list.h"
#include "app/program.h"
#include "reliability/walk_support.h"
#include "support/run_program.h"
#include "support/ship.h"

extern char** environ;

namespace tv {
namespace {

using test::PutCast;
using test::Ship;
using Strings = std::vector<std::string>;

const Strings kCast = {"1711001.bl",  "1711001.hdr", "1711001.hex",   "1711001.mrk",
                       "1711001.nav", "1711001.prn", "1711001.xmlcon"};
const Strings kArchives = {"c/TEMP/1711001.zip", "k/1711SR/1711001.zip",
                           "q/CODES/2017/1711/CTD/1711001.zip"};

int EnvironmentNumber(const char* name, int otherwise) {
  const char* text = std::getenv(name);
  return text && std::atoi(text) > 0 ? std::atoi(text) : otherwise;
}

// A program started in a process group of its own, so that it can kill the group (the crash
// child) or be killed with it (kill -9 of the group).
class GroupRun {
 public:
  GroupRun(const Strings& argv, const std::string& inputFile, const std::string& drives) {
    std::vector<std::string> env{"TIDEVAULT_DRIVES=" + drives};
    for (char** entry = environ; *entry; ++entry)
      if (std::string(*entry).rfind("TIDEVAULT_DRIVES=", 0) != 0) env.emplace_back(*entry);
    std::vector<char*> envp;
    for (auto& entry : env) envp.push_back(entry.data());
    envp.push_back(nullptr);
    Strings copies(argv);
    std::vector<char*> args;
    for (auto& arg : copies) args.push_back(arg.data());
    args.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, inputFile.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    if (posix_spawn(&pid_, args[0], &actions, &attributes, args.data(), envp.data()) != 0)
      pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
  }

  // Kills the whole group: the program and every archiver it started.
  void KillGroup() {
    if (pid_ > 0) ::kill(-pid_, SIGKILL);
  }

  // Waits for the program; its exit status, or -1 when a signal ended it.
  int Wait() {
    if (pid_ <= 0) return -2;
    int status = 0;
    ::waitpid(pid_, &status, 0);
    // An archiver being started just as the group was killed can miss the signal; none of the
    // group may still be running when the next run starts, as after a power loss.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (::kill(-pid_, SIGKILL) == 0 && std::chrono::steady_clock::now() < limit)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  pid_t pid_ = -1;
};

// A ship with cast 001 ready for its automatic backup.
struct CrashShip {
  Ship ship;
  std::map<std::string, std::string> castFiles;

  CrashShip() {
    ship.Settings("001", "AUTO");
    PutCast(ship.dir, "d/1711SR", "1711001");
    castFiles = test::FilesBelow(ship.dir / "d");
    // Answers to questions of a run after a stop ("... exists! Overwrite?"), then Enter on the
    // notice.
    ship.dir.Write("answers.txt", "y\ny\ny\ny\ny\n");
  }

  int Run(const Strings& argv) {
    GroupRun run(argv, ship.dir / "answers.txt", ship.DriveMapText());
    return run.Wait();
  }

  std::string CastNumber() const {
    const auto lines = ship.SettingsLines();
    return lines.size() > 2 ? lines[2] : "";
  }
};

std::string Term() {
  return std::string(TIDEVAULT_BIN_DIR) + "/tidevault-term";
}
std::string CrashChild() {
  return std::string(TIDEVAULT_BIN_DIR) + "/tidevault_crash_child";
}

// What must hold whenever the program has stopped, however it stopped.
Strings ProblemsAfterAStop(const CrashShip& crash) {
  Strings problems;
  const Ship& ship = crash.ship;
  auto castFiles = test::FilesBelow(ship.dir / "d");
  std::erase_if(castFiles, [](const auto& entry) {
    const std::string name = entry.first.substr(entry.first.find_last_of('/') + 1);
    return name == "1711001.prn" || name.front() == '~';
  });
  if (castFiles != crash.castFiles) problems.push_back("the cast's own files changed");

  const auto settings = ship.SettingsLines();
  if (settings.size() != 8) problems.push_back("settings file not whole");
  const std::string cast = crash.CastNumber();
  if (cast != "001" && cast != "002") problems.push_back("cast number " + cast);

  int wholeArchives = 0;
  for (const auto& archive : kArchives) {
    if (!ship.dir.Exists(archive)) continue;
    const auto listing = test::ListArchive(ship.dir / archive);
    if (listing.exitCode != 0 || listing.names != kCast)
      problems.push_back("truncated or partial archive under its final name: " + archive);
    else
      ++wholeArchives;
  }
  if (cast == "002" && wholeArchives != 3)
    problems.push_back("the cast moved on without all three archives");

  for (const char* folder : {"q/CODES/2017/1711/MRK", "q/CODES/2017/1711/CTD"}) {
    for (const auto& name : ship.Files(folder)) {
      if (name == "readme.txt" || name == "1711001.zip" || name.front() == '~') continue;
      // The checksum manifest is no copy: whenever it stands under its name, it is true.
      if (name.ends_with(".sha256")) {
        const auto check = test::Sha256sumCheck(ship.dir / folder, name);
        if (check && check->status != 0)
          problems.push_back(std::string("manifest does not match the copies: ") + folder + "/" +
                             name);
        continue;
      }
      if (ship.dir.Read(std::string(folder) + "/" + name) != ship.dir.Read("d/1711SR/" + name))
        problems.push_back(std::string("copy differs from its source: ") + folder + "/" + name);
    }
  }
  if (ship.dir.Exists("d/1711SR/1711001.prn") &&
      ship.dir.Read("d/1711SR/1711001.prn") != ship.dir.Read("d/1711SR/1711001.hdr") +
                                                   ship.dir.Read("d/1711SR/1711001.bl") +
                                                   ship.dir.Read("d/1711SR/1711001.nav"))
    problems.push_back("print file not whole");
  const std::string log = "q/CODES/2017/1711/LOGS/1711001.Log";
  if (ship.dir.Exists(log) && !ship.dir.Read(log).ends_with("\r\n"))
    problems.push_back("sample log cut short");
  return problems;
}

// What must hold after the program has run again to its end.
Strings ProblemsAfterTheRerun(const CrashShip& crash, int status) {
  Strings problems = ProblemsAfterAStop(crash);
  if (status != 0) problems.push_back("the second run ended with status " + std::to_string(status));
  if (crash.CastNumber() != "002") problems.push_back("the second run did not complete the cast");
  for (const auto& leftover : test::PartialFilesBelow(crash.ship.dir.Path()))
    problems.push_back("left behind: " + leftover);
  for (const auto& name : crash.ship.Files("d/1711SR"))
    if (name.front() == '~') problems.push_back("left behind: d/1711SR/" + name);
  return problems;
}

// One stop and the run after it; the problems found.
Strings StopAndRunAgain(const std::function<void(CrashShip&)>& stop) {
  CrashShip crash;
  stop(crash);
  Strings problems = ProblemsAfterAStop(crash);
  if (crash.CastNumber() == "001") {
    const int status = crash.Run({Term()});
    for (auto& problem : ProblemsAfterTheRerun(crash, status)) problems.push_back(problem);
  }
  return problems;
}

// Kills `runs` real runs at random moments within `whole`, each one stopped by `stopAndRunAgain`
// (which makes the ship, stops it with the kill it is given, runs it again and says what broke);
// prints how many held under `title` and fails with each fault.
void KillAtRandomMoments(
    const char* title, int runs, unsigned seed, std::chrono::microseconds whole,
    const std::function<Strings(const std::function<void(CrashShip&)>&)>& stopAndRunAgain) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<long long> moment(0, whole.count());
  int held = 0;
  Strings faults;
  for (int i = 0; i < runs; ++i) {
    const auto at = std::chrono::microseconds(moment(random));
    const Strings problems = stopAndRunAgain([at](CrashShip& crash) {
      GroupRun run({Term()}, crash.ship.dir / "answers.txt", crash.ship.DriveMapText());
      std::this_thread::sleep_for(at);
      run.KillGroup();
      run.Wait();
    });
    if (problems.empty()) {
      ++held;
    } else {
      faults.push_back("killed after " + std::to_string(at.count()) +
                       " us: " + test::Joined(problems));
    }
  }
  std::printf("%s: %d runs killed (a whole run takes %lld us), %d held\n", title, runs,
              static_cast<long long>(whole.count()), held);
  std::fflush(stdout);
  for (const auto& fault : faults) ADD_FAILURE() << fault;
}

// Stops a run before every stride-th of its operations (stopAndRunAgain(n) says what was lost
// when stopped before operation n) and fails for each stop at which something was.
template <typename Stop>
void WalkEveryStop(const char* walk, int operations, int stride, Stop stopAndRunAgain) {
  int stops = 0;
  int held = 0;
  Strings faults;
  for (int n = 1; n <= operations; n += stride) {
    const Strings problems = stopAndRunAgain(n);
    ++stops;
    if (problems.empty()) {
      ++held;
    } else {
      faults.push_back("stopped before operation " + std::to_string(n) + ": " +
                       test::Joined(problems));
    }
  }
  std::printf("%s: %d stops made (of %d operations), %d held\n", walk, stops, operations, held);
  std::fflush(stdout);
  for (const auto& fault : faults) ADD_FAILURE() << fault;
}

TEST(CrashWalk, StoppedDeadAtEachOperationThenRunAgain) {
  // A run that is not stopped: how many operations there are to stop at.
  int operations = 0;
  {
    CrashShip clean;
    const test::ProgramRun run =
        test::RunProgram({CrashChild(), "0"}, clean.ship.dir / "answers.txt",
                         {"TIDEVAULT_DRIVES=" + clean.ship.DriveMapText()});
    ASSERT_EQ(run.status, 0) << run.output;
    ASSERT_EQ(clean.CastNumber(), "002");
    ASSERT_EQ(std::sscanf(run.output.c_str(), "operations %d", &operations), 1) << run.output;
  }
  ASSERT_GT(operations, 50);

  WalkEveryStop("crash walk", operations, EnvironmentNumber("TIDEVAULT_CRASH_WALK_STRIDE", 1),
                [](int n) {
                  return StopAndRunAgain([n](CrashShip& crash) {
                    crash.Run({CrashChild(), std::to_string(n)});
                  });
                });
}

// The copy of the cast's archive to the other targets stopped dead at its named points: part of
// the way through the write, during the read back, between the read back and the move into
// place. Nothing half-copied stands under an archive's name, and the run after completes it.
TEST(CrashWalk, StoppedDeadInTheCopyOfTheArchive) {
  const struct {
    const char* name;
    const char* operation;  // the first operation whose "kind what" holds this is not made
  } stops[] = {
      {"midway through the flash drive's copy", "write K:\\1711SR\\~1711001.zip.tvpart"},
      {"in the read back of the cruise copy",
       "readback Q:\\CODES\\2017\\1711\\CTD\\~1711001.zip.tvpart"},
      {"between the copy and its move",
       "rename K:\\1711SR\\~1711001.zip.tvpart -> K:\\1711SR\\1711001.zip"},
  };
  for (const auto& stop : stops) {
    int status = 0;
    const Strings problems = StopAndRunAgain([&](CrashShip& crash) {
      status = crash.Run({CrashChild(), std::string("@") + stop.operation});
    });
    EXPECT_EQ(status, -1) << stop.name << ": the run was not stopped there";
    EXPECT_TRUE(problems.empty()) << stop.name << ": " << test::Joined(problems);
  }
}

TEST(CrashWalk, RealRunsKilledAtRandomMoments) {
  // How long a whole run takes here, so that the kills fall all over it.
  const auto start = std::chrono::steady_clock::now();
  {
    CrashShip timing;
    ASSERT_EQ(timing.Run({Term()}), 0);
  }
  const auto whole = std::chrono::duration_cast<std::chrono::microseconds>(
      std::chrono::steady_clock::now() - start);

  KillAtRandomMoments(
      "kill stress", EnvironmentNumber("TIDEVAULT_KILL_RUNS", 30), 20171114, whole,
      [](const std::function<void(CrashShip&)>& stop) { return StopAndRunAgain(stop); });
}

// A ship where cast 001 was backed up while the network drive was away (its cruise targets are
// pending), the drive is back and cast 002 is recorded: the next run tries 001's targets again
// and backs up 002.
struct PendingShip : CrashShip {
  PendingShip() {
    std::filesystem::remove_all(ship.dir / "q");
    for (const char* folder : {"MRK", "LOGS", "CTD"})
      ship.dir.MakeDir(std::string("q/CODES/2017/1711/") + folder);
    first = Run({Term()});
    for (const char* folder : {"MRK", "LOGS"})
      ship.dir.Write(std::string("q/CODES/2017/1711/") + folder + "/readme.txt", "keep\r\n");
    PutCast(ship.dir, "d/1711SR", "1711002");
    castFiles = test::FilesBelow(ship.dir / "d");
    pendingBefore = ship.PendingItems();
  }
  int first = -1;
  Strings pendingBefore;
};

bool Listed(const Strings& items, const std::string& item) {
  return std::find(items.begin(), items.end(), item) != items.end();
}

// Whole under its final name, with every file of the cast.
bool WholeArchive(const Ship& ship, const std::string& archive, const std::string& base) {
  if (!ship.dir.Exists(archive)) return false;
  Strings cast;
  for (const auto& name : kCast) cast.push_back(base + name.substr(7));
  const auto listing = test::ListArchive(ship.dir / archive);
  return listing.exitCode == 0 && listing.names == cast;
}

Strings ProblemsAfterAStopWithPending(const PendingShip& crash) {
  Strings problems;
  const Ship& ship = crash.ship;
  auto castFiles = test::FilesBelow(ship.dir / "d");
  std::erase_if(castFiles, [](const auto& entry) {
    const std::string name = entry.first.substr(entry.first.find_last_of('/') + 1);
    return name.ends_with(".prn") || name.front() == '~';
  });
  auto before = crash.castFiles;
  std::erase_if(before, [](const auto& entry) { return entry.first.ends_with(".prn"); });
  if (castFiles != before) problems.push_back("the cast's own files changed");
  if (ship.SettingsLines().size() != 8) problems.push_back("settings file not whole");
  const std::string cast = crash.CastNumber();
  if (cast != "002" && cast != "003") problems.push_back("cast number " + cast);

  if (ParsePendingList(ship.Lines("c/tidevault/tidevault-pending.txt")).state !=
      PendingListRead::State::Read)
    problems.push_back("pending list not whole");
  const Strings pending = ship.PendingItems();
  const std::string cruise = "q/CODES/2017/1711/";
  for (const auto& item : crash.pendingBefore) {
    if (Listed(pending, item)) continue;
    bool made = true;
    if (item == "1711001 Cruise zip")
      made = WholeArchive(ship, cruise + "CTD/1711001.zip", "1711001");
    if (item == "1711001 Cruise CTD\\ copies") made = ship.dir.Exists(cruise + "CTD/1711001.hex");
    if (item == "1711001 Cruise MRK\\ copies") made = ship.dir.Exists(cruise + "MRK/1711001.mrk");
    if (item == "1711001 Sample log")
      made = ship.dir.Exists(cruise + "LOGS/1711001.Log") &&
             ship.dir.Read(cruise + "LOGS/1711001.Log").ends_with("\r\n");
    if (!made) problems.push_back("lost from the pending list, and not made: " + item);
  }
  if (cast == "003") {
    for (const char* folder : {"c/TEMP/", "k/1711SR/", "q/CODES/2017/1711/CTD/"}) {
      const std::string label = std::string(folder) == "c/TEMP/"     ? "Local zip"
                                : std::string(folder) == "k/1711SR/" ? "Flash drive zip"
                                                                     : "Cruise zip";
      if (!WholeArchive(ship, std::string(folder) + "1711002.zip", "1711002") &&
          !Listed(pending, "1711002 " + label))
        problems.push_back("cast 1711002 moved past without its " + label);
    }
  }
  for (const char* folder : {"c/TEMP/", "k/1711SR/", "q/CODES/2017/1711/CTD/"}) {
    for (const char* base : {"1711001", "1711002"}) {
      const std::string archive = std::string(folder) + base + ".zip";
      if (ship.dir.Exists(archive) && !WholeArchive(ship, archive, base))
        problems.push_back("truncated or partial archive under its final name: " + archive);
    }
  }
  for (const char* folder : {"q/CODES/2017/1711/MRK", "q/CODES/2017/1711/CTD"}) {
    for (const auto& name : ship.Files(folder)) {
      // Copies that differed were moved aside on purpose, never over anything.
      if (name == "readme.txt" || name.ends_with(".zip") || name.front() == '~' ||
          name.ends_with(".sha256") || name.find(".damaged") != std::string::npos)
        continue;
      if (ship.dir.Read(std::string(folder) + "/" + name) != ship.dir.Read("d/1711SR/" + name))
        problems.push_back(std::string("copy differs from its source: ") + folder + "/" + name);
    }
  }
  return problems;
}

Strings StopWithPendingAndRunAgain(const std::function<void(CrashShip&)>& stop) {
  PendingShip crash;
  if (crash.first != kExitBackupIncomplete || crash.pendingBefore.empty())
    return {"the run with the network drive away left nothing pending (status " +
            std::to_string(crash.first) + ")"};
  stop(crash);
  Strings problems = ProblemsAfterAStopWithPending(crash);
  const int status = crash.Run({Term()});
  for (auto& problem : ProblemsAfterAStopWithPending(crash)) problems.push_back(problem);
  if (status != 0) problems.push_back("the run after ended with status " + std::to_string(status));
  if (crash.CastNumber() != "003") problems.push_back("the run after did not reach cast 003");
  if (!crash.ship.PendingItems().empty())
    problems.push_back("still pending after the run after: " + crash.ship.PendingItems()[0]);
  for (const char* folder : {"c/TEMP/", "k/1711SR/", "q/CODES/2017/1711/CTD/"})
    for (const char* base : {"1711001", "1711002"})
      if (!WholeArchive(crash.ship, std::string(folder) + base + ".zip", base))
        problems.push_back(std::string("no whole archive ") + folder + base + ".zip");
  for (const auto& leftover : test::PartialFilesBelow(crash.ship.dir.Path()))
    problems.push_back("left behind: " + leftover);
  return problems;
}

TEST(CrashWalk, ARunWithPendingTargetsStoppedDeadThenRunAgain) {
  int operations = 0;
  {
    PendingShip clean;
    ASSERT_EQ(clean.first, kExitBackupIncomplete);
    ASSERT_FALSE(clean.pendingBefore.empty());
    const test::ProgramRun run =
        test::RunProgram({CrashChild(), "0"}, clean.ship.dir / "answers.txt",
                         {"TIDEVAULT_DRIVES=" + clean.ship.DriveMapText()});
    ASSERT_EQ(run.status, 0) << run.output;
    ASSERT_EQ(clean.CastNumber(), "003");
    ASSERT_TRUE(clean.ship.PendingItems().empty());
    ASSERT_EQ(std::sscanf(run.output.c_str(), "operations %d", &operations), 1) << run.output;
  }
  WalkEveryStop("crash walk with pending targets", operations,
                EnvironmentNumber("TIDEVAULT_PENDING_WALK_STRIDE", 5), [](int n) {
                  return StopWithPendingAndRunAgain([n](CrashShip& crash) {
                    crash.Run({CrashChild(), std::to_string(n)});
                  });
                });
}

TEST(CrashWalk, RealRunsWithPendingTargetsKilledAtRandomMoments) {
  PendingShip timing;
  const auto start = std::chrono::steady_clock::now();
  ASSERT_EQ(timing.Run({Term()}), 0);
  const auto whole = std::chrono::duration_cast<std::chrono::microseconds>(
      std::chrono::steady_clock::now() - start);
  KillAtRandomMoments(
      "kill stress with pending targets",
      std::max(1, EnvironmentNumber("TIDEVAULT_KILL_RUNS", 30) / 3), 20171115, whole,
      [](const std::function<void(CrashShip&)>& stop) { return StopWithPendingAndRunAgain(stop); });
}

}  // namespace
}  // namespace tv
