#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/fault_plan.h"
#include "platform/file_system.h"
#include "support/temp_dir.h"

namespace tv {
namespace {

using test::TempDir;

constexpr const char* kPath = "C:\\tidevault\\tidevault.cfg";
constexpr const char* kFile = "c/tidevault/tidevault.cfg";
constexpr const char* kPartial = "c/tidevault/~tidevault.cfg.tvpart";

// Each operation of a write failed in turn, over an earlier file and where there was none: the
// name holds what it held before, nothing is left beside it, and the failure is not called done.
TEST(WriteWhole, EveryFailedStepLeavesTheEarlierFileOrNone) {
  const std::string bytes = "1711\r\nD:\\1711SR\\\r\n";
  std::vector<std::string> operations;
  {
    TempDir dir;
    dir.MakeDir("c/tidevault");
    FaultPlan plan;
    FileSystem files(dir.Drives(), &plan);
    ASSERT_TRUE(files.WriteWhole(kPath, bytes).ok);
    operations = plan.Operations();
  }
  std::vector<std::string> kinds;
  for (const auto& operation : operations)
    kinds.push_back(operation.substr(0, operation.find(' ')));
  EXPECT_EQ(kinds, (std::vector<std::string>{"open", "write", "close", "rename"}));

  const std::vector<std::optional<std::string>> earlierFiles{std::nullopt, "earlier"};
  for (const auto& earlier : earlierFiles) {
    for (int failing = 1; failing <= static_cast<int>(operations.size()); ++failing) {
      TempDir dir;
      dir.MakeDir("c/tidevault");
      if (earlier) dir.Write(kFile, *earlier);
      FaultPlan plan;
      plan.FailOperation(failing);
      FileSystem files(dir.Drives(), &plan);

      const WriteResult written = files.WriteWhole(kPath, bytes);

      const std::string what = operations[failing - 1] + (earlier ? ", over a file" : "");
      EXPECT_FALSE(written.ok) << what;
      EXPECT_EQ(dir.Exists(kFile), earlier.has_value()) << what;
      if (earlier) {
        EXPECT_EQ(dir.Read(kFile), *earlier) << what;
      }
      EXPECT_FALSE(dir.Exists(kPartial)) << what;
    }
  }
}

TEST(WriteWhole, ReplacesTheEarlierFileAndAPartialOneLeftBehind) {
  TempDir dir;
  dir.Write(kFile, "an earlier settings file, longer than the new one");
  // Left by a run cut short: written over, never taken for part of the new file.
  dir.Write(kPartial, "half of a file from a run cut short, longer than the new one");
  FileSystem files(dir.Drives());

  const WriteResult written = files.WriteWhole("c:\\TIDEVAULT\\TideVault.cfg", "new\r\n");

  EXPECT_TRUE(written.ok);
  EXPECT_EQ(written.reason, "");
  EXPECT_EQ(dir.Read(kFile), "new\r\n");
  EXPECT_FALSE(dir.Exists(kPartial));
}

TEST(WriteWhole, AFailureCarriesTheHostsReason) {
  TempDir dir;
  FileSystem files(dir.Drives());

  const WriteResult written = files.WriteWhole("C:\\no such folder\\report.csv", "a,b\r\n");

  EXPECT_FALSE(written.ok);
  EXPECT_NE(written.reason, "");
  EXPECT_EQ(files.LastFailure(), written.reason);  // kept for the callers that word it later
  // A success clears what an earlier failure left.
  dir.MakeDir("c/out");
  EXPECT_TRUE(files.WriteWhole("C:\\out\\report.csv", "a,b\r\n").ok);
  EXPECT_EQ(files.LastFailure(), "");
}

TEST(WriteWhole, AFillThatGivesUpLeavesTheEarlierFile) {
  TempDir dir;
  dir.Write("d/1711001.prn", "earlier print file\r\n");
  FileSystem files(dir.Drives());

  const WriteResult given = files.WriteWhole("D:\\1711001.prn", [](TextWriter& out) {
    out.WriteLine("header line");
    return false;  // an input could not be read
  });
  EXPECT_FALSE(given.ok);
  EXPECT_EQ(dir.Read("d/1711001.prn"), "earlier print file\r\n");
  EXPECT_FALSE(dir.Exists("d/~1711001.prn.tvpart"));

  const WriteResult filled = files.WriteWhole("D:\\1711001.prn", [](TextWriter& out) {
    for (int i = 0; i < 3; ++i) out.WriteLine("line " + std::to_string(i));
    return true;
  });
  EXPECT_TRUE(filled.ok);
  EXPECT_EQ(dir.Read("d/1711001.prn"), "line 0\r\nline 1\r\nline 2\r\n");
}

// The read ahead of a digest asks the fault plan when it is made, on the caller's thread.
TEST(DigestLater, IsAnOperationOfTheFaultPlan) {
  TempDir dir;
  dir.Write("d/1711001.hex", "abc");
  FaultPlan plan;
  plan.FailOperation(2);
  FileSystem files(dir.Drives(), &plan);

  const auto read = files.DigestLater("D:\\1711001.HEX", true);
  const auto refused = files.DigestLater("D:\\1711001.hex", true);

  EXPECT_EQ(plan.Operations(),
            (std::vector<std::string>{"read D:\\1711001.HEX", "read D:\\1711001.hex"}));
  const std::optional<FileDigest> digest = read();
  ASSERT_TRUE(digest);
  EXPECT_EQ(digest->size, 3u);
  EXPECT_EQ(digest->crc32, 0x352441C2u);  // CRC-32 of "abc"
  EXPECT_EQ(digest->sha256.size(), 64u);
  EXPECT_FALSE(refused());
}

}  // namespace
}  // namespace tv
