// One run at a time per settings file: a second start while the first still runs does nothing.
#include <gtest/gtest.h>

#include <memory>

#include "app/program.h"
#include "support/ship.h"

namespace tv {
namespace {

using test::PutCast;
using test::Ship;
using Strings = std::vector<std::string>;

const std::string kAlreadyRunning =
    "A backup is already running (another Tidevault holds C:\\tidevault\\tidevault.cfg.lock). "
    "Nothing was done.";

// The second press of Ctrl+Alt+B: the first run has backed the cast up and still shows its
// notice. The second must not add the cast's rows to the sample log again.
TEST(RunLock, ASecondProgramOnTheSameSettingsTouchesNothing) {
  Ship ship;
  ship.Settings("001", "AUTO");
  PutCast(ship.dir, "d/1711SR", "1711001");
  auto first = std::make_unique<Program>(ship.host);
  first->Load();
  ASSERT_TRUE(first->PostIt().Visible) << ship.dialogs.Texts()[0];
  const std::string log = ship.dir.Read("q/CODES/2017/1711/LOGS/1711001.Log");
  const std::string settings = ship.dir.Read("c/tidevault/tidevault.cfg");
  const Strings zips = ship.Files("c/TEMP");
  ship.dialogs.messages.clear();

  Program second(ship.host);
  second.Load();

  EXPECT_EQ(ship.dialogs.Texts(), Strings{kAlreadyRunning});
  EXPECT_TRUE(second.Ended());
  EXPECT_EQ(second.ExitStatus(), kExitAlreadyRunning);
  EXPECT_FALSE(second.Backup().Visible);
  EXPECT_EQ(ship.dir.Read("q/CODES/2017/1711/LOGS/1711001.Log"), log);
  EXPECT_EQ(ship.dir.Read("c/tidevault/tidevault.cfg"), settings);
  EXPECT_EQ(ship.Files("c/TEMP"), zips);

  // Once the first has gone, the next start runs.
  first.reset();
  ship.dialogs.messages.clear();
  ship.Settings("002", "MANUAL");
  Program third(ship.host);
  third.Load();
  EXPECT_FALSE(third.Ended());
  EXPECT_TRUE(third.Backup().Visible);
  EXPECT_TRUE(ship.dialogs.messages.empty());
  EXPECT_TRUE(ship.dialogs.Problems().empty());
}

// The very first start, before the settings directory exists, opens the window as always.
TEST(RunLock, WithoutTheSettingsDirectoryTheWindowStillOpens) {
  Ship ship;
  std::filesystem::remove_all(ship.dir / "c/tidevault");
  Program first(ship.host);
  Program second(ship.host);

  first.Load();
  second.Load();

  for (Program* program : {&first, &second}) {
    EXPECT_FALSE(program->Ended());
    EXPECT_TRUE(program->Backup().Visible);
    EXPECT_EQ(program->Backup().Text1, BackupWindow{}.Text1);
  }
  EXPECT_TRUE(ship.dialogs.messages.empty());
}

}  // namespace
}  // namespace tv
