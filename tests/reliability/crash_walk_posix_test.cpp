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
//   TIDEVAULT_CRASH_WALK_STRIDE=k  stops at every k-th operation only (a bounded sample)
//   TIDEVAULT_KILL_RUNS=n          number of killed real runs (default 30)
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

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

#include "reliability/walk_support.h"
#include "support/run_program.h"
#include "support/ship.h"

extern char** environ;

namespace tv {
namespace {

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
    ship.PutFullCast("1711001");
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

  const int stride = EnvironmentNumber("TIDEVAULT_CRASH_WALK_STRIDE", 1);
  int stops = 0;
  int held = 0;
  Strings faults;
  for (int n = 1; n <= operations; n += stride) {
    const Strings problems = StopAndRunAgain([n](CrashShip& crash) {
      crash.Run({CrashChild(), std::to_string(n)});
    });
    ++stops;
    if (problems.empty()) {
      ++held;
    } else {
      faults.push_back("stopped before operation " + std::to_string(n) + ": " +
                       test::Joined(problems));
    }
  }
  std::printf("crash walk: %d stops made (of %d operations), %d held\n", stops, operations, held);
  std::fflush(stdout);
  for (const auto& fault : faults) ADD_FAILURE() << fault;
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

  const int runs = EnvironmentNumber("TIDEVAULT_KILL_RUNS", 30);
  std::mt19937 random(20171114);
  std::uniform_int_distribution<long long> moment(0, whole.count());
  int held = 0;
  Strings faults;
  for (int i = 0; i < runs; ++i) {
    const auto at = std::chrono::microseconds(moment(random));
    const Strings problems = StopAndRunAgain([at](CrashShip& crash) {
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
  std::printf("kill stress: %d runs killed (a whole run takes %lld us), %d held\n", runs,
              static_cast<long long>(whole.count()), held);
  std::fflush(stdout);
  for (const auto& fault : faults) ADD_FAILURE() << fault;
}

}  // namespace
}  // namespace tv
