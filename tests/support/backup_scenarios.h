#pragma once

// The backup scenarios every front end runs: the same ship, the same operator and the same
// outcome, written once and driven through the program itself (tests/app), the Qt window
// (tests/gui) and the Win32 window (tests/win).

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/dialogs.h"
#include "support/cast_layout.h"
#include "support/ship_drives.h"
#include "support/temp_dir.h"

namespace tv::test {

// What the operator starts once the main window has loaded.
enum class Start { Nothing, ZipBackup, BatchBackup };

// One message box the operator sees, and the button pressed on it.
struct Box {
  std::string title;  // as the box shows it
  std::string text;
  Answer answer = Answer::Ok;
  bool critical = false;  // shown with the critical icon
};

struct BackupScenario {
  const char* name;

  // The ship before the program starts: the settings (cast 001 of cruise 1711) in this mode,
  // and these casts as the deck unit leaves them, each with its header's cast entry.
  struct Setup {
    std::string mode = "MANUAL";
    std::vector<std::pair<std::string, std::string>> casts;  // cast number, header cast entry
  } setup;

  // What the operator does in the main window before starting: a cast number typed into
  // Text1(3), the flash drive's switch Check1(1) cleared.
  struct Operator {
    std::string typedCast;
    bool flashDriveOff = false;
    Start start = Start::Nothing;
  } operatorDoes;

  // Every box shown, in order.
  std::vector<Box> boxes;

  struct Expected {
    // Exactly one archive of the cast in the folder ("c/TEMP/1711001"), and 7-Zip finds it good.
    std::vector<std::string> archives;
    std::vector<std::string> noArchives;  // no archive of the cast in the folder
    std::vector<std::string> files;       // files that are there afterwards
    std::vector<std::string> noFiles;     // files that are not
    bool windowShown = true;
    bool noticeShown = false;
    std::vector<std::string> noticeFields;  // the notice's Text1(0) to Text1(3), when it shows
    std::string castField;                  // Text1(3) afterwards, when the window shows
    std::string settingsCast;               // the cast number line of the settings file afterwards
    std::optional<int> endedWith;           // the program's exit status, when it has ended
  } expected;

