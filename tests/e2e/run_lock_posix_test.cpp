// Two real tidevault-term processes on one settings file: the second ends at once.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "support/run_program.h"
#include "support/ship.h"

namespace tv {
namespace {

using test::ProgramRun;
using test::PutCast;
using test::RunProgram;
using test::Ship;
using Strings = std::vector<std::string>;

TEST(RunLockEndToEnd, ASecondTidevaultEndsWhileTheFirstWaitsForTheOperator) {
  Ship ship;
  ship.Settings("001", "MANUAL");
  PutCast(ship.dir, "d/1711SR", "1711001");
  const std::string term = std::string(TIDEVAULT_BIN_DIR) + "/tidevault-term";
  const std::string drives = "TIDEVAULT_DRIVES=" + ship.DriveMapText();
  // The first run's keyboard: a pipe the test types into while the first waits for commands.
  const std::string keyboard = ship.dir / "keyboard";
  ASSERT_EQ(::mkfifo(keyboard.c_str(), 0600), 0);

  ProgramRun first;
  std::thread firstRun([&] { first = RunProgram({term}, keyboard, {drives}); });
  const int typing = ::open(keyboard.c_str(), O_WRONLY | O_CLOEXEC);
  // Whatever fails below, the first run gets its end of input and is waited for.
  struct EndOfInput {
    int typing;
    std::thread& run;
    ~EndOfInput() {
      if (typing >= 0) ::close(typing);
      if (run.joinable()) run.join();
    }
  } endOfInput{typing, firstRun};
  ASSERT_GE(typing, 0);
  // A settings write shows that the first run is past its start, and so holds the lock.
  const std::string command = "set 3 777\ncfg\n";
  ASSERT_EQ(::write(typing, command.data(), command.size()), static_cast<ssize_t>(command.size()));
  // Learnt from the settings file the first run writes; the bound is only against a hang.
  for (int waited = 0; ship.SettingsLines()[2] != "777" && waited < 6000; ++waited)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  ASSERT_EQ(ship.SettingsLines()[2], "777");

  ProgramRun second = RunProgram({term}, "", {drives});

  ASSERT_EQ(::write(typing, "quit\n", 5), 5);
  ::close(typing);
  endOfInput.typing = -1;
  firstRun.join();
  EXPECT_EQ(second.status, 5) << second.output;
  EXPECT_NE(second.output.find("A backup is already running (another Tidevault holds "
                               "C:\\tidevault\\tidevault.cfg.lock). Nothing was done."),
            std::string::npos)
      << second.output;
  EXPECT_EQ(first.status, 0) << first.output;
  EXPECT_EQ(ship.Files("c/TEMP"), Strings{"readme.txt"});
  EXPECT_EQ(ship.Files("q/CODES/2017/1711/LOGS"), Strings{"readme.txt"});
}

}  // namespace
}  // namespace tv
