#include <io.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/copy_bytes.h"
#include "platform/fault_plan.h"
#include "platform/file_system.h"
#include "platform/host_files.h"
#include "platform/partial_name.h"
#include "platform/path_components.h"
#include "platform/wildcard.h"
#include "platform/windows_api.h"

// On Windows the operator's paths are this machine's own: drive letters are real and the file
// system ignores case by itself. Paths are ANSI-code-page bytes, so the ...A calls take them as
// they are.

namespace tv {

namespace {

bool IsSeparator(char c) {
  return c == '\\' || c == '/';
}

DWORD Attributes(const std::string& path) {
  return GetFileAttributesA(path.c_str());
}

bool PathExists(const std::string& path) {
  return Attributes(path) != INVALID_FILE_ATTRIBUTES;
}

bool IsDir(const std::string& path) {
  DWORD attributes = Attributes(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The system's own text for an error code, without its line end.
std::string SystemErrorText(DWORD error) {
  char* text = nullptr;
  const DWORD length = FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<char*>(&text), 0, nullptr);
  std::string message = length && text ? std::string(text, length) : "";
  if (text) LocalFree(text);
  while (!message.empty() && (message.back() == '\r' || message.back() == '\n' ||
                              message.back() == ' ' || message.back() == '.'))
    message.pop_back();
  return message.empty() ? "error " + std::to_string(error) : message;
}

bool IsNormalFile(const WIN32_FIND_DATAA& found) {
  return !(found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE));
}

bool IsRegularFile(const std::string& path) {
  DWORD attributes = Attributes(path);
  return attributes != INVALID_FILE_ATTRIBUTES &&
         !(attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE));
}

// The names of the normal files that match pattern (a path whose last component may hold
// wildcards), as the file system stores them.
std::vector<std::string> NormalFiles(const std::string& pattern) {
  std::vector<std::string> names;
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA(pattern.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    if (IsNormalFile(found)) names.push_back(found.cFileName);
  } while (FindNextFileA(search, &found));
  FindClose(search);
  return names;
}

// Depth-first, stopping at the first normal file; depth bounds the walk through junctions that
// lead back up.
bool HoldsFileBelow(const std::string& directory, int depth) {
  std::string base = directory;
  if (!base.empty() && !IsSeparator(base.back())) base += '\\';
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((base + "*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return false;
  bool holds = false;
  std::vector<std::string> subdirectories;
  do {
    const std::string name = found.cFileName;
    if (name == "." || name == "..") continue;
    if (IsNormalFile(found)) {
      holds = true;
      break;
    }
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) subdirectories.push_back(base + name);
  } while (FindNextFileA(search, &found));
  FindClose(search);
  if (holds || depth <= 0) return holds;
  for (const auto& subdirectory : subdirectories)
    if (HoldsFileBelow(subdirectory, depth - 1)) return true;
  return false;
}

// The directory part of a host path to a file (C:\a\b.txt gives C:\a\).
std::string HostDirectoryOf(const std::string& hostPath) {
  const auto cut = hostPath.find_last_of("\\/");
  return cut == std::string::npos ? "." : hostPath.substr(0, cut + 1);
}

// Some file systems refuse to flush a directory handle; its entries are then as safe as that
// file system makes them, which is not a failure.
bool IsRefusedFlush(DWORD error) {
  return error == ERROR_INVALID_FUNCTION || error == ERROR_ACCESS_DENIED ||
         error == ERROR_INVALID_PARAMETER || error == ERROR_NOT_SUPPORTED ||
         error == ERROR_WRITE_PROTECT;
}

}  // namespace

bool SyncHostFile(std::FILE* file) {
  return _commit(_fileno(file)) == 0;
}

void ForgetCachedBytes(std::FILE* /*file*/) {
  // Windows keeps no such request for a buffered file: the read back may come from its cache.
}

bool SyncHostPath(const std::string& hostPath, bool directory) {
  std::string path = hostPath.empty() ? "." : hostPath;
  // C:\dir\ names the directory C:\dir; a root (C:\) keeps its separator.
  while (directory && path.size() > 1 && IsSeparator(path.back()) &&
         !(path.size() == 3 && path[1] == ':')) {
    path.pop_back();
  }
  const DWORD share = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
  const DWORD flags = directory ? FILE_FLAG_BACKUP_SEMANTICS : FILE_ATTRIBUTE_NORMAL;
  // Flushing needs write access to the handle.
  HANDLE handle = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, share, nullptr,
                              OPEN_EXISTING, flags, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    // A directory that exists but cannot be opened for writing cannot be flushed either.
    return directory && GetLastError() == ERROR_ACCESS_DENIED && IsDir(path);
  }
  if (directory && !IsDir(path)) {
    CloseHandle(handle);
    return false;
  }
  bool synced = FlushFileBuffers(handle) != 0;
  if (!synced && directory && IsRefusedFlush(GetLastError())) synced = true;
  CloseHandle(handle);
  return synced;
}

bool IsHostNormalFile(const std::string& hostPath) {
  return IsRegularFile(hostPath);
}

bool IsHostDirectory(const std::string& hostPath) {
  return IsDir(hostPath);
}

// Windows matches names without regard to case by itself, so no directory's names are kept.
void FileSystem::Changed(const std::string&) const {}

