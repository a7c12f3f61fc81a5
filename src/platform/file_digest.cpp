#include "platform/file_digest.h"

#include <zlib.h>

#include <cstdio>
#include <memory>

#include "platform/sha256.h"

namespace tv {

std::optional<FileDigest> DigestOfHostFile(const std::string& hostPath, bool withSha256) {
  std::FILE* file = std::fopen(hostPath.c_str(), "rb");
  if (!file) return std::nullopt;
  constexpr std::size_t kBlock = 1 << 20;
  auto buffer = std::make_unique<unsigned char[]>(kBlock);
  FileDigest digest;
  uLong crc = crc32(0L, Z_NULL, 0);
  std::unique_ptr<Sha256> sha256;
  if (withSha256) sha256 = std::make_unique<Sha256>();
  std::size_t got;
  while ((got = std::fread(buffer.get(), 1, kBlock, file)) > 0) {
    crc = crc32(crc, buffer.get(), static_cast<uInt>(got));
    if (sha256) sha256->Update(buffer.get(), got);
    digest.size += got;
  }
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) return std::nullopt;
  digest.crc32 = static_cast<std::uint32_t>(crc);
  if (sha256) {
    digest.sha256 = sha256->HexDigest();
    if (digest.sha256.empty()) return std::nullopt;
  }
  return digest;
}

}  // namespace tv
