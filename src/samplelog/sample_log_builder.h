#pragma once

#include <string>

#include "platform/host.h"
#include "samplelog/sample_log_state.h"

namespace tv {

// Builds the cast's sample-log file CruiseDataPath + "LOGS\" + castName + ".Log" from its marker
// file (or hands a bottle-only cast to BuildLogFromBottleFile) and its header file.
// deepBottleFirst is the window's "Samp#1 is btl #1" choice. The result's written is true when
// the log was written (or added to); every problem has been reported to the operator.
SampleLogResult BuildSampleLog(SampleLogState& state, const SampleLogSettings& settings, Host& host,
                               const std::string& castName, bool deepBottleFirst);

}  // namespace tv
