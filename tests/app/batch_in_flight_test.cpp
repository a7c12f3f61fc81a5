// Batch Backup with several casts archived at once: what the operator reads still comes cast by
// cast, and an abandoned wait fails every cast in flight.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>

#include "app/program.h"
#include "support/ship.h"

namespace tv {
namespace {

using namespace std::chrono_literals;
using test::ListArchive;
using test::PutCast;
using test::Ship;
using Strings = std::vector<std::string>;

// The scripted operator, who also watches the wait: every call is kept, and `onShow` decides
// whether the wait goes on.
class WatchingDialogs : public test::ScriptedDialogs {
 public:
  struct Shown {
    std::string title;
    std::string ended;  // the path of the target that has just ended, or empty
  };
  bool ShowProgress(const WaitProgress& progress) override {
    const std::string ended =
        progress.justEnded >= 0
            ? progress.targets[static_cast<std::size_t>(progress.justEnded)].path
            : std::string();
    shown.push_back({progress.title, ended});
    return onShow ? onShow(progress) : true;
  }
  std::vector<Shown> shown;
  std::function<bool(const WaitProgress&)> onShow;
};

class BatchInFlight : public ::testing::Test {
 protected:
  BatchInFlight() {
    ship.Settings("001", "MANUAL");
    program.Load();
    program.SetProgressListener([this](const std::string& line) { progress.push_back(line); });
  }
  void TearDown() override { EXPECT_TRUE(dialogs.Problems().empty()); }

  void Click(int command) { program.Command1_Click(command); }

  Ship ship;
  WatchingDialogs dialogs;
  Host host{ship.files, ship.launcher, ship.clock, dialogs};
  Program program{host};
  Strings progress;
};

// Five casts, the third of which cannot be archived to C:\TEMP\: the next cast is under way
// before the first is waited for, yet the lines, the waits and the results come in cast order,
// and the failure in the middle is named without holding up the casts after it.
TEST_F(BatchInFlight, LinesAndResultsReadInCastOrder) {
  const Strings casts{"1711001", "1711002", "1711003", "1711004", "1711005"};
  for (const auto& base : casts) PutCast(ship.dir, "d/1711SR", base);
  ship.dir.MakeDir("c/TEMP/1711003.7z");
  std::string castFieldAtFirstWait;
  dialogs.onShow = [&](const WaitProgress&) {
    if (castFieldAtFirstWait.empty())
      castFieldAtFirstWait = program.Backup().Text1[text1::kCastNumber];
    return true;
  };
  dialogs.Then(Answer::No);

  Click(command1::kBatchBackup);

  // The first wait began with cast 002 (at least) already started.
  EXPECT_NE(castFieldAtFirstWait, "2");
  EXPECT_EQ(progress,
            (Strings{"Batch Backup: archiving cast 1711001, 0 casts done",
                     "Batch Backup: cast 1711001 verified",
                     "Batch Backup: archiving cast 1711002, 1 cast done",
                     "Batch Backup: cast 1711002 verified",
                     "Batch Backup: archiving cast 1711003, 2 casts done",
                     "Batch Backup: cast 1711003 FAILED: Local zip: C:\\TEMP\\1711003.7z - "
                     "FAILED: a folder has the archive's name",
                     "Batch Backup: archiving cast 1711004, 3 casts done",
                     "Batch Backup: cast 1711004 verified",
                     "Batch Backup: archiving cast 1711005, 4 casts done",
                     "Batch Backup: cast 1711005 verified",
                     "Batch Backup: 4 casts archived, stopped at cast 1711006; archive FAILED for "
                     "1711003; 1 target pending, tried again at the next backup"}));
  // Each wait shows only its own cast, each archive ending once, casts in order (the two
  // archives of one cast end in the machine's order).
  Strings titles, endedCasts, ended;
  for (const auto& shown : dialogs.shown) {
    if (titles.empty() || titles.back() != shown.title) titles.push_back(shown.title);
    if (shown.ended.empty()) continue;
    ended.push_back(shown.ended);
    endedCasts.push_back(shown.ended.substr(shown.ended.size() - 10, 7));
    EXPECT_EQ(endedCasts.back(), shown.title.substr(shown.title.size() - 7))
        << shown.ended << " shown as ended in the wait " << shown.title;
  }
  Strings expectedTitles, expectedCasts, expectedEnded;
  for (const auto& base : casts) {
    expectedTitles.push_back("Batch Backup: verifying cast " + base);
    expectedCasts.insert(expectedCasts.end(), {base, base});
    expectedEnded.insert(expectedEnded.end(),
                         {"C:\\TEMP\\" + base + ".7z", "K:\\1711SR\\" + base + ".7z"});
  }
  EXPECT_EQ(titles, expectedTitles);
  EXPECT_EQ(endedCasts, expectedCasts);
  std::sort(ended.begin(), ended.end());
  std::sort(expectedEnded.begin(), expectedEnded.end());
  EXPECT_EQ(ended, expectedEnded);

  for (const auto& base : casts) {
    for (const std::string folder : {"c/TEMP/", "k/1711SR/"}) {
      if (base == "1711003" && folder == "c/TEMP/") continue;
      auto listing = ListArchive(ship.dir / (folder + base + ".7z"));
      EXPECT_EQ(listing.exitCode, 0) << folder << base;
      EXPECT_EQ(listing.names.size(), 6u) << folder << base;
    }
  }
  EXPECT_EQ(ship.SettingsLines()[2], "006");
  Click(command1::kQuit);
  EXPECT_EQ(program.ExitStatus(), kExitBackupIncomplete);
}

// The operator abandons the first wait while the second cast's archives run too: both casts
// fail, each is reported in its turn, nothing half-written is left, and the batch then goes on
// to the next question as it always did.
TEST_F(BatchInFlight, AbandonFailsEveryCastInFlight) {
  PutCast(ship.dir, "d/1711SR", "1711001");
  PutCast(ship.dir, "d/1711SR", "1711002");
  bool abandoned = false;
  dialogs.onShow = [&](const WaitProgress& wait) {
    if (abandoned || wait.title != "Batch Backup: verifying cast 1711001") return true;
    abandoned = true;
    return false;
  };
  dialogs.Then(Answer::No);

  Click(command1::kBatchBackup);

  ASSERT_TRUE(abandoned);
  ASSERT_EQ(progress.size(), 5u);
  EXPECT_EQ(progress[0], "Batch Backup: archiving cast 1711001, 0 casts done");
  EXPECT_EQ(progress[1].rfind("Batch Backup: cast 1711001 FAILED: ", 0), 0u) << progress[1];
  EXPECT_EQ(progress[2], "Batch Backup: archiving cast 1711002, 1 cast done");
  EXPECT_EQ(progress[3].rfind("Batch Backup: cast 1711002 FAILED: ", 0), 0u) << progress[3];
  EXPECT_NE(progress[3].find("abandoned before it was verified"), std::string::npos) << progress[3];
  EXPECT_EQ(progress[4],
            "Batch Backup: 0 casts archived, stopped at cast 1711003; archive FAILED for "
            "1711001, 1711002; 4 targets pending, tried again at the next backup");
  EXPECT_EQ(ship.Files("c/TEMP"), Strings{"readme.txt"});
  EXPECT_EQ(ship.Files("k/1711SR"), Strings{"readme.txt"});
  EXPECT_EQ(dialogs.Texts(), Strings{"Cast 003.dat or .hex not found. Y to try next #"});
  Click(command1::kQuit);
  EXPECT_EQ(program.ExitStatus(), kExitBackupIncomplete);
}

}  // namespace
}  // namespace tv
