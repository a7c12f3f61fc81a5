#pragma once

#include <string>

namespace tv::win {

// Writes bytes as the whole of the file path, as the program writes every file
// (FileSystem::WriteWhole): an earlier file under the name is replaced only by a complete one.
// Empty when done, otherwise what went wrong as Windows says it. The path is taken in the
// program's code page, as every path the program writes.
std::wstring WriteWholeFile(const std::wstring& path, const std::string& bytes);

}  // namespace tv::win
