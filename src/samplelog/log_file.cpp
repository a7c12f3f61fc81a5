#include "samplelog/log_file.h"

#include "text/text_ops.h"

namespace tv {

namespace {

bool WriteAll(TextWriter& writer, const std::vector<std::string>& lines) {
  bool ok = true;
  for (const auto& line : lines) ok = writer.WriteLine(line) && ok;
  return writer.Close() && ok;
}

}  // namespace

bool LogDirectoryPresent(Host& host, const std::string& directory) {
  // A file anywhere below shows the drive is there: a network drive that is not mounted leaves
  // only its mount point, which may still hold the cruise's empty folders.
  if (host.files.HoldsAnyFile(directory)) return true;
  host.dialogs.Report("Cant Find log directory " + directory + ", sample log not written");
  return false;
}

bool WriteNewLog(Host& host, const std::string& logPath, const std::vector<std::string>& lines) {
  if (host.files.WriteWhole(logPath, LinesText(lines))) return true;
  host.dialogs.Report("Unable to write sample log " + logPath);
  return false;
}

bool AppendToLog(Host& host, const std::string& logPath, const std::vector<std::string>& lines) {
  auto writer = host.files.OpenForAppend(logPath);
  if (writer && WriteAll(*writer, lines)) return true;
  host.dialogs.Report("Unable to append to sample log " + logPath);
  return false;
}

}  // namespace tv
