#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/copy_bytes.h"
#include "platform/directory_names.h"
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

// Calls visit(name, d_type) for each entry of the directory but "." and "..", until visit
// returns false. Reads the directory itself rather than through std::filesystem, which would
// cost an allocation per entry of a data directory of thousands of files. The first read is
// small, so that a scan that stops at its first match (is any file there?) reads a block of a
// large directory rather than all of it. False when the directory could not be opened or read
// to its end (a network drive that went away midway).
template <typename Visit>
bool ForEachEntry(const std::string& directory, Visit visit) {
  const int fd =
      ::open(directory.empty() ? "/" : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  alignas(dirent64) char buffer[32768];
  std::size_t size = 2048;  // room for several entries of the longest name
  bool complete = true;
  for (bool more = true; more; size = sizeof buffer) {
    const ssize_t read = ::getdents64(fd, buffer, size);
    if (read <= 0) {
      complete = read == 0;
      break;
    }
    for (ssize_t at = 0; at < read && more;) {
      const auto* entry = reinterpret_cast<const dirent64*>(buffer + at);
      at += entry->d_reclen;
      const char* name = entry->d_name;
      if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'))) continue;
      more = visit(std::string_view(name), entry->d_type);
    }
  }
  ::close(fd);
  return complete;
}

std::int64_t Nanoseconds(const timespec& time) {
  return static_cast<std::int64_t>(time.tv_sec) * 1000000000 + time.tv_nsec;
}

// Nothing when the path is not a directory; missing, when given, then says whether nothing is
// there at all.
std::optional<DirectoryStamp> StampOf(const std::string& directory, bool* missing = nullptr) {
  struct stat info;
  const bool found = ::stat(directory.empty() ? "/" : directory.c_str(), &info) == 0;
  if (missing) *missing = !found && (errno == ENOENT || errno == ENOTDIR);
  if (!found || !S_ISDIR(info.st_mode)) return std::nullopt;
  return DirectoryStamp{info.st_dev,
                        info.st_ino,
                        static_cast<std::uint64_t>(info.st_size),
                        info.st_nlink,
                        Nanoseconds(info.st_mtim),
                        Nanoseconds(info.st_ctim)};
}

// A directory's stamp with the time just before it was taken (see Settled).
struct StampedDirectory {
  DirectoryStamp stamp;
  std::int64_t takenAfterNs = 0;
};

std::optional<StampedDirectory> Stamp(const std::string& directory, bool* missing = nullptr) {
  timespec now;
  ::clock_gettime(CLOCK_REALTIME, &now);
  const std::optional<DirectoryStamp> stamp = StampOf(directory, missing);
  if (!stamp) return std::nullopt;
  return StampedDirectory{*stamp, Nanoseconds(now)};
}

// A listing is kept only when the directory's last change lies clearly before the listing
// began. A change in the same tick of the file system's clock as an earlier one can leave the
// times as they were, so a listing taken within that tick could miss a name without its stamp
// ever showing it. File systems that keep whole seconds (FAT keeps two) get two seconds; the
// others tick at most every few milliseconds.
bool Settled(const DirectoryStamp& stamp, std::int64_t listedNs) {
  constexpr std::int64_t kSecond = 1000000000;
  const bool wholeSeconds = stamp.modifiedNs % kSecond == 0 && stamp.changedNs % kSecond == 0;
  const std::int64_t margin = wholeSeconds ? 2 * kSecond : kSecond / 10;
  return std::max(stamp.modifiedNs, stamp.changedNs) < listedNs - margin;
}

// The entry of directory whose name equals name ignoring case; the first in name order, so the
// choice does not depend on the order the file system lists them in. A directory unchanged
// since it was last listed is answered from its learnt names. stamped is the directory's stamp
// when the caller has just taken it.
std::string FindIgnoringCase(DirectoryNames& known, const std::string& directory,
                             const std::string& name,
                             std::optional<StampedDirectory> stamped = std::nullopt) {
  if (!stamped) stamped = Stamp(directory);
  if (!stamped) return {};
  const DirectoryStamp& stamp = stamped->stamp;
  if (std::optional<std::string> found = known.Find(directory, stamp, name)) return *found;

  // A directory that has just changed (the logs directory the program writes into) is listed
  // for each lookup, so its names are only gathered when they will be kept; in a lookup scope
  // they are kept until it closes.
  const bool settled = Settled(stamp, stamped->takenAfterNs);
  const bool keep = settled || known.InScope();
  std::vector<std::string> names;
  std::string first;
  const bool complete = ForEachEntry(directory, [&](std::string_view entry, unsigned char) {
    if (keep) names.emplace_back(entry);
    if (SameIgnoringCase(entry, name) && (first.empty() || entry < first)) first = entry;
    return true;
  });
  // A listing that failed (too many open files, a drive gone) answers this lookup only.
  if (keep && complete) known.Learn(directory, stamp, names, !settled);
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
    const std::string path = Join(directory, std::string(entry));
    if (type == DT_REG || ((type == DT_LNK || type == DT_UNKNOWN) && IsRegularFile(path))) {
      found = true;
    } else if (type == DT_DIR || ((type == DT_LNK || type == DT_UNKNOWN) && IsDir(path))) {
      subdirectories.push_back(path);
    }
    return !found;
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

void ForgetCachedBytes(std::FILE* file) {
  ::posix_fadvise(::fileno(file), 0, 0, POSIX_FADV_DONTNEED);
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

// The components below root, each existing one matched without regard to case (exact match
// first); those that do not exist keep the case they were given. rootStamp is root's stamp
// when the caller has just taken it and found the first component missing as given.
std::string MatchComponents(DirectoryNames& names, const std::string& root,
                            const std::vector<std::string>& components,
                            std::optional<StampedDirectory> rootStamp) {
  std::string current = root;
  bool resolving = true;  // once a component is missing, nothing below it can exist
  for (const std::string& component : components) {
    std::string exact = Join(current, component);
    if (resolving && component != ".." && (rootStamp || !PathExists(exact))) {
      std::string match = FindIgnoringCase(names, current, component, rootStamp);
      if (!match.empty()) {
        current = Join(current, match);
        rootStamp.reset();
        continue;
      }
      resolving = false;
    }
    rootStamp.reset();
    current = exact;
  }
  return current;
}

}  // namespace

void FileSystem::Changed(const std::string& hostPath) const {
  const std::string directory = HostDirectoryOf(hostPath);
  const auto cut = hostPath.find_last_of('/');
  const std::string name = cut == std::string::npos ? hostPath : hostPath.substr(cut + 1);
  const std::optional<DirectoryStamp> stamp =
      names_->InScope() && !name.empty() ? StampOf(directory) : std::nullopt;
  if (!stamp) {
    names_->Forget(directory);
    return;
  }
  names_->Note(directory, *stamp, name, PathExists(hostPath));
}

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

  const std::vector<std::string> components = PathComponents(rest, root != ".");
  std::string current = root;
  for (const std::string& component : components) current = Join(current, component);
  // When the path exists as given, so does each of its components: nothing to match.
  // Otherwise the match starts below the deepest directory that exists as given, usually the
  // file's own (a file to be made, or named in another case); all of its components exist as
  // given too.
  if (!PathExists(current)) {
    std::vector<std::string> prefixes{root};  // prefixes[k]: root and the first k components
    for (const std::string& component : components)
      prefixes.push_back(Join(prefixes.back(), component));
    // The deepest directory's stamp serves its lookup too, when the component below it is
    // known to be missing: the path's last one (just looked at), or one whose stat said so.
    std::size_t existing = components.empty() ? 0 : components.size() - 1;
    bool belowMissing = true;
    std::optional<StampedDirectory> stamped;
    while (existing > 0) {
      bool missing = false;
      if ((stamped = Stamp(prefixes[existing], &missing))) break;
      belowMissing = missing;
      --existing;
    }
    if (!belowMissing || components.empty() || components[existing] == "..") stamped.reset();
    const std::vector<std::string> rest(components.begin() + static_cast<std::ptrdiff_t>(existing),
                                        components.end());
    current = MatchComponents(*names_, prefixes[existing], rest, stamped);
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
      if (!first.empty() && entry >= first) return true;
      // A link or an entry of unknown type counts by what it leads to, as a listing shows it.
      const bool regular = type == DT_REG || ((type == DT_LNK || type == DT_UNKNOWN) &&
                                              IsRegularFile(Join(host, std::string(entry))));
      if (regular) first = entry;
      return true;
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
    if (!WildcardMatch(wildcard, entry)) return true;
    const bool regular = type == DT_REG || ((type == DT_LNK || type == DT_UNKNOWN) &&
                                            IsRegularFile(Join(host, std::string(entry))));
    if (regular) names.emplace_back(entry);
    return true;
  });
  std::sort(names.begin(), names.end());
  return names;
}

