#pragma once

#include <memory>
#include <string>
#include <vector>

#include "castfiles/archive_contents.h"
#include "platform/host.h"

namespace tv {

// An archive that is there, tested and listed by 7za without changing it: "7za t", then, when
// that passes, "7za l -slt". The format is forced from the name (".7z" is 7z, anything else
// zip), as the backup wrote it. Nothing here waits: Poll() moves on when the current process
// has ended.
class ArchiveCheck {
 public:
  enum class Outcome { Running, Listed, Damaged, NotRun };

  ArchiveCheck(Host& host, std::string program, std::string archive);
  ~ArchiveCheck();
  ArchiveCheck(const ArchiveCheck&) = delete;
  ArchiveCheck& operator=(const ArchiveCheck&) = delete;

  void Start();
  // True once it has ended.
  bool Poll();
  // Ends the running process: the outcome is NotRun.
  void Abandon();

  Outcome Result() const { return outcome_; }
  const std::string& Archive() const { return archive_; }
  // Listed: the archive's entries.
  const std::vector<ArchiveEntry>& Entries() const { return entries_; }
  // Damaged or NotRun: what 7za said, or why it did not run.
  const std::string& Failure() const { return failure_; }

 private:
  bool Launch(const std::vector<std::string>& arguments);
  void End(Outcome outcome, std::string failure);
  std::string ArchiverSaid(const char* what) const;

  Host& host_;
  std::string program_;
  std::string archive_;
  std::string format_;
  bool listing_ = false;
  Outcome outcome_ = Outcome::Running;
  std::unique_ptr<ProcessHandle> process_;
  std::vector<ArchiveEntry> entries_;
  std::string failure_;
};

}  // namespace tv
