/*
 * Implements the host-independent FileSystem operations. Each one asks the fault plan through
 * Allow, resolves the operator's path with HostPath, and opens a host stream that is handed on to
 * a reader, writer or piece copy along with the fault plan. Every open that may create or empty a
 * file calls Changed afterwards, whether or not the open succeeded, so learnt directory names stay
 * current. WriteWhole builds on OpenForOutput and ReplaceFile, and only a fill and close that both
 * succeed let the partial file take the name.
 */
#include "platform/file_system.h"

#include <cerrno>
#include <cstdio>

#include "platform/directory_names.h"
#include "platform/fault_plan.h"
#include "platform/file_digest.h"
#include "platform/host_files.h"
#include "platform/partial_name.h"
#include "platform/piece_copy.h"

namespace tv {

// The host-specific operations live in file_system_posix.cpp and file_system_win32.cpp.

FileSystem::FileSystem(DriveMap drives, FaultPlan* faults)
    : drives_(std::move(drives)), faults_(faults), names_(std::make_shared<DirectoryNames>()) {}

// With no fault plan, every operation goes ahead.
bool FileSystem::Allow(const char* kind, const std::string& what) const {
  return !faults_ || faults_->Allow(kind, what);
}

// Holds its own share of the names, so the CloseScope in the destructor reaches the same
// DirectoryNames that OpenScope opened.
FileSystem::LookupScope::LookupScope(const FileSystem& files) : names_(files.names_) {
  names_->OpenScope();
}

FileSystem::LookupScope::~LookupScope() {
  names_->CloseScope();
}

std::unique_ptr<TextReader> FileSystem::OpenForInput(const std::string& path) {
  if (!Allow("open", path)) return nullptr;
  std::string host = HostPath(path);
  if (!IsHostNormalFile(host)) return nullptr;
  std::FILE* file = std::fopen(host.c_str(), "rb");
  if (!file) return nullptr;
  return std::make_unique<TextReader>(file, path, faults_);
}

namespace {

// Null on failure, with the reason noted.
std::FILE* OpenForWriting(const std::string& host, const char* mode) {
  // Cleared first, so a successful open leaves no reason behind from an earlier failure.
  ClearHostFailure();
  // A directory is refused before fopen is tried, and the noted reason is EISDIR.
  if (IsHostDirectory(host)) {
    NoteHostFailure(ErrnoText(EISDIR));
    return nullptr;
  }
  // Zeroed so that the reason noted belongs to this fopen and not to an errno left by an earlier
  // call.
  errno = 0;
  std::FILE* file = std::fopen(host.c_str(), mode);
  if (!file) NoteHostFailure(ErrnoText(errno));
  return file;
}

// The size of an open file, which is left at its start; 0 when the host cannot say (it only
// scales a progress bar).
std::uint64_t OpenFileSize(std::FILE* file) {
#ifdef _WIN32
  _fseeki64(file, 0, SEEK_END);
  const long long size = _ftelli64(file);
  _fseeki64(file, 0, SEEK_SET);
#else
  ::fseeko(file, 0, SEEK_END);
  const long long size = ::ftello(file);
  ::fseeko(file, 0, SEEK_SET);
#endif
  // A failed tell gives -1, which becomes 0 rather than a huge unsigned size.
  return size < 0 ? 0 : static_cast<std::uint64_t>(size);
}

}  // namespace

std::unique_ptr<TextWriter> FileSystem::OpenForOutput(const std::string& path) {
  if (!Allow("open", path)) return nullptr;
  const std::string host = HostPath(path);
  std::FILE* file = OpenForWriting(host, "wb");
  // Called before the null check, because a failed open may still have changed the directory's
  // entries.
  Changed(host);
  if (!file) return nullptr;
  return std::make_unique<TextWriter>(file, path, faults_, durable_);
}

std::unique_ptr<TextWriter> FileSystem::OpenForAppend(const std::string& path) {
  if (!Allow("open", path)) return nullptr;
  const std::string host = HostPath(path);
  std::FILE* file = OpenForWriting(host, "ab");
  Changed(host);
  if (!file) return nullptr;
  return std::make_unique<TextWriter>(file, path, faults_, durable_);
}

WriteResult FileSystem::WriteWhole(const std::string& path, std::string_view bytes) {
  // The bytes go out as one line with an empty ending, so nothing is added to them.
  return WriteWhole(path, [bytes](TextWriter& out) { return out.WriteLine(bytes, ""); });
}

WriteResult FileSystem::WriteWhole(const std::string& path,
                                   const std::function<bool(TextWriter&)>& fill) {
  ClearHostFailure();
  const std::string partial = PartialName(path);
  bool written = false;
  if (auto out = OpenForOutput(partial)) {
    written = fill(*out);
    // Close runs even when fill gave up, so the stream is always closed; either failure makes
    // written false.
    written = out->Close() && written;
  }
  // The rename is tried only after a complete write, so the name keeps its old contents otherwise.
  written = written && ReplaceFile(partial, path);
  if (written) return {true, ""};
  // Discard leaves the noted reason in place, so LastFailure still gives the cause of the first
  // failing step.
  Discard(partial);
  return {false, LastFailure()};
}

void FileSystem::Discard(const std::string& path) {
  const std::string host = HostPath(path);
  // Whatever stands under the name but a directory: a link the write went through goes too.
  if (!IsHostDirectory(host)) std::remove(host.c_str());
  Changed(host);
}

std::function<std::optional<FileDigest>()> FileSystem::DigestLater(const std::string& path,
                                                                   bool withSha256) {
  // A refusal is decided now; the deferred read then yields nothing.
  if (!Allow("read", path)) return [] { return std::optional<FileDigest>(); };
  // Only the resolved host path and the flag are captured, so the later call never touches this
  // FileSystem.
  return [host = HostPath(path), withSha256] { return DigestOfHostFile(host, withSha256); };
}

std::optional<FileDigest> FileSystem::Digest(const std::string& path, bool withSha256) {
  if (!Allow("read", path)) return std::nullopt;
  return DigestOfHostFile(HostPath(path), withSha256);
}

std::unique_ptr<PieceCopy> FileSystem::StartCopy(const std::string& from, const std::string& to) {
  ClearHostFailure();
  if (!Allow("copy", from + " -> " + to)) return nullptr;
  const std::string source = HostPath(from);
  if (!IsHostNormalFile(source)) return nullptr;
  errno = 0;
  std::FILE* in = std::fopen(source.c_str(), "rb");
  if (!in) {
    NoteHostFailure(ErrnoText(errno));
    return nullptr;
  }
  // Taken before the target is opened; OpenFileSize leaves the source at its start for the copy.
  const std::uint64_t size = OpenFileSize(in);
  const std::string target = HostPath(to);
  std::FILE* out = OpenForWriting(target, "wb");
  Changed(target);
  if (!out) {
    // No PieceCopy is made to take the open source, so it is closed here.
    std::fclose(in);
    if (out) std::fclose(out);
    return nullptr;
  }
  return std::make_unique<PieceCopy>(in, out, size, to, faults_);
}

std::unique_ptr<PieceReadBack> FileSystem::StartReadBack(const std::string& path) {
  if (!Allow("readback", path)) return nullptr;
  const std::string host = HostPath(path);
  if (!IsHostNormalFile(host)) return nullptr;
  std::FILE* in = std::fopen(host.c_str(), "rb");
  if (!in) return nullptr;
  // Cached bytes are dropped so that the read back comes from the medium where the host allows it.
  ForgetCachedBytes(in);
  return std::make_unique<PieceReadBack>(in, OpenFileSize(in), path, faults_);
}

bool FileSystem::FlushFile(const std::string& path) {
  // With durability off this reports success without asking the fault plan.
  if (!durable_) return true;
  if (!Allow("flush", path)) return false;
  return SyncHostPath(HostPath(path), false);
}

bool FileSystem::FlushDirectory(const std::string& directory) {
  if (!durable_) return true;
  if (!Allow("flush", directory)) return false;
  return SyncHostPath(HostPath(directory), true);
}

}  // namespace tv
