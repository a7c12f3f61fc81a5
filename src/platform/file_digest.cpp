/*
 * Computes a file's byte count, its CRC-32 through zlib and, when asked, its SHA-256, block by
 * block. DigestBuilder takes blocks through Update and yields the digest through Finish, and
 * DigestOfHostFile feeds it a host file in 1 MiB reads.
 */
#include "platform/file_digest.h"

#include <zlib.h>

#include <cstdio>
#include <memory>

#include "platform/sha256.h"

namespace tv {

DigestBuilder::DigestBuilder(bool withSha256) : crc_(crc32(0L, Z_NULL, 0)) {
  if (withSha256) sha256_ = std::make_unique<Sha256>();
}

DigestBuilder::~DigestBuilder() = default;

void DigestBuilder::Update(const void* bytes, std::size_t count) {
  const auto* data = static_cast<const Bytef*>(bytes);
  // zlib takes a 32-bit length: larger blocks go in parts.
  for (std::size_t done = 0; done < count;) {
    // Parts of at most 2^30 bytes fit uInt, so a 3 GiB block goes in as three calls.
    const std::size_t part = std::min<std::size_t>(count - done, 1u << 30);
    crc_ = crc32(crc_, data + done, static_cast<uInt>(part));
    done += part;
  }
  if (sha256_) sha256_->Update(data, count);
  digest_.size += count;
}

std::optional<FileDigest> DigestBuilder::Finish() {
  FileDigest digest = digest_;
  digest.crc32 = static_cast<std::uint32_t>(crc_);
  if (sha256_) {
    digest.sha256 = sha256_->HexDigest();
    // An empty hex digest from Sha256 makes the whole result nothing, so callers never get a
    // digest lacking its SHA-256.
    if (digest.sha256.empty()) return std::nullopt;
  }
  return digest;
}

std::optional<FileDigest> DigestOfHostFile(const std::string& hostPath, bool withSha256) {
  std::FILE* file = std::fopen(hostPath.c_str(), "rb");
  if (!file) return std::nullopt;
  constexpr std::size_t kBlock = 1 << 20;
  auto buffer = std::make_unique<unsigned char[]>(kBlock);
  DigestBuilder digest(withSha256);
  std::size_t got;
  while ((got = std::fread(buffer.get(), 1, kBlock, file)) > 0) digest.Update(buffer.get(), got);
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) return std::nullopt;
  return digest.Finish();
}

}  // namespace tv
