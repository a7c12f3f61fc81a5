#pragma once

#include <string>

namespace tv {

// Copies the bytes of one host file into a new host file; false when anything fails. The
// caller removes a partial target.
bool CopyBytes(const std::string& source, const std::string& target);

}  // namespace tv
