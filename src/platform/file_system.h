#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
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

// What became of a whole file written: there under its name, or not, with the host's reason in
// its own words ("No space left on device"; empty when none is known, as for a refused fault).
struct WriteResult {
  bool ok = false;
  std::string reason;
  explicit operator bool() const { return ok; }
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

  // Writes the whole of a file, the one way the program writes a file it makes (settings, print
  // file, sample log, manifest, pending list, reports): under PartialName(path) beside it
  // (platform/partial_name.h), flushed, moved over the name in one step, the directory flushed.
  // Whatever step fails, the name holds what it held before (the earlier file, or none), the
  // partial file is removed, and the result carries the host's reason (also kept as
  // LastFailure()). A partial file left by a run cut short is written over. Each step is an
  // operation of the fault plan: open, write, close, rename.
  WriteResult WriteWhole(const std::string& path, std::string_view bytes);
  // The same with the bytes written as fill produces them, for a file written while its inputs
  // are read (a print file of many thousand lines). fill gives up by returning false (an input
  // could not be read): nothing then takes the name.
  WriteResult WriteWhole(const std::string& path, const std::function<bool(TextWriter&)>& fill);

  // Open for reading; null when the file cannot be opened.
  std::unique_ptr<TextReader> OpenForInput(const std::string& path);
  // Create or empty the file for writing; null on failure. A whole file is written with
  // WriteWhole, which opens it through this.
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
  // Why the last CopyFile, StartCopy (or a piece of it), WriteWhole, OpenForOutput, OpenForAppend,
  // ReplaceFile or close of a written file on this thread failed, in the host's own words ("No space left on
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

  // The read of a file for its size, CRC-32 (and SHA-256 when asked), to be run later on a
  // thread of the caller's (a pool reading ahead): the path is resolved and the fault plan asked
  // now, as the file system is not shared between threads. The read gives nothing when the file
  // cannot be read.
  std::function<std::optional<FileDigest>()> DigestLater(const std::string& path,
                                                         bool withSha256 = false);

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
  // The launcher's processes are operations of the same fault plan.
  friend class ProcessLauncher;

  // Asks the fault plan, when there is one, whether this operation may go ahead; the fault plan
  // is the platform's own test seam and stays behind this class.
  bool Allow(const char* kind, const std::string& what) const;
  // Removes a partial file after a failed write; not an operation of the fault plan, and the
  // reason of the failure stays.
  void Discard(const std::string& path);
  // The program changed (or may have changed) the entries of the directory holding hostPath.
  void Changed(const std::string& hostPath) const;

  DriveMap drives_;
  FaultPlan* faults_;
  bool durable_ = true;
  // Shared by copies, so that a change made through one is seen by all.
  std::shared_ptr<DirectoryNames> names_;
};

}  // namespace tv
