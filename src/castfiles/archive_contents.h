#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tv {

// One entry of an archive as `7za l -slt` describes it.
struct ArchiveEntry {
  std::string path;
  std::uint64_t size = 0;
  std::optional<std::uint32_t> crc32;  // none for folders and empty files
  bool folder = false;
};

// The entries of `7za l -slt` output (the archive's own properties, before the line of dashes,
// are not entries).
std::vector<ArchiveEntry> ParseArchiveListing(const std::string& output);

// The line of 7za's output that says what went wrong ("ERROR: Duplicate filename on disk:
// DUP.HEX", "Open ERROR: Cannot open the file as [zip] archive"), with the line after it when
// it ends in a colon; empty when there is none.
std::string ArchiverErrorLine(const std::string& output);

}  // namespace tv
