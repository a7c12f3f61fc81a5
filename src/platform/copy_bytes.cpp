#include "platform/copy_bytes.h"

#include <cstdio>
#include <vector>

#include "platform/file_digest.h"

#ifdef __linux__
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tv {

namespace {

#ifdef __linux__

enum class KernelCopy { Copied, Failed, Unsupported };

// The copy made inside the kernel, as cp makes it: the bytes of a raw file of many megabytes
// never pass through the program. Unsupported when this pair of file systems cannot do it,
// before anything was written.
KernelCopy CopyInKernel(const std::string& source, const std::string& target) {
  const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return KernelCopy::Failed;
  struct stat info;
  if (::fstat(in, &info) != 0) {
    ::close(in);
    return KernelCopy::Failed;
  }
  const int out = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (out < 0) {
    ::close(in);
    return KernelCopy::Failed;
  }
  KernelCopy result = KernelCopy::Copied;
  off_t copied = 0;
  while (true) {
    const ssize_t n = ::copy_file_range(in, nullptr, out, nullptr, 1 << 30, 0);
    if (n > 0) {
      copied += n;
      continue;
    }
    if (n < 0 && copied == 0) result = KernelCopy::Unsupported;
    if (n < 0 && copied > 0) result = KernelCopy::Failed;
    // A file system that reports the end too early (some do for files they generate) gets
    // the rest by plain reads and writes.
    if (n == 0 && copied < info.st_size) {
      std::vector<char> buffer(1 << 16);
      ssize_t got;
      while ((got = ::read(in, buffer.data(), buffer.size())) > 0) {
        if (::write(out, buffer.data(), static_cast<size_t>(got)) != got) {
          result = KernelCopy::Failed;
          break;
        }
      }
      if (got < 0) result = KernelCopy::Failed;
    }
    break;
  }
  ::close(in);
  if (::close(out) != 0 && result == KernelCopy::Copied) result = KernelCopy::Failed;
  return result;
}

#endif

// The copy through the program, where the bytes can be seen.
bool CopyThroughBuffer(const std::string& source, const std::string& target,
                       DigestBuilder* digest) {
  std::FILE* in = std::fopen(source.c_str(), "rb");
  if (!in) return false;
  std::FILE* out = std::fopen(target.c_str(), "wb");
  if (!out) {
    std::fclose(in);
    return false;
  }
  std::vector<char> buffer(1 << 20);
  bool ok = true;
  while (true) {
    size_t n = std::fread(buffer.data(), 1, buffer.size(), in);
    if (digest && n > 0) digest->Update(buffer.data(), n);
    if (n > 0 && std::fwrite(buffer.data(), 1, n, out) != n) {
      ok = false;
      break;
    }
    if (n < buffer.size()) {
      if (std::ferror(in)) ok = false;
      break;
    }
  }
  std::fclose(in);
  if (std::fclose(out) != 0) ok = false;
  return ok;
}

}  // namespace

bool CopyBytes(const std::string& source, const std::string& target, FileDigest* digest,
               bool withSha256) {
  if (digest) {
    DigestBuilder builder(withSha256);
    if (!CopyThroughBuffer(source, target, &builder)) return false;
    const auto made = builder.Finish();
    if (made) *digest = *made;
    return made.has_value();
  }
#ifdef __linux__
  // The kernel's copy never shows the bytes to the program: only without a digest.
  switch (CopyInKernel(source, target)) {
    case KernelCopy::Copied:
      return true;
    case KernelCopy::Failed:
      return false;
    case KernelCopy::Unsupported:
      break;  // copied below, through the program
  }
#endif
  return CopyThroughBuffer(source, target, nullptr);
}

}  // namespace tv