std::string FileSystem::HostPath(const std::string& path) const {
  std::string host = path;
  // A letter given a directory (tests, or a copy of the drives elsewhere) goes there; all
  // others are the machine's own drives.
  if (path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0])) &&
      drives_.Has(path[0])) {
    // Windows keeps ".." of a real drive at its root; a directory standing in for a drive
    // gets the same rule here, or "Q:\..\escape" would land beside it.
    host = drives_.Root(path[0]);
    for (const std::string& component : PathComponents(path.substr(2), true)) {
      if (host.empty() || !IsSeparator(host.back())) host += '\\';
      host += component;
    }
    if (path.size() > 2 && IsSeparator(path.back()) && !IsSeparator(host.back())) host += '\\';
  }
  std::replace(host.begin(), host.end(), '/', '\\');
  return host;
}

std::string FileSystem::FindFile(const std::string& path) const {
  if (!Allow("query", path)) return {};
  if (path.empty()) return {};
  std::string host = HostPath(path);
  if (IsSeparator(path.back())) {
    std::vector<std::string> files = NormalFiles(host + "*");
    if (files.empty()) return {};
    return *std::min_element(files.begin(), files.end());
  }
  // A name with wildcards names no file; without them the search returns the one file, with
  // its name as stored.
  if (host.find_first_of("*?") != std::string::npos) return {};
  std::vector<std::string> files = NormalFiles(host);
  return files.empty() ? std::string() : files.front();
}

bool FileSystem::IsDirectory(const std::string& path) const {
  if (!Allow("query", path)) return false;
  return IsDir(HostPath(path));
}

bool FileSystem::HoldsAnyFile(const std::string& directory) const {
  if (!Allow("query", directory)) return false;
  const std::string host = HostPath(directory);
  return IsDir(host) && HoldsFileBelow(host, kHoldsAnyFileDepth);
}

std::vector<std::string> FileSystem::MatchFiles(const std::string& pattern) const {
  std::vector<std::string> names;
  if (!Allow("list", pattern)) return names;
  const PatternParts parts = SplitPattern(pattern);
  const std::string& directory = parts.directory;
  const std::string& wildcard = parts.wildcard;
  std::string host = directory.empty() ? std::string(".\\") : HostPath(directory);
  if (!IsSeparator(host.back())) host += '\\';
  // Every name of the directory, matched here: FindFirstFile's own wildcards also match the
  // short 8.3 names and treat "*.*" and a trailing point their own way, and the POSIX host
  // must choose the same files.
  for (const std::string& name : NormalFiles(host + "*")) {
    if (WildcardMatch(wildcard, name)) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

bool FileSystem::CopyFile(const std::string& from, const std::string& to, FileDigest* digest,
                          bool withSha256) {
  ClearHostFailure();
  if (!Allow("copy", from + " -> " + to)) return false;
  std::string source = HostPath(from);
  std::string target = HostPath(to);
  if (!IsRegularFile(source) || IsDir(target)) return false;
  // Copy beside the target and move it into place, so that a failed copy never leaves a
  // truncated file under the target's name.
  std::string partial = PartialName(target);
  errno = 0;
  bool ok = CopyBytes(source, partial, digest, withSha256);
  // The copy itself goes through the C library, which sets errno.
  if (!ok && errno != 0) NoteHostFailure(ErrnoText(errno));
  if (ok && durable_) {
    ok = SyncHostPath(partial, false);
    if (!ok) NoteHostFailure(SystemErrorText(GetLastError()));
  }
  if (ok) {
    ok = MoveFileExA(partial.c_str(), target.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
    if (!ok) NoteHostFailure(SystemErrorText(GetLastError()));
  }
  if (!ok) DeleteFileA(partial.c_str());
  // MOVEFILE_WRITE_THROUGH returns only once the move is on the disk: the directory's entry is
  // as safe as it gets, whatever a flush of the directory itself would say.
  if (ok && durable_) SyncHostPath(HostDirectoryOf(target), true);
  return ok;
}

bool FileSystem::RenameFile(const std::string& from, const std::string& to) {
  if (!Allow("rename", from + " -> " + to)) return false;
  std::string source = HostPath(from);
  std::string target = HostPath(to);
  if (!IsRegularFile(source) || PathExists(target)) return false;
  // Without MOVEFILE_REPLACE_EXISTING the call itself refuses an existing target.
  if (!MoveFileExA(source.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH)) return false;
  if (durable_) {
    // The file is moved whatever these say, so the rename stands as done.
    SyncHostPath(HostDirectoryOf(target), true);
    if (HostDirectoryOf(source) != HostDirectoryOf(target)) {
      SyncHostPath(HostDirectoryOf(source), true);
    }
  }
  return true;
}

bool FileSystem::ReplaceFile(const std::string& completed, const std::string& target) {
  if (!Allow("rename", completed + " -> " + target)) return false;
  const std::string into = HostPath(target);
  ClearHostFailure();
  if (!MoveFileExA(HostPath(completed).c_str(), into.c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    NoteHostFailure(SystemErrorText(GetLastError()));
    return false;
  }
  // As for a copy: the write-through move is on the disk when the call returns.
  if (durable_) SyncHostPath(HostDirectoryOf(into), true);
  return true;
}

bool FileSystem::RemoveFile(const std::string& path) {
  if (!Allow("remove", path)) return false;
  return DeleteFileA(HostPath(path).c_str()) != 0;
}

bool FileSystem::MakeDirectory(const std::string& path, std::string* reason) {
  const std::string host = HostPath(path);
  if (CreateDirectoryA(host.c_str(), nullptr)) return true;
  const DWORD error = GetLastError();
  if (error == ERROR_ALREADY_EXISTS && IsDir(host)) return true;
  if (reason) *reason = SystemErrorText(error);
  return false;
}

}  // namespace tv
