#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace tv {

// The files an archive of the cast must hold: the names its pattern matched when the archiver
// was launched, and their sizes and CRC-32s, read once for every archive of the cast.
struct CastSources {
  // D:\1711SR\1711001.* as the operator writes paths; all in one directory.
  std::vector<std::string> patterns;
  std::string directory;  // D:\1711SR\ (the patterns' directory)
  std::vector<std::string> names;
  // One per name once Digest() has run; nothing for a file that could not be read.
  std::vector<std::optional<FileDigest>> digests;
  // The digests (size, CRC-32, SHA-256) of the archives of these sources that 7za tested and
  // whose listings matched the sources: an archive written the same, byte for byte, is as sound.
  std::vector<FileDigest> verifiedArchives;
  // Those of the archives being tested and listed now: one written the same waits for that.
  std::vector<FileDigest> archivesInCheck;

  // The one archive of these sources that 7za writes for the targets that hold no earlier
  // archive of their name; the other such targets are given a copy of its bytes once it is
  // verified and under its final name. When it fails, the next target waiting writes its own.
  struct MadeArchive {
    enum class State { Writing, Ready, Failed };
    State state = State::Writing;
    std::string path;   // the verified archive under its final name, once Ready
    FileDigest digest;  // its size, CRC-32 and SHA-256, once Ready
  };
  std::map<std::string, MadeArchive> made;  // by the archive's format ("zip", "7z")

  // The names the patterns match now, each once, sorted.
  static CastSources Match(const FileSystem& files, const std::vector<std::string>& patterns);
  // The patterns one after another, as a command line shows them.
  std::string PatternText() const;
  // Reads each file once for its size and CRC-32 (again only when not yet done). A file whose
  // digest is already known, by its host path, from a copy made of it, is not read again.
  void Digest(FileSystem& files, const std::map<std::string, FileDigest>& knownByHostPath = {});
};

}  // namespace tv
