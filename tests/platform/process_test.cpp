/*
 * Checks that Launch gives no handle when the program is missing, when argv is empty, or when the
 * fault plan fails its operation.
 */
#include "platform/process.h"

#include <gtest/gtest.h>

#include "platform/fault_plan.h"
#include "platform/file_system.h"
#include "support/temp_dir.h"

namespace tv {
namespace {

using test::TempDir;

TEST(ProcessTest, SaysWhenTheProgramCannotBeStarted) {
  TempDir dir;
  FaultPlan faults;
  FileSystem files(dir.Drives(), &faults);
  ProcessLauncher launcher(files);
  EXPECT_FALSE(launcher.Launch({"C:\\tidevault\\no-such-archiver.exe", "a"}));
  EXPECT_FALSE(launcher.Launch({}));
  // Fails the next operation the plan counts, so that even an existing program is refused.
  faults.FailOperation(faults.Count() + 1);
  EXPECT_FALSE(launcher.Launch({"true"}));
}

}  // namespace
}  // namespace tv
