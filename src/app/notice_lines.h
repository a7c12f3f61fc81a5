#pragma once

#include <string>
#include <vector>

#include "app/window_models.h"

namespace tv {

// How a line of the notice is marked. The mark is part of the line's text as well, so that it
// reads in black and white; the windows add colour and weight on top.
enum class LineMark {
  Heading,  // a cast's heading, or "Still pending"
  Ok,       // made and verified
  Warning,  // not made, and nothing failed: an input the cast lacks, the operator's No
  Failed,   // failed in this run: pending from now on
  Pending,  // an earlier cast's target still not made
  Plain,    // a sentence about the lines above, without a mark
};

struct NoticeLine {
  std::string text;
  LineMark mark = LineMark::Ok;
};

// The mark at the start of a line's text: "[OK]      ", "[NOTE]    ", "[FAILED]  ",
// "[PENDING] ", all of one width so that the lines' texts start in one column; "" for a heading
// or a plain line.
const char* MarkText(LineMark mark);

// A line that must stand out because something is not backed up: the windows set it in bold
// and red.
bool Alarming(LineMark mark);

// The verdict at a glance, with the casts it is about: "SAFE: cast 1711002 backed up" or "NOT
// BACKED UP: casts 1711001, 1711002 - 3 targets pending".
std::string NoticeHeading(const PostItWindow& notice);

// Every line under the heading: each cast of the run with its targets, then "Still pending"
// with each earlier cast's target still not made.
std::vector<NoticeLine> NoticeLines(const PostItWindow& notice);

// "Closes by itself in 25 s": the countdown of a complete notice; empty when it does not close
// on its own.
std::string CountdownText(const PostItWindow& notice);

// The number of targets the notice leaves pending: this run's failures and the earlier ones.
int PendingCount(const PostItWindow& notice);

// Everything a front end shows of the notice, decided here once for the terminal and both
// windows.
struct NoticeText {
  // The run said it is complete and nothing is pending: only then the success title, its fixed
  // notes and the fields that name where the backup went.
  bool complete = true;
  std::string title;    // "CTD Data Backed Up Successfully" or "CTD Backup Incomplete"
  std::string verdict;  // NoticeHeading
  std::vector<NoticeLine> lines;
  std::string countdown;  // CountdownText
};
NoticeText NoticeTextOf(const PostItWindow& notice);

// The main window's line about the last run: "Last run: cast 1711002 backed up" or "Last run:
// NOT BACKED UP: cast 1711002 - 2 targets pending, tried again at the next start".
std::string RunStatusText(const PostItWindow& notice);

// The main window's line about targets pending from before this start.
std::string PendingStatusText(const std::vector<PendingTarget>& pending);

// The status line as the main window shows it: marked as the notice marks its lines, alarming
// when it says that something is not backed up.
NoticeLine RunStatusLine(const std::string& runStatus);

// What Check Cruise's "Back Up Again" retried, cast by cast, as the notice shows a run; empty
// when it retried nothing.
std::vector<NoticeLine> MendedLines(const std::vector<CastTargets>& mended);

}  // namespace tv
