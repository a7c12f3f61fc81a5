#include "platform/file_system.h"

#include "platform/fault_plan.h"

namespace tv {

// The host-specific operations live in file_system_posix.cpp and file_system_win32.cpp.

FileSystem::FileSystem(DriveMap drives, FaultPlan* faults)
    : drives_(std::move(drives)), faults_(faults) {}

bool FileSystem::Allow(const char* kind, const std::string& what) const {
  return !faults_ || faults_->Allow(kind, what);
}

}  // namespace tv
