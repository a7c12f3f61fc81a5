#pragma once

#include <array>
#include <string>
#include <vector>

#include "app/cruise_check_report.h"
#include "castfiles/target_result.h"

namespace tv {

// The main window frmBackup as data: what both front ends show and what the operator edits.
// Control arrays keep their indices (Text1(1) is Text1[1]).
struct BackupWindow {
  // Items 1 to 6 are the settings fields; item 0 is not used.
  std::array<std::string, 7> Text1{
      "", "1711", "D:\\1711SR\\", "001", "K:\\1711SR\\", "Q:\\CODES\\2017\\1711\\", "C:\\TEMP\\"};
  // 0: zip archive in the Text1(6) directory, 1: in the Text1(4) directory, 2: read by nothing.
  std::array<int, 3> Check1{1, 1, 1};
  // The selected bottle-order button: 0 "Samp#1 is btl #1" (DEEP), 1 "Samp#1 is btl#20" (SHALLOW).
  int Option1 = 0;
  int chkAuto = 0;
  // Timer1's interval in milliseconds; 0: the timer does not tick.
  int TimerInterval = 0;
  bool Visible = false;
  // Progress of the batch backup, one line.
  std::string Status;
};

// The completion notice frmPostIt.
struct PostItWindow {
  // 0 "Backup:", 1 "FlashDrive:", 2 "PAXL Log:", 3 "Print file:"
  std::array<std::string, 4> Text1;
  bool Loaded = false;
  bool Visible = false;
  // Every target of the backup succeeded. Only then is the notice titled "CTD Data Backed Up
  // Successfully" with its fixed texts; otherwise it is "CTD Backup Incomplete", it stays until
  // the operator closes it, and the program ends with kExitBackupIncomplete.
  bool Complete = true;
  // One line per target of the backup, in the order the run made them.
  std::vector<TargetResult> Targets;
};

// The Check Cruise report window: shown after the command ran, until the operator closes it.
struct CheckCruiseWindow {
  bool Visible = false;
  CruiseCheckReport Report;
};

// The time waited, as the progress of the wait shows it: "42 s", "3 min 05 s".
std::string ElapsedText(int seconds);

// "verified (7 files)" / "FAILED: 7za: ERROR: ..." as the notice prints a target.
std::string TargetLine(const TargetResult& target);

}  // namespace tv
