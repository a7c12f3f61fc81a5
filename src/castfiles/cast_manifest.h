#pragma once

#include <string>
#include <vector>

#include "castfiles/target_result.h"
#include "platform/file_system.h"

namespace tv {

// The checksum manifest of a cast's copies in the cruise CTD\ directory: BaseName + ".sha256"
// there, a line per file in sha256sum's format (lower-case hex digest, two blanks, file name,
// LF), so that `sha256sum -c 1711001.sha256` run in that directory checks the copies.
std::string ManifestPath(const std::string& ctdDir, const std::string& baseName);

struct ManifestEntry {
  std::string name;    // 1711001.hex, a file of the manifest's own directory
  std::string sha256;  // 64 lower-case hex digits
};

// What a manifest says, and the lines it could not be read from.
struct Manifest {
  std::vector<ManifestEntry> entries;
  // "line 3 is not a digest and a file name", "line 4 names a path (../x)", ... in line order.
  std::vector<std::string> problems;
  // The entry for a name (compared without regard to case, as the program matches files), or
  // null.
  const ManifestEntry* Find(const std::string& name) const;
};

// Parses a manifest's lines as sha256sum writes them (a digest in either case, then two blanks
// or a blank and "*", then the name). Empty lines are let pass; every other line that is not
// such a line, or names a path rather than a file beside the manifest, or names a file a second
// time, is a problem, never a crash.
Manifest ParseManifest(const std::vector<std::string>& lines);

// Reads and parses a manifest. Nothing (with why in `problem`) when it is not there or cannot
// be read.
struct ManifestRead {
  bool present = false;
  bool read = false;
  Manifest manifest;
  std::string problem;
};
ManifestRead ReadManifest(FileSystem& files, const std::string& path);

// Writes the manifest of these entries to path: beside its name, flushed, then moved over it.
// Empty when it is in place, else what failed (no partial manifest is left).
std::string WriteManifest(FileSystem& files, const std::string& path,
                          const std::vector<ManifestEntry>& entries);

// After a backup: reads each of the cast's copies in ctdDir and its source in dataDir (names
// as the directory query gives them in ctdDir) and writes the manifest of the copies when
// every copy is identical to its source. The result's label is "Manifest".
TargetResult WriteCastManifest(FileSystem& files, const std::string& dataDir,
                               const std::string& ctdDir, const std::string& baseName,
                               const std::vector<std::string>& copiedNames);

// A copy the backup made into the CTD\ directory, with the SHA-256 of the bytes it copied,
// taken in the copy's own read of the source (empty when not taken).
struct CopiedFile {
  std::string name;  // as named in the source directory: 1711001.hex
  std::string sha256;
};

// The same, where a copy's SHA-256 is known from the copy itself: neither it nor its source is
// read again. A copy without one is read as above.
TargetResult WriteCastManifest(FileSystem& files, const std::string& dataDir,
                               const std::string& ctdDir, const std::string& baseName,
                               const std::vector<CopiedFile>& copied);

}  // namespace tv
