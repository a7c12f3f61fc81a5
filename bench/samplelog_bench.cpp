// Builds the sample logs of consecutive casts, reads their headers as start-up and the sample
// log do, or copies them to the cruise directory with their print files, all in one process, so
// that the work itself is measured rather than the start of a process:
//   tidevault-bench-samplelog marker|bottle|header|printfile FIRST_CAST_NAME COUNT [--no-flush]
// Each cast is a cast of its own, as on a cruise: every log and print file is a new file.
// --no-flush writes without flushing to stable storage, only to measure what the flushes cost;
// the program itself always flushes.
// The drive map comes from TIDEVAULT_DRIVES and the settings from C:\tidevault\tidevault.cfg.
// Any report the program shows is printed and makes the run fail: a benchmark of a run that
// went wrong measures nothing.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "castfiles/cruise_copy.h"
#include "header/header_reader.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/file_system.h"
#include "platform/process.h"
#include "samplelog/read_lines.h"
#include "samplelog/sample_log_builder.h"
#include "text/text_ops.h"

namespace {

// Records every message. Each cast is new, so the program has nothing to ask: a question is
// answered No and, like any report, fails the run.
class RecordingDialogs : public tv::Dialogs {
 public:
  tv::Answer Message(const tv::MessageRequest& request) override {
    messages.push_back(request.text);
    if (request.buttons == tv::Buttons::Ok) return tv::Answer::Ok;
    return request.buttons == tv::Buttons::YesNo ? tv::Answer::No : tv::Answer::Cancel;
  }
  std::optional<std::string> OpenFile(const tv::FileOpenRequest&) override { return {}; }
  void ProcessEvents() override {}
  std::vector<std::string> messages;
};

std::string WithBackslash(std::string directory) {
  directory = tv::Trim(directory);
  if (directory.empty() || directory.back() != '\\') directory += '\\';
  return directory;
}

// Lines 1, 2 and 5 of the settings file: designation, data directory, cruise data path.
bool LoadCruise(tv::Host& host, tv::Settings& settings) {
  std::vector<std::string> lines;
  if (!tv::ReadLines(host, "C:\\tidevault\\tidevault.cfg", lines) || lines.size() < 6) {
    return false;
  }
  settings.CruiseDesignation = tv::Trim(lines[0]).substr(0, 4);
  settings.DataDir = WithBackslash(lines[1]);
  settings.CastNumber = tv::Trim(lines[2]);
  settings.FlashDrivePath = WithBackslash(lines[3]);
  settings.CruiseDataPath = WithBackslash(lines[4]);
  settings.LocalZipPath = WithBackslash(lines[5]);
  return true;
}

// What start-up does with the header: its non-empty lines, at most 151, through the reader.
// False when the header check failed.
bool LoadHeader(const tv::Settings& settings, tv::SampleRow& header, tv::Host& host,
                const std::string& castName) {
  std::vector<std::string> lines;
  tv::LineReading how;
  how.skipBlank = true;
  how.maxLines = 151;
  tv::ReadLines(host, settings.DataDir + castName + ".hdr", lines, how);
  return tv::ReadHeaderFile(host.dialogs, lines, static_cast<int>(lines.size()) - 1, header);
}

}  // namespace

int main(int argc, char** argv) {
  const bool noFlush = argc == 5 && std::string(argv[4]) == "--no-flush";
  if (argc != 4 && !noFlush) {
    std::cerr << "usage: tidevault-bench-samplelog marker|bottle|header|printfile FIRST_CAST_NAME "
                 "COUNT [--no-flush]\n";
    return 2;
  }
  const std::string mode = argv[1];
  const std::string firstCast = argv[2];
  const int count = std::atoi(argv[3]);

  tv::FileSystem files(tv::DriveMap::FromEnvironment());
  files.SetDurable(!noFlush);
  tv::ProcessLauncher launcher(files);
  tv::SystemClock clock;
  RecordingDialogs dialogs;
  tv::Host host{files, launcher, clock, dialogs};
  tv::Settings settings;
  tv::SampleLogState sampleLog;
  tv::SampleLogResult built;
  bool headerPassed = true;
  if (!LoadCruise(host, settings)) {
    std::cerr << "no settings file at C:\\tidevault\\tidevault.cfg (is TIDEVAULT_DRIVES set?)\n";
    return 2;
  }
  const std::string& designation = settings.CruiseDesignation;
  const int firstNumber = std::atoi(firstCast.substr(designation.size()).c_str());

  for (int i = 0; i < count; ++i) {
    char number[16];
    std::snprintf(number, sizeof number, "%03d", firstNumber + i);
    const std::string castName = designation + number;
    settings.CastNumber = number;
    if (mode == "header") {
      headerPassed = LoadHeader(settings, sampleLog.sampleTable[0], host, castName);
    } else if (mode == "printfile") {
      const auto& s = settings;
      tv::CopyCastToCruiseDir(s, host, s.CruiseDesignation, s.CastNumber);
    } else if (mode == "marker" || mode == "bottle") {
      const tv::SampleLogSettings paths{settings.CruiseDesignation, settings.DataDir,
                                        settings.CruiseDataPath, settings.CastNumber};
      built = tv::BuildSampleLog(sampleLog, paths, host, castName, true);
    } else {
      std::cerr << "unknown mode " << mode << "\n";
      return 2;
    }
  }
  const tv::SampleRows expected = mode == "marker"   ? tv::SampleRows::Marker
                                  : mode == "bottle" ? tv::SampleRows::Bottle
                                                     : tv::SampleRows::None;
  if (expected != tv::SampleRows::None && built.sources.rows != expected) {
    std::cerr << "the sample log did not come from the " << mode << " file\n";
    return 1;
  }
  for (const auto& message : dialogs.messages) std::cerr << "message: " << message << "\n";
  return dialogs.messages.empty() && headerPassed ? 0 : 1;
}
