/*
 * Sha256 on Windows CNG: the constructor opens the SHA-256 provider and, only if that worked,
 * makes a hash object on it. Update hashes in pieces, and HexDigest finishes into a fixed buffer.
 * The first failing call sets failed, after which Update does nothing and HexDigest returns empty.
 */
#include "platform/windows_api.h"
// windows.h first: bcrypt.h relies on its types.
#include <bcrypt.h>

#include <vector>

#include "platform/sha256.h"

namespace tv {

struct Sha256::State {
  BCRYPT_ALG_HANDLE algorithm = nullptr;
  BCRYPT_HASH_HANDLE hash = nullptr;
  bool failed = false;
};

namespace {

// NTSTATUS codes below zero are errors; zero and above count as success.
bool Succeeded(NTSTATUS status) {
  return status >= 0;
}

}  // namespace

Sha256::Sha256() : state_(std::make_unique<State>()) {
  state_->failed =
      !Succeeded(
          BCryptOpenAlgorithmProvider(&state_->algorithm, BCRYPT_SHA256_ALGORITHM, nullptr, 0)) ||
      !Succeeded(BCryptCreateHash(state_->algorithm, &state_->hash, nullptr, 0, nullptr, 0, 0));
}

Sha256::~Sha256() {
  if (state_->hash) BCryptDestroyHash(state_->hash);
  // The hash goes before the provider it was made from; any handle that a failed constructor left
  // null is skipped.
  if (state_->algorithm) BCryptCloseAlgorithmProvider(state_->algorithm, 0);
}

void Sha256::Update(const unsigned char* data, std::size_t size) {
  // BCryptHashData takes at most 4 GiB at a time.
  constexpr std::size_t kMostAtOnce = 1u << 30;
  while (!state_->failed && size > 0) {
    // For example, 3 GiB goes in as three pieces of 1 GiB each.
    const std::size_t piece = size < kMostAtOnce ? size : kMostAtOnce;
    state_->failed = !Succeeded(
        BCryptHashData(state_->hash, const_cast<PUCHAR>(data), static_cast<ULONG>(piece), 0));
    data += piece;
    size -= piece;
  }
}

std::string Sha256::HexDigest() {
  unsigned char digest[32];
  if (state_->failed || !Succeeded(BCryptFinishHash(state_->hash, digest, sizeof digest, 0))) {
    state_->failed = true;
    return "";
  }
  state_->failed = true;  // finished: a further Update would be wrong
  return HexText(digest, sizeof digest);
}

}  // namespace tv
