// Processes on Windows: the quoted command line, waiting with a limit, the program from PATH.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/command_line.h"
#include "platform/file_system.h"
#include "platform/process.h"
#include "support/temp_dir.h"

namespace tv {
namespace {

using test::TempDir;

const std::string kChild = std::string(TIDEVAULT_BIN_DIR) + "/tidevault_test_child.exe";

std::string Joined(const std::vector<std::string>& args) {
  std::string text;
  for (const auto& arg : args) text += arg + "|";
  return text;
}

TEST(ProcessWin32Test, EveryArgumentReachesTheChildAsItIs) {
  TempDir dir;
  FileSystem files(dir.Drives());
  ProcessLauncher launcher(files);
  dir.MakeDir("with blank");
  std::string out = dir / "with blank/argv.txt";
  std::vector<std::string> args = {
      "a b",          "*.*",         "",
      "say \"hi\"",   "trailing\\",  "D:\\dir with blank\\",
      "\\\\server",   "back\\\\\"q", "tab\there",
      "\"",           "x\\\"y\\\\",  "-tzip",
      "%PATH%;x&y|z", "caf\xE9",
  };
  std::vector<std::string> argv = {kChild, "echo", out};
  argv.insert(argv.end(), args.begin(), args.end());
  auto handle = launcher.Launch(argv);
  ASSERT_TRUE(handle);
  ASSERT_TRUE(handle->WaitFor(30000));
  EXPECT_EQ(handle->ExitCode(), 0);
  std::string expected = Joined(args) + "\n";
  EXPECT_EQ(dir.Read("with blank/argv.txt"), expected + expected) << WindowsCommandLine(argv);
}

TEST(ProcessWin32Test, ReturnsAtOnceAndCanBeWaitedOnWithALimit) {
  FileSystem files{DriveMap{}};
  ProcessLauncher launcher(files);
  auto handle = launcher.Launch({kChild, "exit", "1500", "7"});
  ASSERT_TRUE(handle);
  EXPECT_FALSE(handle->WaitFor(50));
  EXPECT_EQ(handle->ExitCode(), -1);
  EXPECT_TRUE(handle->WaitFor(30000));
  EXPECT_EQ(handle->ExitCode(), 7);
  EXPECT_TRUE(handle->WaitFor(0));  // stays ended
}

TEST(ProcessWin32Test, RunsTheGivenProgramOrTheOneOfTheSameNameOnThePath) {
  TempDir dir;
  FileSystem files(dir.Drives());
  ProcessLauncher launcher(files);
  // There: the operator's path (here C: is a test directory) runs as it is.
  dir.MakeDir("c/tidevault");
  std::filesystem::copy_file(kChild, dir / "c/tidevault/archiver.exe");
  auto given = launcher.Launch({"C:\\TIDEVAULT\\archiver.exe", "exit", "0", "3"});
  ASSERT_TRUE(given);
  ASSERT_TRUE(given->WaitFor(30000));
  EXPECT_EQ(given->ExitCode(), 3);
  // Not there: the search path, which starts with this program's own directory.
  auto searched = launcher.Launch({"C:\\nowhere\\tidevault_test_child.exe", "exit", "0", "4"});
  ASSERT_TRUE(searched);
  ASSERT_TRUE(searched->WaitFor(30000));
  EXPECT_EQ(searched->ExitCode(), 4);
}

}  // namespace
}  // namespace tv
