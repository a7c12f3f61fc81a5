#pragma once

#include "platform/host.h"
#include "state/run_state.h"

namespace tv {

// Asks whether the files named with the reversed designation should get their proper names,
// and renames them on Yes (never over an existing file). True when the operator agreed.
bool RenameReversedFiles(const Settings& settings, Host& host);

}  // namespace tv
