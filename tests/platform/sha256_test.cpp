/*
 * Checks the SHA-256 hasher against known vectors, both through FileSystem::Digest, which returns
 * a file's size, CRC-32 and hex SHA-256, and directly fed in pieces of sizes around the 64-byte
 * block.
 */
#include "platform/sha256.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/file_system.h"
#include "support/temp_dir.h"

namespace tv {
namespace {

using test::TempDir;

// One input with its expected lowercase hex SHA-256 and CRC-32.
struct KnownDigest {
  std::string bytes;
  const char* sha256;
  std::uint32_t crc32;
};

// The test vectors of FIPS 180-2, and the CRC-32s 7za lists for the same bytes.
const std::vector<KnownDigest>& KnownDigests() {
  // Built once on first call; the million-'a' entry is last so that the piece test can take it
  // with back().
  static const std::vector<KnownDigest> digests{
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855", 0},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad", 0x352441C2},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1", 0x171A3F5F},
      {std::string(1000000, 'a'),
       "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0", 0xDC25BFBC},
  };
  return digests;
}

TEST(Sha256Test, FileDigestGivesSizeCrcAndSha256FromOneRead) {
  TempDir dir;
  FileSystem files(dir.Drives());
  for (const auto& known : KnownDigests()) {
    dir.Write("d/cast.hex", known.bytes);
    // The upper-case name finds the file written in lower case, so the lookup ignores case; true
    // asks for the SHA-256.
    const auto digest = files.Digest("D:\\CAST.HEX", true);
    ASSERT_TRUE(digest) << known.sha256;
    EXPECT_EQ(digest->sha256, known.sha256);
    EXPECT_EQ(digest->crc32, known.crc32) << known.sha256;
    EXPECT_EQ(digest->size, known.bytes.size());
    // Without being asked the read costs no hashing, and says so.
    EXPECT_EQ(files.Digest("D:\\cast.hex")->sha256, "");
  }
  // A missing file gives no digest at all, not an empty one.
  EXPECT_FALSE(files.Digest("D:\\missing.hex", true));
}

TEST(Sha256Test, PiecesOfAnySizeGiveTheDigestOfTheWhole) {
  const KnownDigest& million = KnownDigests().back();
  const auto* bytes = reinterpret_cast<const unsigned char*>(million.bytes.data());
  // 63, 64 and 65 straddle one block; 999999 leaves a single byte for a second Update.
  for (std::size_t piece : {7u, 63u, 64u, 65u, 4096u, 999999u}) {
    Sha256 hash;
    for (std::size_t at = 0; at < million.bytes.size(); at += piece)
      hash.Update(bytes + at, std::min(piece, million.bytes.size() - at));
    EXPECT_EQ(hash.HexDigest(), million.sha256) << piece;
  }
}

}  // namespace
}  // namespace tv
