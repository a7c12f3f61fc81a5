#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace tv {

// SHA-256 by the host's own crypto library (OpenSSL's libcrypto, Windows CNG), fed in pieces.
class Sha256 {
 public:
  Sha256();
  ~Sha256();
  Sha256(const Sha256&) = delete;
  Sha256& operator=(const Sha256&) = delete;

  void Update(const unsigned char* data, std::size_t size);
  // The digest in lower-case hex, as sha256sum writes it; empty when the library failed. Ends
  // the computation: nothing may be added after it.
  std::string HexDigest();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// The lower-case hex text of a digest.
std::string HexText(const unsigned char* bytes, std::size_t size);

}  // namespace tv