bool FileSystem::HoldsAnyFile(const std::string& directory) const {
  if (!Allow("query", directory)) return false;
  const std::string host = HostPath(directory);
  return IsDir(host) && HoldsFileBelow(host, kHoldsAnyFileDepth);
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
  if (ok && durable_) ok = SyncHostPath(partial, false);
  if (ok && std::rename(partial.c_str(), target.c_str()) != 0) ok = false;
  if (!ok) NoteHostFailure(ErrnoText(errno));
  if (!ok) std::remove(partial.c_str());
  Changed(target);
  if (ok && durable_ && !SyncHostPath(HostDirectoryOf(target), true)) {
    NoteHostFailure(ErrnoText(errno));
    ok = false;
  }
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
  Changed(source);
  Changed(target);
  if (moved && durable_) {
    SyncHostPath(HostDirectoryOf(target), true);
    if (HostDirectoryOf(source) != HostDirectoryOf(target))
      SyncHostPath(HostDirectoryOf(source), true);
  }
  return moved;
}

bool FileSystem::ReplaceFile(const std::string& completed, const std::string& target) {
  if (!Allow("rename", completed + " -> " + target)) return false;
  const std::string from = HostPath(completed);
  const std::string into = HostPath(target);
  ClearHostFailure();
  const bool moved = std::rename(from.c_str(), into.c_str()) == 0;
  if (!moved) NoteHostFailure(ErrnoText(errno));
  Changed(from);
  Changed(into);
  if (!moved) return false;
  return !durable_ || SyncHostPath(HostDirectoryOf(into), true);
}

bool FileSystem::RemoveFile(const std::string& path) {
  if (!Allow("remove", path)) return false;
  const std::string host = HostPath(path);
  const bool removed = std::remove(host.c_str()) == 0;
  Changed(host);
  return removed;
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
