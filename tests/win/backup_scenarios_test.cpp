// The backup scenarios that every front end runs (support/backup_scenarios.h), driven through
// the Win32 main window: real message boxes answered by the operator, the real archiver.
#include "support/backup_scenarios.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "ship_drives.h"
#include "win_rig.h"

namespace tv::win::test {
namespace {

using tv::test::BackupScenario;
using tv::test::Start;

// The Answer becomes the Win32 button id the desk clicks. Ok, and any value not listed, leaves the
// switch and gets IDOK.
int Button(Answer answer) {
  switch (answer) {
    case Answer::Yes:
      return IDYES;
    case Answer::No:
      return IDNO;
    case Answer::Retry:
      return IDRETRY;
    case Answer::Cancel:
      return IDCANCEL;
    case Answer::Ok:
      break;
  }
  return IDOK;
}

// The archives of a cast in a folder ("c/TEMP/1711001").
std::vector<std::string> Archives(WinRig& rig, const std::string& folderAndCast) {
  // The text splits at its last slash: "c/TEMP/1711001" becomes the folder "c/TEMP" and the cast
  // "1711001".
  const std::size_t slash = folderAndCast.rfind('/');
  return ArchivesOf(rig.temp, folderAndCast.substr(0, slash), folderAndCast.substr(slash + 1));
}

class BackupScenarios : public ::testing::TestWithParam<BackupScenario> {};

TEST_P(BackupScenarios, RunThroughTheWin32Window) {
  const BackupScenario& scenario = GetParam();
  WinRig rig;
  LayOutDrives(rig.temp);
  scenario.LayOut(rig.temp);
  // The answers are queued before the window loads, because the boxes appear during Load and the
  // presses below. Each answer is then matched to the next box by its title, in order.
  for (const tv::test::Box& box : scenario.boxes) rig.desk.Press(box.title, Button(box.answer));

  rig.window.Load();
  const auto& does = scenario.operatorDoes;
  if (!does.typedCast.empty()) rig.Type(3, does.typedCast);
  if (does.flashDriveOff) {
    // Pressing this box for a scenario with flashDriveOff must leave it unchecked.
    rig.Press(ids::kCheck1 + 1);
    EXPECT_FALSE(rig.Checked(ids::kCheck1 + 1));
  }
  if (does.start != Start::Nothing) {
    // ZipBackup presses kCommand1 + 2, and any other start presses kCommand1 + 3.
    rig.Press(ids::kCommand1 + (does.start == Start::ZipBackup ? 2 : 3));
  }

  const auto& expected = scenario.expected;
  // An empty Problems means no unexpected box came and no expected box went missing.
  EXPECT_EQ(rig.desk.Problems(), "");
  EXPECT_TRUE(rig.desk.AllAnswered());
  std::string texts;
  for (const tv::test::Box& box : scenario.boxes) texts += (texts.empty() ? "" : " | ") + box.text;
  EXPECT_EQ(rig.desk.Texts(), texts);
  // Only the boxes present in both lists are compared. A difference in count already shows up in
  // the Texts comparison above.
  for (std::size_t i = 0; i < std::min(scenario.boxes.size(), rig.desk.Seen().size()); ++i)
    EXPECT_EQ(rig.desk.Seen()[i].critical, scenario.boxes[i].critical) << scenario.boxes[i].text;
  for (const std::string& archive : expected.archives) {
    const auto archives = Archives(rig, archive);
    ASSERT_EQ(archives.size(), 1u) << archive;
    EXPECT_TRUE(ArchiveTestsGood(rig.temp, archives[0])) << archives[0];
  }
  for (const std::string& archive : expected.noArchives)
    EXPECT_EQ(Archives(rig, archive), std::vector<std::string>{}) << archive;
  for (const std::string& file : expected.files) EXPECT_TRUE(rig.temp.Exists(file)) << file;
  for (const std::string& file : expected.noFiles) EXPECT_FALSE(rig.temp.Exists(file)) << file;
  EXPECT_EQ(rig.MainShown(), expected.windowShown);
  EXPECT_EQ(rig.NoticeShown(), expected.noticeShown);
  for (std::size_t i = 0; i < expected.noticeFields.size(); ++i)
    EXPECT_EQ(rig.NoticeField(static_cast<int>(i)), expected.noticeFields[i]);
  if (!expected.castField.empty()) {
    EXPECT_EQ(rig.Field(3), expected.castField);
  }
  EXPECT_EQ(tv::test::SettingsCastLine(rig.temp), expected.settingsCast);
  EXPECT_EQ(rig.endedWith, expected.endedWith);
  // A window that stays is ready for the next cast.
  if (expected.windowShown) {
    // Both start buttons must be enabled again once a run is over.
    EXPECT_TRUE(IsWindowEnabled(rig.Control(ids::kCommand1 + 2)));
    EXPECT_TRUE(IsWindowEnabled(rig.Control(ids::kCommand1 + 3)));
  }
}

INSTANTIATE_TEST_SUITE_P(EveryFrontEnd, BackupScenarios,
                         ::testing::ValuesIn(tv::test::BackupScenarios()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tv::win::test
