// The texts the operator sees in the windows, written out here as the windows were designed
// (typos included) rather than taken from the constants the front ends are built from: a wrong
// constant fails here, and the front ends' tests check that each window shows the constants.
#include "app/captions.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "app/window_models.h"

namespace tv {
namespace {

namespace design {

// The settings fields Text1(1) to Text1(6); item 0 is not used.
inline constexpr std::array<const char*, 7> kFieldLabels{"",
                                                         "Cruise YYMM:",
                                                         "CTD DataPath:",
                                                         "Cast Number:",
                                                         "Flash Drive Path:",
                                                         "Cruise Data Path:",
                                                         "Local Zip Data Path:"};
// Indexed like kFieldLabels, item 0 empty. The main-window test compares each with a
// default-constructed BackupWindow's Text1 entry.
inline constexpr std::array<const char*, 7> kFieldDefaults{
    "", "1711", "D:\\1711SR\\", "001", "K:\\1711SR\\", "Q:\\CODES\\2017\\1711\\", "C:\\TEMP\\"};
// The tool tips are kept word for word as designed. ExpectSameTexts takes both arrays with the
// same N, so a captions array of another length does not compile.
inline constexpr std::array<const char*, 7> kFieldToolTips{
    "",
    "Varunex cruise designation (ie 1711), NO SHIPCODE",
    "Local CTD Data Directory, usually C:\\YYMMSS or D:\\YYMMSS (or C:\\YYMM\\ no shipcode)",
    "Processing Number aka Order Occupied",
    "Local Zip Backup location, in case Q: is not connected",
    "Cruise base data path ( Q:\\CODES\\YYYY\\YYMM\\ ) but can be local - this is where "
    "unzipped files will be copied, adding \"CTD\" or \"Logs\" to path",
    "Local data path for cruise zip file, usually C:\\TEMP\\"};
inline constexpr const char* kFlashDriveLabelToolTip =
    "Local Flash Drive Data Path - where the <Ctrl><Alt>B Zip is first copied";

// Check1(0) to Check1(2): what each switch archives into.
inline constexpr std::array<const char*, 3> kZipSwitchToolTips{
    "make the cast's zip archive in the Local Zip Data Path directory",
    "make the cast's zip archive in the Flash Drive Path directory", ""};
// Option1(0) and Option1(1), the two orders of samples to bottles, matched to captions by index.
inline constexpr std::array<const char*, 2> kOrderCaptions{"Samp#1 is btl #1", "Samp#1 is btl#20"};
inline constexpr std::array<const char*, 2> kOrderToolTips{
    "Typical setting - Bottle in 1st row is deep bottle #1",
    "Atypical - Bottle in row #1 is Surface bottle (#20)"};
inline constexpr const char* kAutoToolTip =
    "Check this for <Ctrl><Alt>B to work automatically, otherwise click [Zip Backup] to archive";

// The notice after a backup.
inline constexpr const char* kNoticeTitle = "CTD Data Backed Up Successfully";
inline constexpr std::array<const char*, 4> kNoticeLabels{
    "Backup:", "FlashDrive:", "PAXL Log:", "Print file:"};
// The last two notes read as one sentence over two lines, so their order is part of the design.
inline constexpr std::array<const char*, 5> kNoticeNotes{
    "CTD files backed up successfully.", ".hdr, .nav and .bl merged into prn print file",
    "Sample Log base file created for importing.", "Please turn off the Seabird Deck Unit",
    "and unplug the ISUS NO3 battery."};
inline constexpr const char* kIncompleteTitle = "CTD Backup Incomplete";
// The title and notes the notice shows when a backup left something undone, compared with
// captions::kPostItIncompleteTitle and kPostItIncompleteNotes.
inline constexpr std::array<const char*, 2> kIncompleteNotes{
    "NOT everything is backed up: see what failed below.",
    "Fix the cause: what failed is tried again at every start (Ctrl+Alt+B) until it is done."};
inline constexpr const char* kTargetsHeading = "Targets:";

// The Check Cruise window's button that backs every gap up again.
inline constexpr const char* kBackUpAgain = "Back Up Again";
inline constexpr const char* kBackUpAgainToolTip =
    "Backs every cast with a gap up again from the data directory, then checks the cruise again";

// The wait for the archivers.
inline constexpr const char* kAbandon = "Abandon";
// The question asked when the operator presses Abandon during the wait.
inline constexpr const char* kAbandonQuestion =
    "Stop waiting? The archives not yet verified will count as failed and the cast will be "
    "backed up again at the next start.";

inline constexpr const char* kHeading = "Tidevault - CTD data backup for the Varunex ocean survey";
// The line breaks are part of the designed text: the whole string is compared, so moving one
// fails.
inline constexpr const char* kText2 =
    "Tidevault, once configured, will back up Seabird\n"
    "CTD data files to the local hard drive, flash drive &\n"
    "network drive. Using the CTDatDepth event and/or hdr\n"
    "file, it will create a sample log file for use with the\n"
    "Varunex Electronic Sample Log (PAXL).";
inline constexpr const char* kZipSwitchCaption = "On";
inline constexpr const char* kAutoCaption = "Auto-Backup";
// Indexed by the Command1 number. The Quit button, item 1, has no tool tip.
inline constexpr std::array<const char*, 5> kCommandCaptions{
    "Create or Update cfg", "Quit", "Zip Backup", "Batch Backup", "Check Cruise"};
inline constexpr std::array<const char*, 5> kCommandToolTips{
    "This just update the tidevault.cfg so you can rerun", "",
    "If you edit the Cast Number to the correct value, click this to continue",
    "Loops through the entire dir, zipping all casts separately",
    "Checks that every cast of the data directory is backed up in every place, intact"};
inline constexpr const char* kNoticeExit = "Exit";

}  // namespace design

// Each item is turned into std::string so that contents, not pointers, are compared. A failure
// names the array and item, such as "Check1 tool tip[2]".
template <std::size_t N>
void ExpectSameTexts(const std::array<const char*, N>& shown,
                     const std::array<const char*, N>& designed, const char* what) {
  for (std::size_t i = 0; i < N; ++i)
    EXPECT_EQ(std::string(shown[i]), designed[i]) << what << "[" << i << "]";
}

TEST(Captions, TheMainWindowShowsItsDesignedTexts) {
  // The window title has no entry in `design` and is compared with its text directly.
  EXPECT_EQ(std::string(captions::kBackupTitle), "Tidevault");
  EXPECT_EQ(std::string(captions::kHeading), design::kHeading);
  EXPECT_EQ(std::string(captions::kText2), design::kText2);
  ExpectSameTexts(captions::kText1Labels, design::kFieldLabels, "Text1 label");
  // A fresh BackupWindow is built for each field, so every field is checked in its starting state.
  // Item 0 lies outside text1::kFirst to kLast.
  for (int i = text1::kFirst; i <= text1::kLast; ++i)
    EXPECT_EQ(BackupWindow{}.Text1[i], design::kFieldDefaults[i]) << "Text1 default " << i;
  ExpectSameTexts(captions::kText1ToolTips, design::kFieldToolTips, "Text1 tool tip");
  EXPECT_EQ(std::string(captions::kFlashDriveLabelToolTip), design::kFlashDriveLabelToolTip);
  EXPECT_EQ(std::string(captions::kCheck1Caption), design::kZipSwitchCaption);
  ExpectSameTexts(captions::kCheck1Meanings, design::kZipSwitchToolTips, "Check1 tool tip");
  ExpectSameTexts(captions::kOption1Captions, design::kOrderCaptions, "Option1 caption");
  ExpectSameTexts(captions::kOption1ToolTips, design::kOrderToolTips, "Option1 tool tip");
  EXPECT_EQ(std::string(captions::kAutoCaption), design::kAutoCaption);
  EXPECT_EQ(std::string(captions::kAutoToolTip), design::kAutoToolTip);
  // The design arrays hold five entries, so this loop relies on command1::kCount being at most
  // five.
  for (int i = 0; i < command1::kCount; ++i) {
    EXPECT_EQ(std::string(captions::Command1Caption(i)), design::kCommandCaptions[i]) << i;
    EXPECT_EQ(std::string(captions::Command1ToolTip(i)), design::kCommandToolTips[i]) << i;
  }
}

TEST(Captions, TheNoticeCheckCruiseAndTheWaitShowTheirDesignedTexts) {
  EXPECT_EQ(std::string(captions::kPostItTitle), design::kNoticeTitle);
  ExpectSameTexts(captions::kPostItLabels, design::kNoticeLabels, "notice label");
  EXPECT_EQ(std::string(captions::kPostItExit), design::kNoticeExit);
  ExpectSameTexts(captions::kPostItNotes, design::kNoticeNotes, "notice note");
  EXPECT_EQ(std::string(captions::kPostItIncompleteTitle), design::kIncompleteTitle);
  ExpectSameTexts(captions::kPostItIncompleteNotes, design::kIncompleteNotes, "incomplete note");
  EXPECT_EQ(std::string(captions::kPostItTargetsHeading), design::kTargetsHeading);
  EXPECT_EQ(std::string(captions::kBackUpAgain), design::kBackUpAgain);
  EXPECT_EQ(std::string(captions::kBackUpAgainToolTip), design::kBackUpAgainToolTip);
  EXPECT_EQ(std::string(captions::kProgressAbandon), design::kAbandon);
  EXPECT_EQ(std::string(captions::kProgressAbandonQuestion), design::kAbandonQuestion);
}

}  // namespace
}  // namespace tv
