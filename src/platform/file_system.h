#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/drive_map.h"
#include "platform/last_failure.h"
#include "platform/text_file.h"

namespace tv {

class DirectoryNames;
class FaultPlan;
class PieceCopy;
class PieceReadBack;

// A file's size and CRC-32, as an archive's listing records them, and its SHA-256 as a
// checksum manifest does.
struct FileDigest {
  std::uint64_t size = 0;
  std::uint32_t crc32 = 0;
  std::string sha256;  // lower-case hex; empty unless asked for
  bool operator==(const FileDigest&) const = default;
};

// The file system as the program sees it: paths as the operator writes them
// (D:\1711SR\1711001.hex), turned into host paths here and nowhere else. Every component is matched
// without regard to case, because the program was made for a file system that ignores case.
class FileSystem {
 public:
  explicit FileSystem(DriveMap drives, FaultPlan* faults = nullptr);

  // The host path for an operator's path: drive mapped, "\" turned into "/", each existing
  // component matched without regard to case (exact match first, else the first match in name
  // order). Components that do not exist keep the case they were given. A directory's names are
  // learnt once and kept while the directory is unchanged (see DirectoryNames).
  std::string HostPath(const std::string& path) const;

  // The directory query: for a path that names a file, its name if it is a normal file; for a
  // path ending in "\" or "/", the name of the first normal file in that directory. Empty when
  // there is none. A directory therefore counts as present only if it holds a file.
  std::string FindFile(const std::string& path) const;
  bool Exists(const std::string& path) const { return !FindFile(path).empty(); }

  // Whether the path names a directory, empty or not.
  bool IsDirectory(const std::string& path) const;

  // The names of the normal files in the pattern's directory whose names match its last
  // component (D:\1711SR\1711001.* or ...\1711001*.*), "*" any run of characters and "?" one,
  // without regard to case, as the archiver matches them; sorted. "*.*" takes only names with
  // a point, as the archiver on this host does.
  std::vector<std::string> MatchFiles(const std::string& pattern) const;

  // Size and CRC-32 of a file, with its SHA-256 when asked, from one read; nothing when it
  // cannot be read.
  std::optional<FileDigest> Digest(const std::string& path, bool withSha256 = false);

  // Flushes a file, or a directory's entries, to stable storage. True when it is there (and
  // always while durability is switched off).
  bool FlushFile(const std::string& path);
  bool FlushDirectory(const std::string& directory);
  // Written files are flushed to stable storage before they count as written: text files when
  // closed, copies and renames with their directory. On by default; off only to measure what
  // it costs.
  void SetDurable(bool durable) { durable_ = durable; }
  bool Durable() const { return durable_; }

  // Whether a normal file lies in the directory or below it, down to kHoldsAnyFileDepth levels
  // of folders (the search stops at the first file found). The empty mount point of a network drive
  // that is not mounted can still hold the empty folders of a cruise; only a file shows it is the
  // drive.
  bool HoldsAnyFile(const std::string& directory) const;
  static constexpr int kHoldsAnyFileDepth = 8;

  // Open for reading; null when the file cannot be opened.
  std::unique_ptr<TextReader> OpenForInput(const std::string& path);
  // Create or empty the file for writing; null on failure.
  std::unique_ptr<TextWriter> OpenForOutput(const std::string& path);
  // Open for writing at the end (created when missing); null on failure.
  std::unique_ptr<TextWriter> OpenForAppend(const std::string& path);

  // Copy, replacing an existing target. False when the source is missing or anything fails;
  // a failed copy leaves no partial target under the target's name. The copy is flushed with
  // its directory before it takes the target's name. With `digest`, the size and CRC-32 (and
  // SHA-256 when asked) of the bytes copied, taken in the copy's own read of the source.
  bool CopyFile(const std::string& from, const std::string& to, FileDigest* digest = nullptr,
                bool withSha256 = false);
  // A copy of `from` made a piece at a time into `to` (created or emptied), for a caller that
  // shows its progress: `to` is the caller's temporary file, which it flushes, reads back and
  // moves into place itself. Null when either cannot be opened, with the host's reason noted.
  std::unique_ptr<PieceCopy> StartCopy(const std::string& from, const std::string& to);
  // A file read a piece at a time for its size, CRC-32 and SHA-256, from the medium where the
  // host allows it (its cached bytes dropped first): the read back of a copy. Null when it
  // cannot be opened.
  std::unique_ptr<PieceReadBack> StartReadBack(const std::string& path);
  // Why the last CopyFile, StartCopy (or a piece of it), OpenForOutput, OpenForAppend, ReplaceFile
  // or close of a written file on this thread failed, in the host's own words ("No space left on
  // device"); empty after one that succeeded, after ClearLastFailure, or when no reason is known.
  const std::string& LastFailure() const { return LastHostFailure(); }
  void ClearLastFailure() { ClearHostFailure(); }
  // Rename that never replaces an existing target: false when the target exists.
  bool RenameFile(const std::string& from, const std::string& to);
  // Move a completed file over its final name in one step (the old one is replaced).
  bool ReplaceFile(const std::string& completed, const std::string& target);
  bool RemoveFile(const std::string& path);
  // Makes one directory (its parent must be there). True when the directory is there afterwards,
  // made now or before; otherwise false with the system's reason in reason when one is given.
  bool MakeDirectory(const std::string& path, std::string* reason = nullptr);

  FaultPlan* Faults() const { return faults_; }

  // One operation's lookups (one cast's sample log): while it lives, a directory the operation
  // writes into is listed once, not for every name looked up there (DirectoryNames::OpenScope).
  class LookupScope {
   public:
    explicit LookupScope(const FileSystem& files);
    ~LookupScope();
    LookupScope(const LookupScope&) = delete;
    LookupScope& operator=(const LookupScope&) = delete;

   private:
    std::shared_ptr<DirectoryNames> names_;
  };

 private:
  bool Allow(const char* kind, const std::string& what) const;
  // The program changed (or may have changed) the entries of the directory holding hostPath.
  void Changed(const std::string& hostPath) const;

  DriveMap drives_;
  FaultPlan* faults_;
  bool durable_ = true;
  // Shared by copies, so that a change made through one is seen by all.
  std::shared_ptr<DirectoryNames> names_;
};

}  // namespace tv
