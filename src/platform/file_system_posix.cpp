#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <vector>

#include "platform/copy_bytes.h"
#include "platform/fault_plan.h"
#include "platform/file_system.h"
#include "platform/host_files.h"
#include "platform/partial_name.h"
#include "platform/path_components.h"
#include "platform/wildcard.h"

namespace stdfs = std::filesystem;

namespace tv {

namespace {

bool IsSeparator(char c) {
  return c == '\\' || c == '/';
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

bool PathExists(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0;
}

bool IsRegularFile(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool IsDir(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Calls visit(name, d_type) for each entry of the directory but "." and "..". Reads the
// directory itself rather than through std::filesystem: a cruise's data directory holds
// hundreds of files and is listed for every name that is not there in the case given, so a
// listing must not cost an allocation per entry.
template <typename Visit>
void ForEachEntry(const std::string& directory, Visit visit) {
  DIR* dir = ::opendir(directory.empty() ? "/" : directory.c_str());
  if (!dir) return;
  while (const dirent* entry = ::readdir(dir)) {
    const char* name = entry->d_name;
    if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'))) continue;
    visit(std::string_view(name), entry->d_type);
  }
  ::closedir(dir);
}

// The entry of directory whose name equals name ignoring case; the first in name order, so the
// choice does not depend on the order the file system lists them in.
std::string FindIgnoringCase(const std::string& directory, const std::string& name) {
  std::string first;
  ForEachEntry(directory, [&](std::string_view entry, unsigned char) {
    if (SameIgnoringCase(entry, name) && (first.empty() || entry < first)) first = entry;
  });
  return first;
}

std::string Join(const std::string& directory, const std::string& name) {
  if (!directory.empty() && directory.back() == '/') return directory + name;
  return directory + "/" + name;
}

// Depth-first, stopping at the first normal file; depth bounds the walk through links that
// lead back up.
bool HoldsFileBelow(const std::string& directory, int depth) {
  bool found = false;
  std::vector<std::string> subdirectories;
  ForEachEntry(directory, [&](std::string_view entry, unsigned char type) {
    if (found) return;
    const std::string path = Join(directory, std::string(entry));
    if (type == DT_REG || ((type == DT_LNK || type == DT_UNKNOWN) && IsRegularFile(path))) {
      found = true;
    } else if (type == DT_DIR || ((type == DT_LNK || type == DT_UNKNOWN) && IsDir(path))) {
      subdirectories.push_back(path);
    }
  });
  if (found || depth <= 0) return found;
  for (const auto& subdirectory : subdirectories)
    if (HoldsFileBelow(subdirectory, depth - 1)) return true;
  return false;
}

}  // namespace

bool IsHostNormalFile(const std::string& hostPath) {
  return IsRegularFile(hostPath);
}

bool IsHostDirectory(const std::string& hostPath) {
  return IsDir(hostPath);
}

bool SyncHostFile(std::FILE* file) {
  return ::fsync(::fileno(file)) == 0;
}

bool SyncHostPath(const std::string& hostPath, bool directory) {
  const int fd = ::open(hostPath.empty() ? "/" : hostPath.c_str(),
                        (directory ? O_RDONLY | O_DIRECTORY : O_RDONLY) | O_CLOEXEC);
  if (fd < 0) return false;
  // Some file systems refuse to flush a directory; its entries are then as safe as they get.
  const bool synced = ::fsync(fd) == 0 || (directory && (errno == EINVAL || errno == EROFS));
  ::close(fd);
  return synced;
}

namespace {

// The directory part of a host path to a file ("/a/b/c.txt" gives "/a/b/").
std::string HostDirectoryOf(const std::string& hostPath) {
  const auto cut = hostPath.find_last_of('/');
  return cut == std::string::npos ? "." : hostPath.substr(0, cut + 1);
}

}  // namespace

std::string FileSystem::HostPath(const std::string& path) const {
  std::string root;
  std::string rest;
  if (path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0]))) {
    root = drives_.Root(path[0]);
    rest = path.substr(2);
  } else if (!path.empty() && IsSeparator(path[0])) {
    root = "/";
    rest = path.substr(1);
  } else {
    root = ".";
    rest = path;
  }
  bool trailing = !rest.empty() && IsSeparator(rest.back());

