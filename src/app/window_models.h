#pragma once

#include <array>
#include <string>
#include <vector>

#include "app/cruise_check_report.h"
#include "castfiles/target_result.h"

namespace tv {

// The main window's control arrays by name, each beside its design name: Text1[text1::kCastNumber]
// is Text1(3), Command1_Click(command1::kZipBackup) is Command1_Click(2).
namespace text1 {
inline constexpr int kCruise = 1;          // "Cruise YYMM:"
inline constexpr int kDataPath = 2;        // "CTD DataPath:"
inline constexpr int kCastNumber = 3;      // "Cast Number:"
inline constexpr int kFlashDrivePath = 4;  // "Flash Drive Path:"
inline constexpr int kCruiseDataPath = 5;  // "Cruise Data Path:"
inline constexpr int kLocalZipPath = 6;    // "Local Zip Data Path:"
inline constexpr int kFirst = kCruise;
inline constexpr int kLast = kLocalZipPath;
}  // namespace text1

// Each box switches the zip archive in the directory of the field it stands beside.
namespace check1 {
inline constexpr int kLocalZip = 0;  // beside Text1(6)
inline constexpr int kFlashZip = 1;  // beside Text1(4)
inline constexpr int kUnused = 2;    // beside Text1(5); read by nothing
inline constexpr int kCount = 3;
inline constexpr std::array<int, kCount> kBesideField{text1::kLocalZipPath, text1::kFlashDrivePath,
                                                      text1::kCruiseDataPath};
// The box that stands beside the field Text1(field), or -1.
inline int BoxBeside(int field) {
  for (int box = 0; box < kCount; ++box) {
    if (kBesideField[static_cast<size_t>(box)] == field) return box;
  }
  return -1;
}
}  // namespace check1

// The bottle-order pair: which bottle the first sample row is.
namespace option1 {
inline constexpr int kDeep = 0;     // "Samp#1 is btl #1", saved as DEEP
inline constexpr int kShallow = 1;  // "Samp#1 is btl#20", saved as SHALLOW
inline constexpr int kCount = 2;
}  // namespace option1

// The main window's commands, the argument of Program::Command1_Click.
namespace command1 {
inline constexpr int kCreateOrUpdateCfg = 0;
inline constexpr int kQuit = 1;
inline constexpr int kZipBackup = 2;
inline constexpr int kBatchBackup = 3;
inline constexpr int kCheckCruise = 4;
inline constexpr int kCount = 5;
}  // namespace command1

// The completion notice's fields.
namespace postit_text1 {
inline constexpr int kBackup = 0;      // "Backup:", the local zip archive
inline constexpr int kFlashDrive = 1;  // "FlashDrive:", the flash drive's zip archive
inline constexpr int kPaxlLog = 2;     // "PAXL Log:", the sample log
inline constexpr int kPrintFile = 3;   // "Print file:"
inline constexpr int kCount = 4;
}  // namespace postit_text1

// The main window frmBackup as data: what both front ends show and what the operator edits.
// Control arrays keep their indices (Text1(1) is Text1[1]).
struct BackupWindow {
  // Items text1::kFirst to text1::kLast are the settings fields; item 0 is not used.
  std::array<std::string, text1::kLast + 1> Text1{
      "", "1711", "D:\\1711SR\\", "001", "K:\\1711SR\\", "Q:\\CODES\\2017\\1711\\", "C:\\TEMP\\"};
  std::array<bool, check1::kCount> Check1{true, true, true};
  // The selected bottle-order button, option1::kDeep or option1::kShallow.
  int Option1 = option1::kDeep;
  bool chkAuto = false;
  // Timer1's interval in milliseconds; 0: the timer does not tick.
  int TimerInterval = 0;
  bool Visible = false;
  // Progress of the batch backup, one line.
  std::string Status;
  // The last run's result and what is still pending ("Last run: cast 1711002 NOT backed up; 2
  // targets pending"), kept while the window shows; empty before any run.
  std::string RunStatus;
};

// One cast backed up by this run, and what became of each of its targets.
struct CastTargets {
  std::string baseName;  // 1711002
  std::vector<TargetResult> targets;
  // Targets of an earlier cast, pending until this run tried them again: only those now made
  // are listed here; the others stay under "Still pending".
  bool retried = false;
};

// A target of an earlier cast that is still not made: it is tried again at every start.
struct PendingTarget {
  std::string baseName;   // 1711001
  std::string label;      // "Cruise zip", as the target's line names it
  std::string path;       // the target, as the operator writes paths
  std::string sourceDir;  // the data directory the cast's files were taken from
  std::string lastTry;    // "2017-11-05 03:12:40", local time of the last try
  std::string reason;     // why the last try failed
  bool operator==(const PendingTarget&) const = default;
};

// The completion notice frmPostIt.
struct PostItWindow {
  // Indexed by postit_text1.
  std::array<std::string, postit_text1::kCount> Text1;
  bool Loaded = false;
  bool Visible = false;
  // Every target of the backup succeeded. Only then is the notice titled "CTD Data Backed Up
  // Successfully" with its fixed texts; otherwise it is "CTD Backup Incomplete", it stays until
  // the operator closes it, and the program ends with kExitBackupIncomplete.
  bool Complete = true;
  // Each cast of the run, in the order backed up, with one line per target in the order the
  // run made them.
  std::vector<CastTargets> Casts;
  // Targets of earlier casts still not made after this run's retries ("Still pending").
  std::vector<PendingTarget> StillPending;
  // Seconds until the timer closes a complete notice; shown as a countdown. 0: no countdown.
  int SecondsLeft = 0;
};

// The Check Cruise report window: shown after the command ran, until the operator closes it.
struct CheckCruiseWindow {
  bool Visible = false;
  // "Back Up Again" ran: what it retried and what became of it, shown above the report.
  std::vector<CastTargets> Mended;
  CruiseCheckReport Report;
  // The casts the last check has done of all it has, while it works and once it has ended.
  int CastsChecked = 0;
  int Casts = 0;
};

// Every target of every cast of the notice, in order.
std::vector<TargetResult> AllTargets(const PostItWindow& notice);

// The time waited, as the progress of the wait shows it: "42 s", "3 min 05 s".
std::string ElapsedText(int seconds);

// "verified (7 files)" / "FAILED: 7za: ERROR: ..." as the notice prints a target.
std::string TargetLine(const TargetResult& target);

}  // namespace tv
