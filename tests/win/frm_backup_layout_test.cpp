/*
 * Checks what the main backup window and the notice show before any run: the labels, default field
 * values, tool tips, captions, switch states, the title and description text, and where controls
 * stand relative to one another. Each test builds its own WinRig. All but the notice test call
 * Load first, and that test reads the notice as it stands once the rig exists. Tool tips are read
 * through ToolTip, which asks the window's tool tip control for the text tied to one control.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/captions.h"
#include "layout_checks.h"
#include "win/controls.h"
#include "win_rig.h"

namespace tv::win::test {
namespace {

// Reads the text the main window's tool tip control holds for control and converts it from wide
// characters; the tests expect an empty string for a control that has no tip.
std::string ToolTip(WinRig& rig, HWND control) {
  return FromWide(ToolTipText(rig.window.ToolTipsHandle(), rig.window.Handle(), control));
}

TEST(FrmBackupLayout, SettingsFieldsShowLabelsDefaultsAndToolTips) {
  WinRig rig;
  rig.window.Load();  // no settings file: the design defaults
  ASSERT_EQ(rig.desk.Problems(), "");
  ASSERT_TRUE(rig.MainShown());
  // The fields are indexed from 1 to 6, as are the caption and tool tip arrays; each field must
  // hold what a default-constructed BackupWindow keeps in Text1 at the same index.
  for (int i = 1; i <= 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(rig.Text(rig.Control(ids::kText1Label + i)), captions::kText1Labels[i]);
    EXPECT_EQ(rig.Field(i), BackupWindow{}.Text1[i]);
    EXPECT_EQ(ToolTip(rig, rig.Control(ids::kText1 + i)), captions::kText1ToolTips[i]);
  }
  // Label 4 carries a tool tip of its own, while label 1 carries none.
  EXPECT_EQ(ToolTip(rig, rig.Control(ids::kText1Label + 4)), captions::kFlashDriveLabelToolTip);
  EXPECT_EQ(ToolTip(rig, rig.Control(ids::kText1Label + 1)), "");
}

TEST(FrmBackupLayout, SwitchesOrderAndCommandsShowCaptionsAndToolTips) {
  WinRig rig;
  rig.window.Load();
  // The three switches start checked and captioned "On"; each has its own meaning in the tool tip.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(rig.Text(rig.Control(ids::kCheck1 + i)), "On");
    EXPECT_TRUE(rig.Checked(ids::kCheck1 + i));
    EXPECT_EQ(ToolTip(rig, rig.Control(ids::kCheck1 + i)), captions::kCheck1Meanings[i]);
  }
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(rig.Text(rig.Control(ids::kOption1 + i)), captions::kOption1Captions[i]);
    EXPECT_EQ(ToolTip(rig, rig.Control(ids::kOption1 + i)), captions::kOption1ToolTips[i]);
  }
  // Of the two options, the first is the one chosen by default.
  EXPECT_TRUE(rig.Checked(ids::kOption1));
  EXPECT_FALSE(rig.Checked(ids::kOption1 + 1));
  EXPECT_EQ(rig.Text(rig.Control(ids::kChkAuto)), "Auto-Backup");
  EXPECT_EQ(ToolTip(rig, rig.Control(ids::kChkAuto)), captions::kAutoToolTip);
  EXPECT_FALSE(rig.Checked(ids::kChkAuto));
  // Captions and tips are listed in id order from kCommand1; the Quit button has no tip.
  const char* commands[] = {"Create or Update cfg", "Quit", "Zip Backup", "Batch Backup",
                            "Check Cruise"};
  const char* commandTips[] = {
      "This just update the tidevault.cfg so you can rerun", "",
      "If you edit the Cast Number to the correct value, click this to continue",
      "Loops through the entire dir, zipping all casts separately",
      "Checks that every cast of the data directory is backed up in every place, intact"};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(rig.Text(rig.Control(ids::kCommand1 + i)), commands[i]);
    EXPECT_EQ(ToolTip(rig, rig.Control(ids::kCommand1 + i)), commandTips[i]);
    EXPECT_TRUE(IsWindowEnabled(rig.Control(ids::kCommand1 + i)));
  }
  // The timer does not tick before a run sets it going.
  EXPECT_EQ(rig.window.TimerInterval(), 0);
}

TEST(FrmBackupLayout, TitleHeadingAndDescriptionText) {
  WinRig rig;
  rig.window.Load();
  EXPECT_EQ(rig.Text(rig.window.Handle()), "Tidevault");
  // The heading names the program and the survey.
  const std::string heading = rig.Text(rig.Control(ids::kHeading));
  EXPECT_NE(heading.find("Tidevault"), std::string::npos) << heading;
  EXPECT_NE(heading.find("Varunex"), std::string::npos) << heading;
  std::string text2 = rig.Text(rig.Control(ids::kText2));
  EXPECT_EQ(text2,
            "Tidevault, once configured, will back up Seabird\r\n"
            "CTD data files to the local hard drive, flash drive &\r\n"
            "network drive. Using the CTDatDepth event and/or hdr\r\n"
            "file, it will create a sample log file for use with the\r\n"
            "Varunex Electronic Sample Log (PAXL).");
  // All five lines are in sight.
  EXPECT_EQ(SendMessageW(rig.Control(ids::kText2), EM_GETLINECOUNT, 0, 0), 5);
}

// Each zip switch stands on the row of the directory it archives into.
TEST(FrmBackupLayout, ControlsDoNotOverlapAndZipSwitchesStandBesideTheirDirectories) {
  WinRig rig;
  rig.window.Load();
  ExpectNoOverlaps(rig.window.Handle(), ids::kOptionFrame);
  // Each pair is (Check1 index, Text1 field); for example, Check1(0) must share a row with
  // Text1(6).
  const std::pair<int, int> rows[] = {{1, 4}, {2, 5}, {0, 6}};
  for (auto [box, field] : rows) {
    RECT check = ClientPlace(rig.Control(ids::kCheck1 + box));
    RECT edit = ClientPlace(rig.Control(ids::kText1 + field));
    // An equal top puts both on one row, and a left beyond the edit's right puts the switch to its
    // right.
    EXPECT_EQ(check.top, edit.top) << "Check1(" << box << ")";
    EXPECT_GT(check.left, edit.right) << "Check1(" << box << ")";
  }
  // The commands stand in one row, left to right.
  RECT first = ClientPlace(rig.Control(ids::kCommand1));
  for (int i = 1; i < 5; ++i) {
    RECT command = ClientPlace(rig.Control(ids::kCommand1 + i));
    EXPECT_EQ(command.top, first.top) << "Command1(" << i << ")";
    // Comparing with right - 1 means "left >= right": neighbouring buttons may touch but must not
    // overlap.
    EXPECT_GT(command.left, ClientPlace(rig.Control(ids::kCommand1 + i - 1)).right - 1);
  }
  RECT frame = ClientPlace(rig.Control(ids::kOptionFrame));
  for (int i = 0; i < 2; ++i) {
    RECT option = ClientPlace(rig.Control(ids::kOption1 + i));
    // Each option must lie strictly inside the frame, with no edge shared with it.
    EXPECT_TRUE(option.left > frame.left && option.right < frame.right && option.top > frame.top &&
                option.bottom < frame.bottom);
  }
}

TEST(FrmPostItLayout, NoticeShowsTitleLabelsNotesAndExit) {
  WinRig rig;
  // The notice is read without Load: it exists once the rig is built, and it stays hidden.
  HWND notice = rig.window.PostIt().Handle();
  EXPECT_EQ(rig.Text(notice), "CTD Data Backed Up Successfully");
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(rig.Text(rig.NoticeControl(ids::kPostItLabel + i)), captions::kPostItLabels[i]);
  }
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(rig.Text(rig.NoticeControl(ids::kPostItNote + i)), captions::kPostItNotes[i]);
  }
  EXPECT_EQ(rig.Text(rig.NoticeControl(ids::kPostItExit)), "Exit");
  EXPECT_FALSE(rig.NoticeShown());
  ExpectNoOverlaps(notice, 0);
}

}  // namespace
}  // namespace tv::win::test
