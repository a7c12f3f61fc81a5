#pragma once

// The texts the operator sees in the windows, written out here as the windows were designed
// (typos included) rather than taken from the constants the front ends are built from, so that
// a wrong constant fails the tests of every front end.

#include <array>

namespace tv::test::texts {

// The settings fields Text1(1) to Text1(6); item 0 is not used.
inline constexpr std::array<const char*, 7> kFieldLabels{"",
                                                         "Cruise YYMM:",
                                                         "CTD DataPath:",
                                                         "Cast Number:",
                                                         "Flash Drive Path:",
                                                         "Cruise Data Path:",
                                                         "Local Zip Data Path:"};
inline constexpr std::array<const char*, 7> kFieldDefaults{
    "", "1711", "D:\\1711SR\\", "001", "K:\\1711SR\\", "Q:\\CODES\\2017\\1711\\", "C:\\TEMP\\"};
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
inline constexpr std::array<const char*, 5> kNoticeNotes{
    "CTD files backed up successfully.", ".hdr, .nav and .bl merged into prn print file",
    "Sample Log base file created for importing.", "Please turn off the Seabird Deck Unit",
    "and unplug the ISUS NO3 battery."};
inline constexpr const char* kIncompleteTitle = "CTD Backup Incomplete";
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
inline constexpr const char* kAbandonQuestion =
    "Stop waiting? The archives not yet verified will count as failed and the cast will be "
    "backed up again at the next start.";

}  // namespace tv::test::texts
