#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_system.h"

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

// How a listing holds the file of a name: as it is, not at all, or another file under its name.
enum class ListingDifference { None, Missing, OtherSize, OtherCrc };

// A file compared with a listing: how it differs, and the words for it ("1711001.bl is not in
// it", "1711001.hex in it differs from the file (size ..., CRC ...; the file: ...)"; empty when
// the listing holds the file as it is).
struct ListingComparison {
  ListingDifference difference = ListingDifference::None;
  std::string text;
};

// The file `name` (its size and CRC-32 in `digest`) compared with the listing's entries.
ListingComparison CompareWithListing(const std::vector<ArchiveEntry>& entries,
                                     const std::string& name, const FileDigest& digest);
// Only the words of CompareWithListing.
std::string ListingMismatch(const std::vector<ArchiveEntry>& entries, const std::string& name,
                            const FileDigest& digest);

// The line of 7za's output that says what went wrong ("ERROR: Duplicate filename on disk:
// DUP.HEX", "Open ERROR: Cannot open the file as [zip] archive"), with the line after it when
// it ends in a colon; empty when there is none.
std::string ArchiverErrorLine(const std::string& output);

}  // namespace tv
