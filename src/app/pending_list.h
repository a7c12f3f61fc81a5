#pragma once

#include <string>
#include <vector>

#include "app/window_models.h"
#include "platform/clock.h"
#include "platform/file_system.h"

namespace tv {

// The pending list: every target of a cast that did not verify, kept beside the settings file
// until a later run makes it. Plain text, one line per cast and target, fields separated by
// tabs: cast, target, path, data directory, time of the last try, reason. A first line starting
// with "#" says what the fields are. Written whole: beside its name, flushed, moved over it.
std::string PendingListPath(const std::string& settingsPath);

// The targets a pending item can name: those of a backup that a later run can make again.
bool IsRetryableTarget(const std::string& label);

struct PendingListRead {
  enum class State { Missing, Read, Damaged } state = State::Missing;
  std::vector<PendingTarget> items;
  // Why a damaged list makes no sense: "line 3 has 4 fields, not 6".
  std::string problem;
};

// Reads the list. A list that cannot be opened although it is there, or any line that is not a
// pending item (a field missing or too many, an unknown target, a cast name that is not one,
// bytes no text holds), makes it Damaged: nothing of it is trusted.
PendingListRead ReadPendingList(FileSystem& files, const std::string& path);
PendingListRead ParsePendingList(const std::vector<std::string>& lines);

// Writes the list whole. True when it is in place and flushed; an empty list is written too
// (an empty file says nothing is pending), so that an old list never comes back.
bool WritePendingList(FileSystem& files, const std::string& path,
                      const std::vector<PendingTarget>& items);

// "2017-11-05 03:12:40"
std::string PendingTime(const DateTime& now);

// Puts the outcome of one try of a cast's targets into the list: an item whose target has now
// verified goes; one that failed is added or has its reason and time renewed. Targets that
// cannot be retried (the settings, a warning) are not listed. Items of other casts stay.
void UpdatePending(std::vector<PendingTarget>& items, const std::string& baseName,
                   const std::string& sourceDir, const std::vector<TargetResult>& results,
                   const std::string& when);

}  // namespace tv
