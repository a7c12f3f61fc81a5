#pragma once

#include <string>

#include "castfiles/settings.h"
#include "samplelog/sample_log_state.h"

namespace tv {

// The values that pass from one step of a run to the next. One object per run, passed by
// reference.
struct RunState {
  Settings settings;
  std::string BaseName;
  SampleLogState sampleLog;
};

// The settings values the sample log reads.
inline SampleLogSettings SampleLogSettingsOf(const Settings& settings) {
  return {settings.CruiseDesignation, settings.DataDir, settings.CruiseDataPath,
          settings.CastNumber};
}

}  // namespace tv
