#pragma once

#include <optional>
#include <string>

#include "platform/file_system.h"

namespace tv {

// Size and CRC-32 (zlib's) of a host file, read once in large blocks; nothing when it cannot
// be read to its end.
std::optional<FileDigest> DigestOfHostFile(const std::string& hostPath);

}  // namespace tv
