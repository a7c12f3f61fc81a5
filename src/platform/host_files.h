#pragma once

#include <cstdio>
#include <string>

namespace tv {

// What the backend of this host says about a host path (file_system_posix.cpp or
// file_system_win32.cpp).
bool IsHostNormalFile(const std::string& hostPath);
bool IsHostDirectory(const std::string& hostPath);
// Flushes an open file's written bytes to stable storage (after fflush).
bool SyncHostFile(std::FILE* file);
// Flushes a file, or a directory's entries, to stable storage by its host path.
bool SyncHostPath(const std::string& hostPath, bool directory);
// Lets the host drop its cached copy of a flushed file's bytes, so that reading it again reads
// what the medium holds. Nothing where the host has no such request.
void ForgetCachedBytes(std::FILE* file);

}  // namespace tv
