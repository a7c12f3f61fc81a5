/*
 * Checks RunLock through the drive map: one holder per lock path at a time, the lock freed when
 * its holder is destroyed while the file stays, and Unavailable when the directory is missing.
 */
#include "platform/run_lock.h"

#include <gtest/gtest.h>

#include <memory>

#include "support/temp_dir.h"

namespace tv {
namespace {

using test::TempDir;
using Outcome = RunLock::Outcome;

// The drive map turns this C: path into the test directory's c folder, as the Exists check below
// shows.
constexpr const char* kLock = "C:\\tidevault\\tidevault.cfg.lock";

TEST(RunLockTest, OneHolderAtATimeAndTheFileStays) {
  TempDir dir;
  dir.MakeDir("c/tidevault");
  FileSystem files(dir.Drives());

  // Heap-held so that reset can end the first holder while the second still lives.
  auto first = std::make_unique<RunLock>(files, kLock);
  RunLock second(files, kLock);
  EXPECT_EQ(first->State(), Outcome::Held);
  EXPECT_EQ(second.State(), Outcome::HeldByAnother);

  // The lock goes with its holder; the file left behind blocks nobody.
  first.reset();
  EXPECT_TRUE(dir.Exists("c/tidevault/tidevault.cfg.lock"));
  RunLock third(files, kLock);
  EXPECT_EQ(third.State(), Outcome::Held);
}

TEST(RunLockTest, AMissingDirectoryGivesNoLockAndBlocksNothing) {
  TempDir dir;
  FileSystem files(dir.Drives());
  RunLock first(files, kLock);
  RunLock second(files, kLock);
  EXPECT_EQ(first.State(), Outcome::Unavailable);
  EXPECT_EQ(second.State(), Outcome::Unavailable);
  // Neither attempt makes the missing directory.
  EXPECT_FALSE(dir.Exists("c/tidevault"));
}

}  // namespace
}  // namespace tv
