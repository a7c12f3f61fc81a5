// Check Cruise alone, as `tidevault-term --check-cruise` makes it, with a switch that only the
// benchmarks use:
//   tidevault-bench-check [--no-qa]
// --no-qa leaves each cast's QA out, so that the benchmarks can time the check with its QA
// against the same check without it. Exits 0 when the check found every cast complete.
#include <cstring>
#include <iostream>
#include <optional>
#include <string>

#include "app/cruise_check.h"
#include "app/settings_file.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/drive_map.h"
#include "platform/file_system.h"
#include "platform/host.h"
#include "platform/process.h"

namespace {

// Nobody at the console: no question is asked by the check, its progress goes nowhere.
class NobodyThere : public tv::Dialogs {
 public:
  tv::Answer Message(const tv::MessageRequest& request) override {
    std::cerr << request.text << "\n";
    return tv::Answer::No;
  }
  std::optional<std::string> OpenFile(const tv::FileOpenRequest&) override { return std::nullopt; }
  void ProcessEvents() override {}
};

}  // namespace

int main(int argc, char** argv) {
  tv::CastQaCheck qa = tv::CastQaCheck::Made;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--no-qa") == 0) {
      qa = tv::CastQaCheck::LeftOut;
    } else {
      std::cerr << "usage: tidevault-bench-check [--no-qa]\n";
      return 2;
    }
  }
  tv::FileSystem files(tv::DriveMap::FromEnvironment());
  tv::ProcessLauncher launcher(files);
  tv::SystemClock clock;
  NobodyThere nobody;
  tv::Host host{files, launcher, clock, nobody};
  tv::Settings settings;
  tv::BackupWindow window;
  if (tv::LoadSettingsFile(tv::kSettingsReadPath, files, settings, window) !=
      tv::SettingsLoad::Loaded) {
    std::cerr << "the settings file " << tv::kSettingsReadPath << " could not be read\n";
    return 2;
  }
  const tv::CruiseCheckReport report = tv::CheckCruiseBackups(host, settings, 0, qa);
  std::cout << report.Summary() << "\n";
  return report.Complete() ? 0 : 1;
}
