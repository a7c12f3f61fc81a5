#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "castfiles/target_result.h"
#include "castfiles/verified_archive.h"
#include "platform/host.h"

namespace tv {

// The targets of one cast's backup and what became of each. Archives are launched at once and
// run beside the program while it makes the copies, the print file and the sample log; Wait()
// then waits for them with the progress shown. The result of every target, archive or not, is
// kept, in the order: archives as launched, then the other targets as added.
class BackupRun {
 public:
  explicit BackupRun(Host& host);
  ~BackupRun();
  BackupRun(const BackupRun&) = delete;
  BackupRun& operator=(const BackupRun&) = delete;

  // Launches a verified archive named `archive` (with ".7z" added when it has no extension)
  // of the files that the patterns match now. Archives of the same patterns share their
  // sources.
  void StartArchive(const std::string& label, const std::string& program,
                    const std::string& archive, const std::vector<std::string>& patterns);
  // Reads the sources of the archives for their sizes and CRC-32s, while the archivers run.
  void DigestSources();
  // A target that is not an archive, or an archive that was not launched.
  void Add(TargetResult result);

  // Waits for every archive, however long they take, showing `title` and each archive's state
  // through the dialogs. The operator may abandon the wait: the archives still running then
  // fail. After it every archive has its result.
  void Wait(const std::string& title);

  bool HasArchives() const { return !archives_.empty(); }
  // The archive's final name as made (".7z" added where 7za adds it), by launch order.
  std::vector<std::string> ArchiveNames() const;
  std::vector<TargetResult> Results() const;
  // The result of the target with this label that is not an archive, or null.
  const TargetResult* Find(const std::string& label) const;
  bool Complete() const;

 private:
  TargetResult ArchiveResult(const VerifiedArchive& archive) const;

  // Starts the archives that waited for an earlier one of the same file to end.
  void StartWaitingArchives();

  Host& host_;
  std::map<std::string, std::shared_ptr<CastSources>> sources_;
  std::vector<std::unique_ptr<VerifiedArchive>> archives_;
  // The host file of each archive: two targets can name one file (K:\1711SR\ and k:\1711sr\),
  // and the second then waits for the first instead of writing the same temporary file.
  std::vector<std::string> hostFiles_;
  std::vector<TargetResult> others_;
};

}  // namespace tv
