#pragma once

#include <string>

namespace tv {

class DigestBuilder;

// Copies the bytes of one host file into a new host file; false when anything fails. The
// caller removes a partial target. With a digest, every byte copied also goes into it, so that
// the copy is the only read of the source.
bool CopyBytes(const std::string& source, const std::string& target,
               DigestBuilder* digest = nullptr);

}  // namespace tv
