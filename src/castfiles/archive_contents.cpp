/*
 * Reads 7za's output. It parses a technical listing into entries, compares one file's size and
 * CRC-32 with its entry, and picks the line of error output worth showing. The parser and the
 * error picker both read the output line by line with the line ends cut off. The comparison works
 * on the entries the parser produced.
 */
#include "castfiles/archive_contents.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "text/text_ops.h"

namespace tv {

namespace {

std::string WithoutLineEnd(std::string line) {
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
  return line;
}

std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool MentionsError(const std::string& line) {
  std::string lower = line;
  // Only ASCII letters are lowered, so ERROR, Error and error all count.
  for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return lower.find("error") != std::string::npos;
}

std::string Hex(std::uint32_t value) {
  char text[9];
  // Eight hex digits and the closing NUL fill the nine-byte buffer; 255 prints as 000000FF.
  std::snprintf(text, sizeof text, "%08X", static_cast<unsigned>(value));
  return text;
}

}  // namespace

ListingComparison CompareWithListing(const std::vector<ArchiveEntry>& entries,
                                     const std::string& name, const FileDigest& digest) {
  const ArchiveEntry* entry = nullptr;
  for (const auto& candidate : entries) {
    // There is no break: when several file entries share the name, the last one is compared.
    if (!candidate.folder && candidate.path == name) entry = &candidate;
  }
  if (!entry) return {ListingDifference::Missing, name + " is not in it"};
  // An entry without a CRC counts as CRC 0.
  const std::uint32_t crc = entry->crc32.value_or(0);
  ListingDifference difference = ListingDifference::None;
  // Sizes are compared first, so an empty file is matched on its size alone, since its entry
  // carries no CRC.
  if (entry->size != digest.size) {
    difference = ListingDifference::OtherSize;
  } else if (digest.size != 0 && crc != digest.crc32) {
    difference = ListingDifference::OtherCrc;
  } else {
    return {};
  }
  return {difference, name + " in it differs from the file (size " + std::to_string(entry->size) +
                          ", CRC " + Hex(crc) + "; the file: size " + std::to_string(digest.size) +
                          ", CRC " + Hex(digest.crc32) + ")"};
}

std::string ListingMismatch(const std::vector<ArchiveEntry>& entries, const std::string& name,
                            const FileDigest& digest) {
  return CompareWithListing(entries, name, digest).text;
}

std::vector<ArchiveEntry> ParseArchiveListing(const std::string& output) {
  std::vector<ArchiveEntry> entries;
  std::istringstream lines(output);
  std::string line;
  bool inEntries = false;
  while (std::getline(lines, line)) {
    line = WithoutLineEnd(line);
    if (line == "----------") {
      inEntries = true;
      continue;
    }
    if (!inEntries) continue;
    if (StartsWith(line, "Path = ")) {
      entries.emplace_back();
      // Each Path line opens a new entry, and the property lines after it fill that entry until
      // the next Path.
      entries.back().path = line.substr(7);
    } else if (entries.empty()) {
      continue;
    } else if (StartsWith(line, "Size = ")) {
      entries.back().size = std::strtoull(line.c_str() + 7, nullptr, 10);
    } else if (StartsWith(line, "CRC = ") && line.size() > 6) {
      // A CRC line with nothing after the equals sign leaves crc32 unset.
      entries.back().crc32 =
          static_cast<std::uint32_t>(std::strtoul(line.c_str() + 6, nullptr, 16));
    } else if (StartsWith(line, "Folder = +")) {
      entries.back().folder = true;
    } else if (StartsWith(line, "Attributes = ") && line.find('D', 13) == 13) {
      // An attribute value whose first letter is D marks a folder.
      entries.back().folder = true;
    }
  }
  return entries;
}

std::string ArchiverErrorLine(const std::string& output) {
  std::vector<std::string> lines;
  std::istringstream in(output);
  std::string line;
  while (std::getline(in, line)) {
    line = Trimmed(WithoutLineEnd(line));
    if (!line.empty()) lines.push_back(line);
  }
  // The first error line that says something in words, else the first error line at all.
  std::size_t chosen = lines.size();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // The bare "ERRORS:" heading line is skipped.
    if (!MentionsError(lines[i]) || lines[i] == "ERRORS:") continue;
    if (chosen == lines.size()) chosen = i;
    const auto colon = lines[i].find(':');
    const std::string said =
        colon == std::string::npos ? lines[i] : Trimmed(lines[i].substr(colon + 1));
    // When the text after the first colon is empty or holds a space, it says something in words
    // and wins. "ERROR: DUP.HEX" stays only a fallback, while "ERROR: Duplicate filename on disk:"
    // is chosen.
    if (said.empty() || said.find(' ') != std::string::npos) {
      chosen = i;
      break;
    }
  }
  if (chosen == lines.size()) return "";
  // At most three following lines are joined, and joining stops after the first one that does not
  // itself end in a colon.
  std::string text = lines[chosen];
  // "ERROR:" / "Duplicate filename on disk:" / "1711001.HEX": the detail follows on its lines.
  for (std::size_t next = chosen + 1;
       text.back() == ':' && next < lines.size() && next <= chosen + 3; ++next)
    text += " " + lines[next];
  return text;
}

}  // namespace tv