  void LayOut(const TempDir& temp) const {
    WriteShipSettings(temp, "001", setup.mode);
    for (const auto& [cast, entry] : setup.casts)
      PutCast(temp, "d/1711SR", "1711" + cast, GeneratedDeckCast(entry));
  }
};

inline std::ostream& operator<<(std::ostream& out, const BackupScenario& scenario) {
  return out << scenario.name;
}

// The third line of the settings file: the cast number.
inline std::string SettingsCastLine(const TempDir& temp) {
  const std::string text = temp.Read("c/tidevault/tidevault.cfg");
  std::size_t start = 0;
  for (int line = 0; line < 2; ++line) start = text.find("\r\n", start) + 2;
  return text.substr(start, text.find("\r\n", start) - start);
}

inline const std::vector<BackupScenario>& BackupScenarios() {
  static const std::vector<BackupScenario> scenarios = {
      {"ZipBackupOfOneCast",
       {"MANUAL", {{"001", ""}}},
       {"", false, Start::ZipBackup},
       {{"Tidevault", "Data saved successfully...", Answer::Ok}},
       {{"c/TEMP/1711001", "k/1711SR/1711001"},
        {},
        {"d/1711SR/1711001.prn", "q/CODES/2017/1711/LOGS/1711001.Log"},
        {},
        true,
        true,
        // The archives it made, under the names the archiver gave them.
        {"C:\\TEMP\\1711001.7z", "K:\\1711SR\\1711001.7z",
         "Q:\\CODES\\2017\\1711\\LOGS\\1711001.Log", "D:\\1711SR\\1711001.prn"},
        "02",
        "002",
        std::nullopt}},
      {"ZipBackupLeavesOutTheFlashDriveWhenItsSwitchIsOff",
       {"MANUAL", {{"001", ""}}},
       {"", true, Start::ZipBackup},
       {{"Tidevault", "Data saved successfully...", Answer::Ok}},
       {{"c/TEMP/1711001"},
        {"k/1711SR/1711001"},
        {"q/CODES/2017/1711/LOGS/1711001.Log"},
        {},
        true,
        true,
        {},
        "02",
        "002",
        std::nullopt}},
      // The copy to the cruise directory comes first, whether or not the raw data is there.
      {"ZipBackupOfACastWithoutRawDataReportsIt",
       {"MANUAL", {}},
       {"4", false, Start::ZipBackup},
       {{"Tidevault", "Cant Find D:\\1711SR\\1711004.hdr", Answer::Ok},
        {"Tidevault", "Cast 004.dat or .hex not found. Check settings...", Answer::Ok}},
       {{}, {"c/TEMP/1711004"}, {}, {}, true, false, {}, "4", "001", std::nullopt}},
      // Archives only: no copies, print files or logs.
      {"BatchBackupArchivesEveryCastUpToAGap",
       {"MANUAL", {{"001", ""}, {"002", ""}}},
       {"", false, Start::BatchBackup},
       {{"Cast missing or skipped", "Cast 003.dat or .hex not found. Y to try next #", Answer::No}},
       {{"c/TEMP/1711001", "k/1711SR/1711001", "c/TEMP/1711002", "k/1711SR/1711002"},
        {},
        {},
        {"d/1711SR/1711001.prn", "q/CODES/2017/1711/LOGS/1711001.Log"},
        true,
        false,
        {},
        "3",
        "003",
        std::nullopt}},
      // In manual mode too; the status says a header that does not match its cast.
      {"HeaderThatDoesNotMatchItsCastEndsTheProgram",
       {"MANUAL", {{"001", "1.5"}}},
       {"", false, Start::Nothing},
       {{"Tidevault", "Hdr Cast = 1.5, please correct and rerun Tidevault...", Answer::Ok},
        {"Hdr Typo, edit & rerun!",
         "The .hdr Cast# does not match the file Cast number. Edit the hdr and rerun...",
         Answer::Ok, true}},
       {{}, {"c/TEMP/1711001"}, {}, {}, false, false, {}, "", "001", 2}},
      // Start-up backs the cast up on its own and leaves the notice up for the timer.
      {"AutomaticRunBacksUpTheCastAndShowsTheNotice",
       {"AUTO", {{"001", ""}}},
       {"", false, Start::Nothing},
       {},
       {{"c/TEMP/1711001", "k/1711SR/1711001"},
        {},
        {"d/1711SR/1711001.prn", "q/CODES/2017/1711/LOGS/1711001.Log"},
        {},
        false,
        true,
        {"C:\\TEMP\\1711001.zip", "K:\\1711SR\\1711001.zip",
         "Q:\\CODES\\2017\\1711\\LOGS\\1711001.Log", "D:\\1711SR\\1711001.prn"},
        "",
        "002",
        std::nullopt}},
      // A forgotten press: the cast recorded after it is backed up too, in the same run.
      {"AutomaticRunCatchesUpTheCastAfterAForgottenPress",
       {"AUTO", {{"001", ""}, {"002", ""}}},
       {"", false, Start::Nothing},
       {},
       {{"c/TEMP/1711001", "k/1711SR/1711001", "c/TEMP/1711002", "k/1711SR/1711002"},
        {},
        {"q/CODES/2017/1711/LOGS/1711001.Log", "q/CODES/2017/1711/LOGS/1711002.Log"},
        {},
        false,
        true,
        {"C:\\TEMP\\1711002.zip", "K:\\1711SR\\1711002.zip",
         "Q:\\CODES\\2017\\1711\\LOGS\\1711002.Log", "D:\\1711SR\\1711002.prn"},
        "",
        "003",
        std::nullopt}},
  };
  return scenarios;
}

}  // namespace tv::test
