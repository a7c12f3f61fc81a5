#pragma once

#include <string>

namespace tv::win {

// Writes bytes as the whole of the file path: beside it first, flushed to disk, then moved over
// it, so that an earlier file under the name is replaced only by a complete one. Empty when
// done, otherwise what went wrong as Windows says it.
std::wstring WriteWholeFile(const std::wstring& path, const std::string& bytes);

}  // namespace tv::win
