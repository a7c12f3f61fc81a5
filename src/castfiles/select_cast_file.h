#pragma once

#include <optional>
#include <string>

#include "castfiles/settings.h"
#include "platform/host.h"

namespace tv {

// The cast number cut from a chosen data file's full name (D:\1711SR\1711005A.hex gives 005A);
// nothing when the name is too short to hold one.
std::optional<std::string> CastNumberFromFileName(const std::string& fileName);

// Asks whether to pick the data file, shows the file-open dialog, and returns the new cast
// number; nothing when the operator declines or cancels.
std::optional<std::string> SelectCastFile(const Settings& settings, Host& host);

}  // namespace tv
