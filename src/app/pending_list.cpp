/*
 * Keeps the backup targets still to be retried in a tab-separated text file next to the settings
 * file. WritePendingList writes a comment line, then one line per item with six fields;
 * ParsePendingList reads them back, skipping blank and '#' lines and rejecting the whole list at
 * the first bad line. UpdatePending merges one cast's results into the list, keyed by cast name
 * and target label. Only labels in kRetryable are stored, and the parser rejects any other label,
 * so both sides depend on that one table.
 */
#include "app/pending_list.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "text/text_ops.h"

namespace tv {

namespace {

constexpr const char* kFirstLine =
    "# Tidevault pending targets: cast, target, path, data directory, last try, reason "
    "(tab-separated)";
// Must match the six fields that WritePendingList joins and that ParsePendingList unpacks into a
// PendingTarget.
constexpr std::size_t kFields = 6;

constexpr std::array<const char*, 8> kRetryable{
    "Local zip",           "Flash drive zip", "Cruise zip", "Cruise MRK\\ copies",
    "Cruise CTD\\ copies", "Print file",      "Sample log", "Manifest"};

// Splits at every tab and keeps empty fields: "a\t\tb" gives three fields and "" gives one, so a
// line with a missing tab fails the count.
std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  while (true) {
    const std::size_t tab = line.find('\t', start);
    fields.push_back(
        line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
    if (tab == std::string::npos) return fields;
    start = tab + 1;
  }
}

// A field never holds a tab or a line end: a reason from the host could.
std::string FieldText(const std::string& text) {
  std::string field = text;
  for (char& c : field)
    if (c == '\t' || c == '\r' || c == '\n') c = ' ';
  return field;
}

// One to 32 letters, digits, underscores or hyphens, so a stored cast name never holds a space, a
// separator or a tab.
bool IsCastName(const std::string& name) {
  if (name.empty() || name.size() > 32) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' ||
           c == '-';
  });
}

// Text the list could hold: no control characters but the tab.
bool IsText(const std::string& line) {
  // The test is on the unsigned byte, so bytes of 0x80 and above pass and only control bytes other
  // than the tab fail.
  return std::none_of(line.begin(), line.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 && c != '\t';
  });
}

}  // namespace

// Keeps the separator with the directory: "C:\tv\settings.ini" gives
// "C:\tv\tidevault-pending.txt"; a path without a separator gives the bare file name.
std::string PendingListPath(const std::string& settingsPath) {
  const std::size_t cut = settingsPath.find_last_of("\\/");
  const std::string directory = cut == std::string::npos ? "" : settingsPath.substr(0, cut + 1);
  return directory + "tidevault-pending.txt";
}

bool IsRetryableTarget(const std::string& label) {
  return std::find(kRetryable.begin(), kRetryable.end(), label) != kRetryable.end();
}

PendingListRead ParsePendingList(const std::vector<std::string>& lines) {
  PendingListRead read;
  read.state = PendingListRead::State::Read;
  auto damaged = [&](std::size_t index, const std::string& why) {
    read.state = PendingListRead::State::Damaged;
    read.items.clear();
    read.problem = "line " + std::to_string(index + 1) + " " + why;
    return read;
  };
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    // Skipped before any check, which is how the header line that WritePendingList writes is
    // passed over.
    if (line.empty() || line[0] == '#') continue;
    if (!IsText(line)) return damaged(i, "holds bytes that are not text");
    const std::vector<std::string> fields = SplitTabs(line);
    if (fields.size() != kFields)
      return damaged(
          i, "has " + std::to_string(fields.size()) + " fields, not " + std::to_string(kFields));
    PendingTarget item{fields[0], fields[1], fields[2], fields[3], fields[4], fields[5]};
    if (!IsCastName(item.baseName))
      return damaged(i, "does not name a cast (" + item.baseName + ")");
    if (!IsRetryableTarget(item.label))
      return damaged(i, "names no target of a backup (" + item.label + ")");
    if (item.path.empty() || item.sourceDir.empty())
      return damaged(i, "has no path or no data directory");
    read.items.push_back(std::move(item));
  }
  return read;
}

PendingListRead ReadPendingList(FileSystem& files, const std::string& path) {
  // A missing file returns a default-constructed read rather than a damaged one.
  if (files.FindFile(path).empty()) return {};
  auto in = files.OpenForInput(path);
  PendingListRead read;
  if (!in) {
    read.state = PendingListRead::State::Damaged;
    read.problem = "cannot be opened";
    return read;
  }
  std::vector<std::string> lines;
  std::string line;
  while (in->ReadLine(line)) lines.push_back(line);
  // A failed read marks the list damaged instead of parsing the lines read so far.
  if (in->Failed()) {
    read.state = PendingListRead::State::Damaged;
    read.problem = "cannot be read to its end";
    return read;
  }
  return ParsePendingList(lines);
}

bool WritePendingList(FileSystem& files, const std::string& path,
                      const std::vector<PendingTarget>& items) {
  std::vector<std::string> lines{kFirstLine};
  for (const PendingTarget& item : items) {
    lines.push_back(FieldText(item.baseName) + "\t" + FieldText(item.label) + "\t" +
                    FieldText(item.path) + "\t" + FieldText(item.sourceDir) + "\t" +
                    FieldText(item.lastTry) + "\t" + FieldText(item.reason));
  }
  // Rewrites the whole file each time, so the file holds exactly the given items after a
  // successful write.
  return files.WriteWhole(path, LinesText(lines)).ok;
}

std::string PendingTime(const DateTime& now) {
  char text[32];
  // Zero-padded year, month, day, hour, minute and second, the form stored as lastTry.
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", now.year, now.month, now.day,
                now.hour, now.minute, now.second);
  return text;
}

void UpdatePending(std::vector<PendingTarget>& items, const std::string& baseName,
                   const std::string& sourceDir, const std::vector<TargetResult>& results,
                   const std::string& when) {
  for (const TargetResult& result : results) {
    // Targets outside kRetryable are never stored, matching what ParsePendingList accepts.
    if (!IsRetryableTarget(result.label)) continue;
    auto same = [&](const PendingTarget& item) {
      return item.baseName == baseName && item.label == result.label;
    };
    auto found = std::find_if(items.begin(), items.end(), same);
    // A success removes the cast's entry for that target, if any.
    if (result.ok) {
      if (found != items.end()) items.erase(found);
      continue;
    }
    if (found == items.end()) {
      // A first failure appends an entry with when as its last try and the result's detail as its
      // reason.
      items.push_back({baseName, result.label, result.path, sourceDir, when, result.detail});
      continue;
    }
    // A repeated failure keeps the entry's place and data directory but refreshes its path, time
    // and reason.
    found->path = result.path;
    found->lastTry = when;
    found->reason = result.detail;
  }
}

}  // namespace tv
