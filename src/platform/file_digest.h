#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/file_system.h"

namespace tv {

class Sha256;

// Size and CRC-32 (zlib's) of bytes as they pass, and their SHA-256 when asked: the digest of a
// file taken while it is read for another purpose, such as a copy.
class DigestBuilder {
 public:
  explicit DigestBuilder(bool withSha256 = false);
  ~DigestBuilder();
  DigestBuilder(const DigestBuilder&) = delete;
  DigestBuilder& operator=(const DigestBuilder&) = delete;

  void Update(const void* bytes, std::size_t count);
  // The digest of every byte given; nothing when the SHA-256 could not be made.
  std::optional<FileDigest> Finish();

 private:
  FileDigest digest_;
  unsigned long crc_;
  std::unique_ptr<Sha256> sha256_;
};

// Size and CRC-32 of a host file, and its SHA-256 when asked, all from one read in large
// blocks; nothing when it cannot be read to its end.
std::optional<FileDigest> DigestOfHostFile(const std::string& hostPath, bool withSha256 = false);

}  // namespace tv
