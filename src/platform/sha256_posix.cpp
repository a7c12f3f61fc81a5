/*
 * Sha256 on OpenSSL's EVP interface: the constructor makes a digest context and starts SHA-256 on
 * it, Update feeds it and HexDigest finishes it. The first failing call sets failed, after which
 * Update does nothing and HexDigest returns empty.
 */
#include <openssl/evp.h>

#include "platform/sha256.h"

namespace tv {

struct Sha256::State {
  EVP_MD_CTX* context = nullptr;
  bool failed = false;
};

Sha256::Sha256() : state_(std::make_unique<State>()) {
  state_->context = EVP_MD_CTX_new();
  state_->failed =
      !state_->context || EVP_DigestInit_ex(state_->context, EVP_sha256(), nullptr) != 1;
}

Sha256::~Sha256() {
  EVP_MD_CTX_free(state_->context);
}

void Sha256::Update(const unsigned char* data, std::size_t size) {
  // Empty pieces never reach the library.
  if (state_->failed || size == 0) return;
  state_->failed = EVP_DigestUpdate(state_->context, data, size) != 1;
}

std::string Sha256::HexDigest() {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (state_->failed || EVP_DigestFinal_ex(state_->context, digest, &length) != 1) {
    state_->failed = true;
    return "";
  }
  state_->failed = true;  // finished: a further Update would be wrong
  return HexText(digest, length);
}

}  // namespace tv
