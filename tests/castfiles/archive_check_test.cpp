#include "castfiles/archive_check.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "castfiles/archiver.h"
#include "support/ship.h"

namespace tv {
namespace {

// Check Cruise starts archivers in quick succession, several at once, each with its output in a
// file of its own. Every one of many such checks must start and list its archive: a check that
// could not start would be reported as a gap that is not there. Run on both hosts (under Wine,
// the output files of archivers that had just ended once kept a new one from starting).
TEST(ArchiveCheck, ManyChecksAtOnceAllStartAndList) {
  test::ShipConsole ship(DateTime{2017, 11, 14, 10, 40, 22});
  ship.dir.Write("c/TEMP/1711001.hex", std::string(4096, 'x'));
  auto made = ship.launcher.Launch(
      {kNormalBackupArchiver, "a", "-tzip", ship.files.HostPath("C:\\TEMP\\1711001.zip"),
       ship.files.HostPath("C:\\TEMP\\1711001.hex")},
      true);
  ASSERT_TRUE(made);
  ASSERT_TRUE(made->WaitFor(60000));
  ASSERT_EQ(made->ExitCode(), 0);

  constexpr int kRounds = 12;
  constexpr int kAtOnce = 8;
  int listed = 0;
  std::vector<std::string> failures;
  for (int round = 0; round < kRounds; ++round) {
    std::vector<std::unique_ptr<ArchiveCheck>> checks;
    for (int i = 0; i < kAtOnce; ++i) {
      checks.push_back(std::make_unique<ArchiveCheck>(ship.host, kNormalBackupArchiver,
                                                      "C:\\TEMP\\1711001.zip"));
      checks.back()->Start();
    }
    for (bool running = true; running;) {
      running = false;
      for (auto& check : checks) running = !check->Poll() || running;
    }
    for (auto& check : checks) {
      if (check->Result() == ArchiveCheck::Outcome::Listed && check->Entries().size() == 1) {
        ++listed;
      } else {
        failures.push_back(std::to_string(static_cast<int>(check->Result())) + " " +
                           std::to_string(check->Entries().size()) + " " + check->Failure());
      }
    }
  }
  EXPECT_EQ(listed, kRounds * kAtOnce);
  for (const auto& failure : failures) ADD_FAILURE() << failure;
}

}  // namespace
}  // namespace tv
