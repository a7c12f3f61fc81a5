#include "samplelog/sample_log_builder.h"

#include <vector>

#include "header/header_lines.h"
#include "header/header_reader.h"
#include "samplelog/bottle_log.h"
#include "samplelog/event_row.h"
#include "samplelog/log_file.h"
#include "samplelog/marker_table.h"
#include "samplelog/read_lines.h"
#include "text/text_ops.h"

namespace tv {

namespace {

constexpr int kLastSampleRow = 24;

// dataDir + name as the directory query found it (1711001.mrk for 1711001.MRK), so that opening
// it does not search the data directory for the name's other case a second time; empty when
// there is no such file.
std::string Found(Host& host, const std::string& dataDir, const std::string& name) {
  const std::string found = host.files.FindFile(dataDir + name);
  return found.empty() ? "" : dataDir + found;
}

// The first of the cast's file names that exists: castName + suffix, else castName + "B" + suffix.
std::string CastFile(Host& host, const std::string& dataDir, const std::string& castName,
                     const std::string& suffix) {
  for (const std::string& name : {castName + suffix, castName + "B" + suffix}) {
    const std::string found = Found(host, dataDir, name);
    if (!found.empty()) return found;
  }
  return "";
}

// LOGS\ + cast name + ".Log"; a cast name ending in B loses the B, and the whole path is then
// upper-cased.
std::string LogPath(const std::string& logDirectory, const std::string& castName) {
  const char last = castName.empty() ? ' ' : castName.back();
  if (last == 'B' || last == 'b')
    return Upper(logDirectory + castName.substr(0, castName.size() - 1) + ".Log");
  return logDirectory + castName + ".Log";
}

// Columns 1 to 24 joined by commas; column 0 never reaches the log.
std::string RowText(const SampleRow& row) {
  std::string text = row[1];
  for (int column = 2; column <= 24; ++column) text += "," + row[column];
  return text;
}

void AddRow(std::vector<std::string>& lines, const SampleRow& row) {
  const std::string text = RowText(row);
  if (Left(text, 5) != ",,,,,") lines.push_back(text);
}

}  // namespace

SampleLogResult BuildSampleLog(SampleLogState& state, const SampleLogSettings& settings, Host& host,
                               const std::string& castName, bool deepBottleFirst) {
  // The logs directory changes as the log is written: one listing serves the whole build.
  const FileSystem::LookupScope scope(host.files);
  SampleSources sources;
  const std::string logDir = settings.CruiseDataPath + "LOGS\\";
  const auto done = [&](SampleLogResult result) {
    result.sources = sources;
    result.LogDir = logDir;
    return result;
  };
  const auto written = [&](bool ok, const std::string& what = "written") {
    SampleLogResult result;
    result.written = ok;
    if (ok) result.done = what;
    return done(result);
  };

  const std::string markerFile = CastFile(host, settings.DataDir, castName, ".MRK");
  if (!markerFile.empty()) sources.rows = SampleRows::Marker;
  // The bottle summary is only looked for when there is no marker file, which comes first.
  const std::string bottleFile =
      markerFile.empty() ? Found(host, settings.DataDir, castName + ".BTL") : "";
  if (!bottleFile.empty()) sources.rows = SampleRows::Bottle;
  const std::string headerFile = CastFile(host, settings.DataDir, castName, ".HDR");
  if (headerFile.empty()) {
    SampleLogResult result;
    result.lacking = "Unable to find file " + castName + ".HDR";
    host.dialogs.Report(result.lacking);
    return done(result);
  }
  sources.header = true;

  std::vector<std::string> markerLines;
  if (sources.rows == SampleRows::Marker) {
    if (!ReadLines(host, markerFile, markerLines, {.skipBlank = true})) return written(false);
  } else if (sources.rows == SampleRows::Bottle) {
    return done(BuildLogFromBottleFile(state, settings, host, bottleFile, castName));
  }
  std::vector<std::string> headerLines;
  if (!ReadHeaderLines(host.files, headerFile, headerLines)) {
    host.dialogs.Report("Unable to read file " + headerFile);
    return written(false);
  }

  SampleTable& table = state.sampleTable;
  if (!ReadHeaderFile(host.dialogs, headerLines, static_cast<int>(headerLines.size()) - 1,
                      table[0]))
    return written(false);
  if (auto eventRow = ReadMarkerTable(host, settings.CruiseDesignation, markerLines,
                                      static_cast<int>(markerLines.size()) - 1, table))
    state.PendingEventRow = *eventRow;

  const std::string logPath = LogPath(logDir, castName);
  if (!LogDirectoryPresent(host, logDir)) return written(false);
  bool fromEmpty = true;
  const bool existed = host.files.Exists(logPath);
  if (existed)
    fromEmpty = host.dialogs.AskYesNo(logPath + " exists! Overwrite? Y/N",
                                      "File already exists?  Overwrite it? Y/N", true);

  std::vector<std::string> lines;
  if (fromEmpty) {
    std::string eventRow = state.PendingEventRow;
    ComposeCtdAtDepthEvent(state, settings, host, eventRow, headerLines);
    lines.push_back(eventRow);
  }
  AddRow(lines, table[0]);
  for (int sample = 1; sample <= kLastSampleRow; ++sample)
    AddRow(lines, table[deepBottleFirst ? sample : kLastSampleRow + 1 - sample]);

  if (fromEmpty) {
    state.PendingEventRow.clear();
    return written(WriteNewLog(host, logPath, lines),
                   existed ? "written over the earlier log, at the operator's word" : "written");
  }
  return written(AppendToLog(host, logPath, lines),
                 "appended to, at the operator's word (No to \"Overwrite?\")");
}

}  // namespace tv