  std::string current = root;
  bool resolving = true;  // once a component is missing, nothing below it can exist
  for (const std::string& component : PathComponents(rest, root != ".")) {
    std::string exact = Join(current, component);
    if (resolving && component != ".." && !PathExists(exact)) {
      std::string match = FindIgnoringCase(current, component);
      if (!match.empty()) {
        current = Join(current, match);
        continue;
      }
      resolving = false;
    }
    current = exact;
  }
  if (trailing && current.back() != '/') current += '/';
  return current;
}

std::string FileSystem::FindFile(const std::string& path) const {
  if (!Allow("query", path)) return {};
  if (path.empty()) return {};
  std::string host = HostPath(path);
  if (IsSeparator(path.back())) {
    std::string first;
    ForEachEntry(host, [&](std::string_view entry, unsigned char type) {
      if (!first.empty() && entry >= first) return;
      // A link or an entry of unknown type counts by what it leads to, as a listing shows it.
      const bool regular = type == DT_REG || ((type == DT_LNK || type == DT_UNKNOWN) &&
                                              IsRegularFile(Join(host, std::string(entry))));
      if (regular) first = entry;
    });
    return first;
  }
  if (!IsRegularFile(host)) return {};
  return stdfs::path(host).filename().string();
}

bool FileSystem::IsDirectory(const std::string& path) const {
  if (!Allow("query", path)) return false;
  return IsDir(HostPath(path));
}

std::vector<std::string> FileSystem::MatchFiles(const std::string& pattern) const {
  std::vector<std::string> names;
  if (!Allow("list", pattern)) return names;
  const PatternParts parts = SplitPattern(pattern);
  const std::string& directory = parts.directory;
  const std::string& wildcard = parts.wildcard;
  const std::string host = directory.empty() ? "." : HostPath(directory);
  ForEachEntry(host, [&](std::string_view entry, unsigned char type) {
    if (!WildcardMatch(wildcard, entry)) return;
    const bool regular = type == DT_REG || ((type == DT_LNK || type == DT_UNKNOWN) &&
                                            IsRegularFile(Join(host, std::string(entry))));
    if (regular) names.emplace_back(entry);
  });
  std::sort(names.begin(), names.end());
  return names;
}

bool FileSystem::HoldsAnyFile(const std::string& directory) const {
  if (!Allow("query", directory)) return false;
  const std::string host = HostPath(directory);
  return IsDir(host) && HoldsFileBelow(host, kHoldsAnyFileDepth);
}

bool FileSystem::CopyFile(const std::string& from, const std::string& to) {
  if (!Allow("copy", from + " -> " + to)) return false;
  std::string source = HostPath(from);
  std::string target = HostPath(to);
  if (!IsRegularFile(source) || IsDir(target)) return false;
  // Copy beside the target and move it into place, so that a failed copy never leaves a
  // truncated file under the target's name.
  std::string partial = PartialName(target);
  bool ok = CopyBytes(source, partial);
  if (ok && durable_) ok = SyncHostPath(partial, false);
  if (ok && std::rename(partial.c_str(), target.c_str()) != 0) ok = false;
  if (!ok) std::remove(partial.c_str());
  if (ok && durable_) ok = SyncHostPath(HostDirectoryOf(target), true);
  return ok;
}

bool FileSystem::RenameFile(const std::string& from, const std::string& to) {
  if (!Allow("rename", from + " -> " + to)) return false;
  std::string source = HostPath(from);
  std::string target = HostPath(to);
  if (!IsRegularFile(source) || PathExists(target)) return false;
  // link() refuses an existing target, so no file can be replaced even in a race.
  bool moved = false;
  if (::link(source.c_str(), target.c_str()) == 0) {
    moved = ::unlink(source.c_str()) == 0;
    if (!moved) ::unlink(target.c_str());
  } else if (errno != EEXIST) {
    moved = std::rename(source.c_str(), target.c_str()) == 0;  // file systems without hard links
  }
  if (moved && durable_) {
    SyncHostPath(HostDirectoryOf(target), true);
    if (HostDirectoryOf(source) != HostDirectoryOf(target))
      SyncHostPath(HostDirectoryOf(source), true);
  }
  return moved;
}

bool FileSystem::ReplaceFile(const std::string& completed, const std::string& target) {
  if (!Allow("rename", completed + " -> " + target)) return false;
  const std::string into = HostPath(target);
  if (std::rename(HostPath(completed).c_str(), into.c_str()) != 0) return false;
  return !durable_ || SyncHostPath(HostDirectoryOf(into), true);
}

bool FileSystem::RemoveFile(const std::string& path) {
  if (!Allow("remove", path)) return false;
  return std::remove(HostPath(path).c_str()) == 0;
}

bool FileSystem::MakeDirectory(const std::string& path, std::string* reason) {
  const std::string host = HostPath(path);
  if (::mkdir(host.c_str(), 0777) == 0) return true;
  const int error = errno;
  if (error == EEXIST && IsDir(host)) return true;
  if (reason) *reason = std::strerror(error);
  return false;
}

}  // namespace tv
