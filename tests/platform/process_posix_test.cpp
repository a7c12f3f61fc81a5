// Processes on a POSIX host: /bin/sh, sleep and 7za from PATH.
#include <gtest/gtest.h>

#include <chrono>

#include "platform/file_system.h"
#include "platform/process.h"
#include "support/temp_dir.h"

namespace tv {
namespace {

using test::TempDir;

TEST(ProcessTest, PassesEachArgumentAsItIsWithoutAShell) {
  TempDir dir;
  FileSystem files(dir.Drives());
  ProcessLauncher launcher(files);
  std::string out = dir / "with blank/out.txt";
  dir.MakeDir("with blank");
  auto handle = launcher.Launch(
      {"/bin/sh", "-c", "printf '%s|' \"$@\" > \"$0\"", out, "a b", "*.*", "$HOME;x"});
  ASSERT_TRUE(handle);
  ASSERT_TRUE(handle->WaitFor(10000));
  EXPECT_EQ(handle->ExitCode(), 0);
  EXPECT_EQ(dir.Read("with blank/out.txt"), "a b|*.*|$HOME;x|");
}

TEST(ProcessTest, ReturnsAtOnceAndCanBeWaitedOnWithALimit) {
  FileSystem files{DriveMap{}};
  ProcessLauncher launcher(files);
  auto handle = launcher.Launch({"sleep", "2"});
  ASSERT_TRUE(handle);
  EXPECT_FALSE(handle->WaitFor(50));
  EXPECT_EQ(handle->ExitCode(), -1);
  EXPECT_TRUE(handle->WaitFor(10000));
  EXPECT_EQ(handle->ExitCode(), 0);
}

TEST(ProcessTest, TheArchiverPathFallsBackToSevenZipOnThePath) {
  TempDir dir;
  FileSystem files(dir.Drives());
  ProcessLauncher launcher(files);
  dir.Write("d/in.txt", "payload");
  auto handle = launcher.Launch({"C:\\tidevault\\7za.exe", "a", dir / "out.zip", dir / "d/in.txt"});
  ASSERT_TRUE(handle);
  ASSERT_TRUE(handle->WaitFor(30000));
  EXPECT_EQ(handle->ExitCode(), 0);
  EXPECT_TRUE(dir.Exists("out.zip"));
}

// The output of a program the launcher was asked to keep, both streams, even when it is larger
// than a pipe holds and nobody reads it while the program runs.
TEST(ProcessTest, KeepsTheOutputAndErrorsOfAProgramWhenAsked) {
  FileSystem files{DriveMap{}};
  ProcessLauncher launcher(files);
  auto handle = launcher.Launch(
      {"/bin/sh", "-c", "head -c 300000 /dev/zero | tr '\\0' x; echo; echo gone wrong >&2; exit 3"},
      true);
  ASSERT_TRUE(handle);
  ASSERT_TRUE(handle->WaitFor(10000));
  EXPECT_EQ(handle->ExitCode(), 3);
  const std::string output = handle->Output();
  EXPECT_EQ(output.size(), 300000u + 1 + 11);
  EXPECT_EQ(output.substr(output.size() - 11), "gone wrong\n");

  auto quiet = launcher.Launch({"/bin/sh", "-c", "echo not kept"});
  ASSERT_TRUE(quiet->WaitFor(10000));
  EXPECT_EQ(quiet->Output(), "");
}

TEST(ProcessTest, KillEndsTheProgramAtOnce) {
  FileSystem files{DriveMap{}};
  ProcessLauncher launcher(files);
  auto handle = launcher.Launch({"sleep", "30"}, true);
  ASSERT_TRUE(handle);
  handle->Kill();
  // Ended as Kill returns: a wait of no time at all finds it ended.
  EXPECT_TRUE(handle->WaitFor(0));
  EXPECT_EQ(handle->ExitCode(), -1);
}

}  // namespace
}  // namespace tv
