// Processes on Windows: the quoted command line, waiting with a limit, the program from PATH,
// the output kept for the archiver's checks, and the kill of an abandoned wait.
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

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

// The temp directory (TMP) set to a test's own while it lives, to see what is left there.
class TempFilesIn {
 public:
  explicit TempFilesIn(const std::string& directory) {
    wchar_t old[MAX_PATH + 1];
    DWORD length = GetEnvironmentVariableW(L"TMP", old, MAX_PATH + 1);
    if (length > 0 && length <= MAX_PATH) old_ = std::wstring(old, length);
    SetEnvironmentVariableA("TMP", directory.c_str());
  }
  ~TempFilesIn() { SetEnvironmentVariableW(L"TMP", old_ ? old_->c_str() : nullptr); }

 private:
  std::optional<std::wstring> old_;
};

size_t EntriesIn(const std::string& directory) {
  size_t count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    (void)entry;
    ++count;
  }
  return count;
}

// Two children at once, each writing more than any pipe holds while nobody reads: each runs
// to its end, and each handle gives back only its own child's output and errors, in the order
// written. The files that held them are gone with the handles.
TEST(ProcessWin32Test, KeepsEachChildsOutputAndErrorsUntilItHasEnded) {
  TempDir dir;
  dir.MakeDir("tmp");
  TempFilesIn temp(dir / "tmp");
  FileSystem files(dir.Drives());
  ProcessLauncher launcher(files);
  const long filler = 3L << 20;
  auto first = launcher.Launch({kChild, "talk", "first", std::to_string(filler), "300", "0"}, true);
  auto second = launcher.Launch({kChild, "talk", "second", "10", "0", "2"}, true);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->Output(), "");  // not before its end
  ASSERT_TRUE(second->WaitFor(30000));
  ASSERT_TRUE(first->WaitFor(30000));
  EXPECT_EQ(first->ExitCode(), 0);
  EXPECT_EQ(second->ExitCode(), 2);
  const std::string head = "out first\nerr first\nout again\n";
  const std::string output = first->Output();
  EXPECT_EQ(output.size(), head.size() + filler);
  EXPECT_EQ(output.substr(0, head.size()), head);
  EXPECT_EQ(output.find_first_not_of('x', head.size()), std::string::npos);
  EXPECT_EQ(second->Output(), "out second\nerr second\nout again\nxxxxxxxxxx");
  EXPECT_EQ(second->Output(), second->Output());  // read again, the same
  first.reset();
  second.reset();
  EXPECT_EQ(EntriesIn(dir / "tmp"), 0u);
}

// Children started one after another, a few at a time, as Check Cruise starts its archivers:
// every one starts and keeps its own output, however quickly the files of those before it are
// made and deleted in the same temporary folder. (Under Wine the file of a child that has just
// ended can stay a moment after its last handle: its name must not be taken again.)
TEST(ProcessWin32Test, EveryChildStartsWhileOthersComeAndGo) {
  TempDir dir;
  dir.MakeDir("tmp");
  TempFilesIn temp(dir / "tmp");
  FileSystem files(dir.Drives());
  ProcessLauncher launcher(files);
  std::vector<std::unique_ptr<ProcessHandle>> running;
  for (int started = 0; started < 100; ++started) {
    const std::string name = "child" + std::to_string(started);
    auto child = launcher.Launch({kChild, "talk", name, "0", "0", "0"}, true);
    ASSERT_TRUE(child) << name << " did not start";
    running.push_back(std::move(child));
    if (running.size() < 4) continue;
    ASSERT_TRUE(running.front()->WaitFor(30000));
    EXPECT_EQ(running.front()->Output().substr(0, 4), "out ");
    running.erase(running.begin());
  }
  // The last few end too before their folder goes.
  for (const auto& child : running) ASSERT_TRUE(child->WaitFor(30000));
}

TEST(ProcessWin32Test, KeepsNoOutputUnlessAsked) {
  TempDir dir;
  FileSystem files(dir.Drives());
  ProcessLauncher launcher(files);
  auto handle = launcher.Launch({kChild, "talk", "dropped", "10", "0", "0"});
  ASSERT_TRUE(handle);
  ASSERT_TRUE(handle->WaitFor(30000));
  EXPECT_EQ(handle->ExitCode(), 0);
  EXPECT_EQ(handle->Output(), "");
}

// The operator abandons the wait: the child ends at once, reads as failed, and what it wrote
// before is still there to be shown. A child that has already ended keeps its own exit code.
TEST(ProcessWin32Test, KillEndsTheChildAtOnceAndKeepsWhatItWrote) {
  TempDir dir;
  FileSystem files(dir.Drives());
  ProcessLauncher launcher(files);
  auto stuck = launcher.Launch({kChild, "talk", "stuck", "0", "120000", "0", dir / "talked"}, true);
  ASSERT_TRUE(stuck);
  for (int i = 0; i < 3000 && !dir.Exists("talked"); ++i) Sleep(10);
  ASSERT_TRUE(dir.Exists("talked"));
  EXPECT_FALSE(stuck->WaitFor(0));
  const auto before = std::chrono::steady_clock::now();
  stuck->Kill();
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(10));
  EXPECT_TRUE(stuck->WaitFor(0));
  EXPECT_EQ(stuck->ExitCode(), -1);
  EXPECT_EQ(stuck->Output(), "out stuck\nerr stuck\nout again\n");
  stuck->Kill();  // twice does no harm
  EXPECT_EQ(stuck->ExitCode(), -1);

  auto ended = launcher.Launch({kChild, "exit", "0", "5"}, true);
  ASSERT_TRUE(ended);
  ASSERT_TRUE(ended->WaitFor(30000));
  ended->Kill();
  EXPECT_EQ(ended->ExitCode(), 5);
}

}  // namespace
}  // namespace tv
