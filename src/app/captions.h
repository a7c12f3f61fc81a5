#pragma once

#include <array>
#include <cstddef>

#include "app/window_models.h"

// The texts of the two windows, shared by every front end so that each shows exactly the same.
namespace tv::captions {

inline constexpr const char* kBackupTitle = "Tidevault";
inline constexpr const char* kHeading = "Tidevault - CTD data backup for the Varunex ocean survey";
// Text2, broken into its five lines.
inline constexpr const char* kText2 =
    "Tidevault, once configured, will back up Seabird\n"
    "CTD data files to the local hard drive, flash drive &\n"
    "network drive. Using the CTDatDepth event and/or hdr\n"
    "file, it will create a sample log file for use with the\n"
    "Varunex Electronic Sample Log (PAXL).";

// Text1(1) to Text1(6); item 0 is not used.
inline constexpr std::array<const char*, 7> kText1Labels{"",
                                                         "Cruise YYMM:",
                                                         "CTD DataPath:",
                                                         "Cast Number:",
                                                         "Flash Drive Path:",
                                                         "Cruise Data Path:",
                                                         "Local Zip Data Path:"};
inline constexpr std::array<const char*, 7> kText1ToolTips{
    "",
    "Varunex cruise designation (ie 1711), NO SHIPCODE",
    "Local CTD Data Directory, usually C:\\YYMMSS or D:\\YYMMSS (or C:\\YYMM\\ no shipcode)",
    "Processing Number aka Order Occupied",
    "Local Zip Backup location, in case Q: is not connected",
    "Cruise base data path ( Q:\\CODES\\YYYY\\YYMM\\ ) but can be local - this is where unzipped "
    "files will be copied, adding \"CTD\" or \"Logs\" to path",
    "Local data path for cruise zip file, usually C:\\TEMP\\"};
// The tool tip of the label beside Text1(4).
inline constexpr const char* kFlashDriveLabelToolTip =
    "Local Flash Drive Data Path - where the <Ctrl><Alt>B Zip is first copied";

inline constexpr const char* kCheck1Caption = "On";
// What each Check1 box switches (shown as its tool tip).
inline constexpr std::array<const char*, 3> kCheck1Meanings{
    "make the cast's zip archive in the Local Zip Data Path directory",
    "make the cast's zip archive in the Flash Drive Path directory", ""};

inline constexpr std::array<const char*, 2> kOption1Captions{"Samp#1 is btl #1",
                                                             "Samp#1 is btl#20"};
inline constexpr std::array<const char*, 2> kOption1ToolTips{
    "Typical setting - Bottle in 1st row is deep bottle #1",
    "Atypical - Bottle in row #1 is Surface bottle (#20)"};

inline constexpr const char* kAutoCaption = "Auto-Backup";
inline constexpr const char* kAutoToolTip =
    "Check this for <Ctrl><Alt>B to work automatically, otherwise click [Zip Backup] to archive";

inline constexpr std::array<const char*, 4> kCommand1Captions{"Create or Update cfg", "Quit",
                                                              "Zip Backup", "Batch Backup"};
inline constexpr std::array<const char*, 4> kCommand1ToolTips{
    "This just update the tidevault.cfg so you can rerun", "",
    "If you edit the Cast Number to the correct value, click this to continue",
    "Loops through the entire dir, zipping all casts separately"};

// The main window's fifth command, Command1(4).
inline constexpr const char* kCheckCruiseCaption = "Check Cruise";
inline constexpr const char* kCheckCruiseToolTip =
    "Checks that every cast of the data directory is backed up in every place, intact";

// Command1(index)'s caption and tool tip: the first four stand in the arrays above, Check Cruise
// came later.
inline constexpr const char* Command1Caption(int index) {
  return index == command1::kCheckCruise ? kCheckCruiseCaption
                                         : kCommand1Captions[static_cast<std::size_t>(index)];
}
inline constexpr const char* Command1ToolTip(int index) {
  return index == command1::kCheckCruise ? kCheckCruiseToolTip
                                         : kCommand1ToolTips[static_cast<std::size_t>(index)];
}
// The Check Cruise report window.
inline constexpr const char* kCheckCruiseTitle = "Check Cruise";
inline constexpr const char* kCheckCruiseSave = "Save report...";
// Puts every cast with a gap on the pending list and backs it up again at once.
inline constexpr const char* kBackUpAgain = "Back Up Again";
inline constexpr const char* kBackUpAgainToolTip =
    "Backs every cast with a gap up again from the data directory, then checks the cruise again";

// CommonDialog1
inline constexpr const char* kFileDialogTitle = "Select CTD Data Files to Archive";
inline constexpr const char* kFileDialogFilter = "all Files (*.*)|*.*";

// frmPostIt
inline constexpr const char* kPostItTitle = "CTD Data Backed Up Successfully";
inline constexpr std::array<const char*, 4> kPostItLabels{
    "Backup:", "FlashDrive:", "PAXL Log:", "Print file:"};
inline constexpr const char* kPostItExit = "Exit";
inline constexpr std::array<const char*, 5> kPostItNotes{
    "CTD files backed up successfully.", ".hdr, .nav and .bl merged into prn print file",
    "Sample Log base file created for importing.", "Please turn off the Seabird Deck Unit",
    "and unplug the ISUS NO3 battery."};

// frmPostIt when a target of the backup failed: the fixed texts above would not be true.
inline constexpr const char* kPostItIncompleteTitle = "CTD Backup Incomplete";
inline constexpr std::array<const char*, 2> kPostItIncompleteNotes{
    "NOT everything is backed up: see what failed below.",
    "Fix the cause: what failed is tried again at every start (Ctrl+Alt+B) until it is done."};
// The heading of the earlier casts' targets still not made.
inline constexpr const char* kPostItStillPending = "Still pending";
// The heading of the target lines on both notices.
inline constexpr const char* kPostItTargetsHeading = "Targets:";

// The wait for the archivers.
inline constexpr const char* kProgressAbandon = "Abandon";
// Asked before the wait is given up.
inline constexpr const char* kProgressAbandonQuestion =
    "Stop waiting? The archives not yet verified will count as failed and the cast will be "
    "backed up again at the next start.";

}  // namespace tv::captions
