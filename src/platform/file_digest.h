#pragma once

#include <optional>
#include <string>

#include "platform/file_system.h"

namespace tv {

// Size and CRC-32 (zlib's) of a host file, and its SHA-256 when asked, all from one read in
// large blocks; nothing when it cannot be read to its end.
std::optional<FileDigest> DigestOfHostFile(const std::string& hostPath, bool withSha256 = false);

}  // namespace tv
