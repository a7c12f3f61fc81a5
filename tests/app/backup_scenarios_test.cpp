// The backup scenarios that every front end runs (support/backup_scenarios.h), driven through
// the program itself: its window models stand for the windows.
#include "support/backup_scenarios.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "app/program.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "platform/host.h"
#include "platform/process.h"
#include "support/run_program.h"
#include "support/scripted_dialogs.h"

namespace tv {
namespace {

using test::BackupScenario;
using test::Start;

// The archives of a cast in a folder below the temp directory ("c/TEMP/1711001"): its name and
// any extension the archiver gave it.
std::vector<std::string> ArchivesOf(const test::TempDir& temp, const std::string& folderAndCast) {
  // The folder is everything before the last slash and the cast what follows: "c/TEMP/1711001"
  // gives "c/TEMP" and "1711001"; the prefix test with the dot counts "1711001.zip" but not
  // "17110010.zip".
  const std::string folder = folderAndCast.substr(0, folderAndCast.rfind('/'));
  const std::string cast = folderAndCast.substr(folderAndCast.rfind('/') + 1);
  std::vector<std::string> archives;
  std::error_code ignored;
  // A missing folder only sets the ignored error code and yields no entries, so the result is
  // empty instead of an exception.
  for (const auto& entry : std::filesystem::directory_iterator(temp / folder, ignored)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(cast + ".", 0) == 0) archives.push_back(entry.path().string());
  }
  return archives;
}

// Parameterised over test::BackupScenarios(); each scenario brings its layout, its boxes and their
// answers, what the operator does, and what it expects.
class BackupScenarios : public ::testing::TestWithParam<BackupScenario> {};

TEST_P(BackupScenarios, RunThroughTheProgram) {
  const BackupScenario& scenario = GetParam();
  test::TempDir temp;
  // The ship's drives are laid out first, so the scenario's own files go on top of them.
  test::LayOutShipDrives(temp);
  scenario.LayOut(temp);
  FileSystem files{temp.Drives()};
  ProcessLauncher launcher{files};
  // A fixed clock gives the program the same date and time in every run.
  FixedClock clock{DateTime{2017, 10, 20, 17, 50, 0}};
  test::ScriptedDialogs dialogs;
  Host host{files, launcher, clock, dialogs};
  Program program{host};
  // Only boxes answered other than Ok are scripted, in order, so the script's answers line up with
  // those boxes alone.
  for (const test::Box& box : scenario.boxes)
    if (box.answer != Answer::Ok) dialogs.Then(box.answer);

  program.Load();
  const auto& does = scenario.operatorDoes;
  // The operator's edits go into the window model before any command, as typing into the window
  // would.
  if (!does.typedCast.empty()) program.Backup().Text1[text1::kCastNumber] = does.typedCast;
  if (does.flashDriveOff) program.Backup().Check1[check1::kFlashZip] = false;
  if (does.start != Start::Nothing) {
    // ZipBackup is clicked as command index 2 and any other start as 3.
    program.Command1_Click(does.start == Start::ZipBackup ? 2 : 3);
  }

  const auto& expected = scenario.expected;
  // After the run, the script must report no problem and have every answer used; critical is
  // compared only over the boxes both lists hold, so a count mismatch reported just above never
  // indexes past either list.
  EXPECT_EQ(dialogs.Problems(), std::vector<std::string>{});
  EXPECT_TRUE(dialogs.AllAnswersUsed());
  std::vector<std::string> texts;
  for (const test::Box& box : scenario.boxes) texts.push_back(box.text);
  EXPECT_EQ(dialogs.Texts(), texts);
  for (std::size_t i = 0; i < std::min(texts.size(), dialogs.messages.size()); ++i)
    EXPECT_EQ(dialogs.messages[i].critical, scenario.boxes[i].critical) << texts[i];
  for (const std::string& archive : expected.archives) {
    const auto archives = ArchivesOf(temp, archive);
    // ASSERT stops the test when a cast has no archive or several, before archives[0] is read; 7za
    // t then tests that archive, and exit 0 means it reads back whole.
    ASSERT_EQ(archives.size(), 1u) << archive;
    EXPECT_EQ(test::RunProgram({"7za", "t", archives[0]}).status, 0) << archives[0];
  }
  for (const std::string& archive : expected.noArchives)
    EXPECT_EQ(ArchivesOf(temp, archive), std::vector<std::string>{}) << archive;
  for (const std::string& file : expected.files) EXPECT_TRUE(temp.Exists(file)) << file;
  for (const std::string& file : expected.noFiles) EXPECT_FALSE(temp.Exists(file)) << file;
  // Visibility comes from the program's window models, as no real window exists in this test.
  EXPECT_EQ(program.Backup().Visible, expected.windowShown);
  EXPECT_EQ(program.PostIt().Visible, expected.noticeShown);
  if (!expected.noticeFields.empty()) {
    const auto& shown = program.PostIt().Text1;
    EXPECT_EQ(std::vector<std::string>(shown.begin(), shown.end()), expected.noticeFields);
  }
  if (!expected.castField.empty()) {
    EXPECT_EQ(program.Backup().Text1[text1::kCastNumber], expected.castField);
  }
  // The settings file's cast line is compared in every scenario.
  EXPECT_EQ(test::SettingsCastLine(temp), expected.settingsCast);
  // An empty endedWith means the run must still be going; otherwise it must have ended, with that
  // exit status.
  EXPECT_EQ(program.Ended(), expected.endedWith.has_value());
  if (expected.endedWith) {
    EXPECT_EQ(program.ExitStatus(), *expected.endedWith);
  }
}

// Each case is named after its scenario, and gtest accepts only names made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(EveryFrontEnd, BackupScenarios,
                         ::testing::ValuesIn(test::BackupScenarios()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tv
