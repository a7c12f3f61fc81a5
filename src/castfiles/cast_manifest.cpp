/*
 * Reads, checks and writes a cast's SHA-256 manifest in sha256sum's line format. ParseManifest
 * turns lines into entries plus numbered problems, using NameOfLine for the fixed layout and
 * Manifest::Find to catch repeated names regardless of case. WriteCastManifest confirms each copy
 * in the CTD directory matches its source, by a digest taken during the copy or by reading both,
 * then passes the entries to WriteManifest. ReadManifest tells an absent manifest from an
 * unreadable one through present and read.
 */
#include "castfiles/cast_manifest.h"

#include "text/text_ops.h"

namespace tv {

namespace {

// SHA-256 yields 32 bytes, written as 64 hex digits.
constexpr std::size_t kDigestLength = 64;

bool IsHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

std::string LineNumber(std::size_t index) {
  return "line " + std::to_string(index + 1);
}

// The name of a line in sha256sum's format, or empty when it is not one.
std::string NameOfLine(const std::string& line) {
  // The shortest usable line is 64 digits, a blank, a marker and a one-character name: 67
  // characters.
  if (line.size() < kDigestLength + 3) return "";
  for (std::size_t i = 0; i < kDigestLength; ++i)
    if (!IsHexDigit(line[i])) return "";
  // A blank then a second blank or '*' (sha256sum's text and binary markers); the name starts at
  // index 66.
  if (line[kDigestLength] != ' ' ||
      (line[kDigestLength + 1] != ' ' && line[kDigestLength + 1] != '*'))
    return "";
  return line.substr(kDigestLength + 2);
}

}  // namespace

std::string ManifestPath(const std::string& ctdDir, const std::string& baseName) {
  return ctdDir + baseName + ".sha256";
}

const ManifestEntry* Manifest::Find(const std::string& name) const {
  // Both sides are lowered, so 1711001.HEX finds 1711001.hex; the search is linear over the
  // entries.
  const std::string wanted = Lower(name);
  for (const auto& entry : entries)
    if (Lower(entry.name) == wanted) return &entry;
  return nullptr;
}

Manifest ParseManifest(const std::vector<std::string>& lines) {
  Manifest manifest;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (line.empty()) continue;
    const std::string name = NameOfLine(line);
    if (name.empty()) {
      manifest.problems.push_back(LineNumber(i) + " is not a SHA-256 digest and a file name");
    } else if (name.find_first_of("\\/:") != std::string::npos || name == "." || name == "..") {
      manifest.problems.push_back(LineNumber(i) + " names a path, not a file beside it");
    } else if (manifest.Find(name)) {
      manifest.problems.push_back(LineNumber(i) + " names " + name + " a second time");
    } else {
      // The digest is kept in lower case, as ManifestEntry holds it, whichever case the line used.
      manifest.entries.push_back({name, Lower(line.substr(0, kDigestLength))});
    }
  }
  return manifest;
}

ManifestRead ReadManifest(FileSystem& files, const std::string& path) {
  ManifestRead result;
  result.present = files.Exists(path);
  if (!result.present) {
    result.problem = "not there";
    return result;
  }
  auto in = files.OpenForInput(path);
  std::vector<std::string> lines;
  std::string line;
  while (in && in->ReadLine(line)) lines.push_back(line);
  if (!in || in->Failed()) {
    result.problem = "Cant read " + path;
    return result;
  }
  result.read = true;
  result.manifest = ParseManifest(lines);
  return result;
}

std::string WriteManifest(FileSystem& files, const std::string& path,
                          const std::vector<ManifestEntry>& entries) {
  std::vector<std::string> lines;
  // Two blanks mark text mode in sha256sum's format.
  for (const auto& entry : entries) lines.push_back(entry.sha256 + "  " + entry.name);
  const WriteResult written = files.WriteWhole(path, LinesText(lines, "\n"));
  return written ? "" : "Cant write to " + path + WithHostReason(written.reason);
}

TargetResult WriteCastManifest(FileSystem& files, const std::string& dataDir,
                               const std::string& ctdDir, const std::string& baseName,
                               const std::vector<std::string>& copiedNames) {
  std::vector<CopiedFile> copied;
  // Names without a digest make the other overload read each copy and its source and compare them.
  for (const auto& name : copiedNames) copied.push_back({name, ""});
  return WriteCastManifest(files, dataDir, ctdDir, baseName, copied);
}

TargetResult WriteCastManifest(FileSystem& files, const std::string& dataDir,
                               const std::string& ctdDir, const std::string& baseName,
                               const std::vector<CopiedFile>& copied) {
  const std::string path = ManifestPath(ctdDir, baseName);
  TargetResult result{"Manifest", path, false, ""};
  std::vector<ManifestEntry> entries;
  for (const auto& file : copied) {
    // The name the copy has on the disk: a name that differs in case would fail sha256sum.
    const std::string name = files.FindFile(ctdDir + file.name);
    if (name.empty()) {
      result.detail = "Cant read " + ctdDir + file.name;
      return result;
    }
    // A digest taken during the copy is used as given, and neither file is read again.
    if (!file.sha256.empty()) {
      entries.push_back({name, file.sha256});
      continue;
    }
    const auto copy = files.Digest(ctdDir + name, true);
    if (!copy) {
      result.detail = "Cant read " + ctdDir + file.name;
      return result;
    }
    const auto source = files.Digest(dataDir + file.name, true);
    if (!source) {
      result.detail = "Cant read " + dataDir + file.name;
      return result;
    }
    // Any mismatch ends the work before WriteManifest, so no manifest is written unless every copy
    // matches.
    if (source->sha256 != copy->sha256) {
      result.detail = ctdDir + name + " differs from " + dataDir + file.name;
      return result;
    }
    entries.push_back({name, copy->sha256});
  }
  result.detail = WriteManifest(files, path, entries);
  // WriteManifest returns empty on success; a non-empty detail keeps ok false.
  if (!result.detail.empty()) return result;
  result.ok = true;
  result.detail =
      "written (" + std::to_string(entries.size()) + (entries.size() == 1 ? " file)" : " files)");
  return result;
}

}  // namespace tv
