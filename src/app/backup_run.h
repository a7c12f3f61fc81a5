#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "castfiles/target_result.h"
#include "castfiles/verified_archive.h"
#include "platform/host.h"

namespace tv {

// The host files that archives are being written to (upper-cased: paths that differ only in
// case are one file). Runs that share one never write the same file at once.
using ArchivesInUse = std::set<std::string>;

// The targets of one cast's backup and what became of each. Archives are launched at once and
// run beside the program while it makes the copies, the print file and the sample log; Wait()
// then waits for them with the progress shown. The result of every target, archive or not, is
// kept, in the order: archives as launched, then the other targets as added.
class BackupRun {
 public:
  explicit BackupRun(Host& host);
  // A run beside others (a batch keeps several casts in flight): an archive waits while another
  // run writes the same file.
  BackupRun(Host& host, std::shared_ptr<ArchivesInUse> inUse);
  ~BackupRun();
  BackupRun(const BackupRun&) = delete;
  BackupRun& operator=(const BackupRun&) = delete;

  // Launches a verified archive named `archive` (with ".7z" added when it has no extension)
  // of the files that the patterns match now. Archives of the same patterns share their
  // sources.
  void StartArchive(const std::string& label, const std::string& program,
                    const std::string& archive, const std::vector<std::string>& patterns);
  // The size and CRC-32 of a source, taken while it was copied: DigestSources() then does not
  // read it again.
  void KnowDigest(const std::string& path, const FileDigest& digest);
  // Reads the sources of the archives for their sizes and CRC-32s, while the archivers run.
  void DigestSources();
  // A target that is not an archive, or an archive that was not launched.
  void Add(TargetResult result);

  // Waits for every archive, however long they take, showing `title` and each archive's state
  // through the dialogs; an archive that had ended before the wait is shown as ended at its
  // start. `meanwhile` is called between polls (other runs moved on). The operator may abandon
  // the wait: the archives still running then fail, and it returns false. After it every
  // archive has its result.
  bool Wait(const std::string& title, const std::function<void()>& meanwhile = nullptr);
  // Moves the archives on without waiting or showing anything; true once every one has ended.
  bool Poll();
  // Every archive that has not ended fails as abandoned.
  void Abandon();

  // The archive's final name as made (".7z" added where 7za adds it), by launch order.
  std::vector<std::string> ArchiveNames() const;
  std::vector<TargetResult> Results() const;
  // The result of the target with this label that is not an archive, or null.
  const TargetResult* Find(const std::string& label) const;
  bool Complete() const;

 private:
  TargetResult ArchiveResult(const VerifiedArchive& archive) const;

  // Starts the archives that waited for an earlier one of the same file to end, and gives up
  // the files of the archives that have ended.
  void StartWaitingArchives();
  void ReleaseAll();

  Host& host_;
  std::map<std::string, std::shared_ptr<CastSources>> sources_;
  std::map<std::string, FileDigest> knownDigests_;  // by host path
  std::vector<std::unique_ptr<VerifiedArchive>> archives_;
  // The host file of each archive: two targets can name one file (K:\1711SR\ and k:\1711sr\),
  // and the second then waits for the first instead of writing the same temporary file.
  std::vector<std::string> hostFiles_;
  std::vector<bool> holding_;  // the archive's file is in inUse_
  std::shared_ptr<ArchivesInUse> inUse_;
  std::vector<TargetResult> others_;
};

}  // namespace tv
