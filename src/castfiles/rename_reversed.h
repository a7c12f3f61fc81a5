#pragma once

#include "castfiles/settings.h"
#include "platform/host.h"

namespace tv {

// Asks whether the files named with the reversed designation should get their proper names,
// and renames every one of them on Yes, the raw data included, never over an existing file
// (those left under the reversed name are reported). True when the operator agreed.
bool RenameReversedFiles(const Settings& settings, Host& host);

}  // namespace tv
