#pragma once

// The child-window identifiers of the two windows, one range per control array so that the
// index of a control is its identifier less the base (Text1(3) is kText1 + 3).
namespace tv::win::ids {

// frmBackup
inline constexpr int kText1 = 1000;        // 1 to 6
inline constexpr int kText1Label = 1010;   // 1 to 6
inline constexpr int kCheck1 = 1100;       // 0 to 2
inline constexpr int kOption1 = 1200;      // 0 and 1
inline constexpr int kOptionFrame = 1210;  // the frame around the bottle-order pair
inline constexpr int kChkAuto = 1300;
inline constexpr int kCommand1 = 1400;  // 0 to 4
inline constexpr int kHeading = 1500;
inline constexpr int kText2 = 1501;
inline constexpr int kStatus = 1502;
inline constexpr int kRunStatus = 1503;  // the last run's result and what is pending

// frmPostIt
inline constexpr int kPostItText1 = 2000;  // 0 to 3
inline constexpr int kPostItLabel = 2010;  // 0 to 3
inline constexpr int kPostItNote = 2020;   // 0 to 4
inline constexpr int kPostItExit = 2100;
inline constexpr int kPostItIncompleteNote = 2030;  // 0 and 1, in place of the notes above
inline constexpr int kPostItTargetsHeading = 2040;
inline constexpr int kPostItTargets = 2041;    // one line per target of the backup
inline constexpr int kPostItVerdict = 2050;    // safe or NOT backed up, with the casts
inline constexpr int kPostItCountdown = 2051;  // until the timer closes a complete notice

// The wait for the archivers.
inline constexpr int kProgressHeading = 3000;
inline constexpr int kProgressTargets = 3001;  // the panel of the rows below
inline constexpr int kProgressElapsedLabel = 3002;
inline constexpr int kProgressElapsed = 3003;
inline constexpr int kProgressAbandon = 3004;
inline constexpr int kProgressOverall = 3005;  // done of total, where the wait counts its work
// Row i of the targets: its label and archive, its bar, its state in plain words.
inline constexpr int kProgressRowFirst = 3100;
inline constexpr int ProgressTargetId(int row) {
  return kProgressRowFirst + 3 * row;
}
inline constexpr int ProgressBarId(int row) {
  return kProgressRowFirst + 3 * row + 1;
}
inline constexpr int ProgressStateId(int row) {
  return kProgressRowFirst + 3 * row + 2;
}

// The Check Cruise report.
inline constexpr int kCheckSummary = 4000;
inline constexpr int kCheckTable = 4001;   // one row a cast, one column a target
inline constexpr int kCheckDetail = 4002;  // the details of the selected cast
inline constexpr int kCheckSave = 4003;
inline constexpr int kCheckClose = 4004;
inline constexpr int kCheckHeading = 4010;       // the cruise and the time of the check
inline constexpr int kCheckProblemsOnly = 4011;  // the casts with a problem alone
inline constexpr int kCheckMap = 4012;           // the cruise map
inline constexpr int kCheckAgain = 4013;
inline constexpr int kCheckProgress = 4014;      // the bar of the check
inline constexpr int kCheckProgressText = 4015;  // its words: "12 of 300 casts checked"
inline constexpr int kCheckBackUpAgain = 4100;
inline constexpr int kCheckMended = 4101;  // what "Back Up Again" retried

// Timer1 of frmBackup.
inline constexpr int kTimer1 = 1;

}  // namespace tv::win::ids
