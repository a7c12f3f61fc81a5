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
};

struct NoticeLine {
  std::string text;
  LineMark mark = LineMark::Ok;
};

// The verdict at a glance, with the casts it is about: "SAFE: cast 1711002 backed up" or "NOT
// BACKED UP: casts 1711001, 1711002 - 3 targets pending".
std::string NoticeHeading(const PostItWindow& notice);

// Every line under the heading: each cast of the run with its targets, then "Still pending"
// with each earlier cast's target still not made.
std::vector<NoticeLine> NoticeLines(const PostItWindow& notice);

// "Closes in 25 s": the countdown of a complete notice; empty when it does not close on its own.
std::string CountdownText(const PostItWindow& notice);

// The number of targets the notice leaves pending: this run's failures and the earlier ones.
int PendingCount(const PostItWindow& notice);

// The main window's line about the last run: "Last run: cast 1711002 backed up" or "Last run:
// cast 1711002 NOT backed up - 2 targets pending, tried again at the next start".
std::string RunStatusText(const PostItWindow& notice);

// The main window's line about targets pending from before this start.
std::string PendingStatusText(const std::vector<PendingTarget>& pending);

}  // namespace tv
