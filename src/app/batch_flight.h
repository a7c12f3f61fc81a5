#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "app/backup_run.h"

namespace tv {

// Batch Backup's casts in flight, oldest first, and the tally of those finished.
struct BatchFlight {
  struct Cast {
    std::string base;
    std::unique_ptr<BackupRun> run;
  };
  std::deque<Cast> inFlight;
  // The archives every cast in flight is writing, so that no two write the same one.
  std::shared_ptr<ArchivesInUse> inUse = std::make_shared<ArchivesInUse>();
  std::size_t most = 2;  // casts in flight at the most
  int done = 0;
  std::vector<std::string> failed;  // the casts a target failed for
  bool listUnwritten = false;       // the pending list could not be written for one
};

}  // namespace tv
