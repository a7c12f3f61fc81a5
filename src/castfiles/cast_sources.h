#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace tv {

// The files an archive of the cast must hold: the names its pattern matched when the archiver
// was launched, and their sizes and CRC-32s, read once for every archive of the cast.
struct CastSources {
  std::string pattern;    // D:\1711SR\1711001.* as the operator writes paths
  std::string directory;  // D:\1711SR\ (the pattern's directory)
  std::vector<std::string> names;
  // One per name once Digest() has run; nothing for a file that could not be read.
  std::vector<std::optional<FileDigest>> digests;

  // The names the pattern matches now.
  static CastSources Match(const FileSystem& files, const std::string& pattern);
  // Reads each file once for its size and CRC-32 (again only when not yet done).
  void Digest(FileSystem& files);
};

}  // namespace tv
