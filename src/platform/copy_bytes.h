#pragma once

#include <string>

namespace tv {

struct FileDigest;

// Copies the bytes of one host file into a new host file; false when anything fails. The
// caller removes a partial target. With `digest`, the size and CRC-32 (and SHA-256 when asked)
// of the bytes copied, so that the copy is the only read of the source.
bool CopyBytes(const std::string& source, const std::string& target, FileDigest* digest = nullptr,
               bool withSha256 = false);

}  // namespace tv
