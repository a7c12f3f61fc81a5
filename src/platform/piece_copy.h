#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_digest.h"

namespace tv {

class FaultPlan;

// A copy made a piece at a time, so that the caller can show how far it has gone and keep its
// window alive between the pieces. Opened by FileSystem::StartCopy; the target is the caller's
// temporary file, never a final name. A failed piece notes the host's reason (LastFailure) and
// leaves the partial target for the caller to remove.
class PieceCopy {
 public:
  PieceCopy(std::FILE* in, std::FILE* out, std::uint64_t size, std::string what, FaultPlan* faults);
  ~PieceCopy();
  PieceCopy(const PieceCopy&) = delete;
  PieceCopy& operator=(const PieceCopy&) = delete;

  // Copies the next piece, and closes the target after the last. False once anything failed.
  bool Step();
  bool Done() const { return done_; }
  bool Failed() const { return failed_; }
  std::uint64_t Size() const { return size_; }
  std::uint64_t Copied() const { return copied_; }

  static constexpr std::size_t kPiece = 1 << 20;

 private:
  void Fail(int error);
  void Close();

  std::FILE* in_;
  std::FILE* out_;
  std::uint64_t size_;
  std::uint64_t copied_ = 0;
  std::string what_;
  FaultPlan* faults_;
  std::vector<char> buffer_;
  bool done_ = false;
  bool failed_ = false;
};

// A file read a piece at a time for its size, CRC-32 and SHA-256: the read back of a copy.
// Opened by FileSystem::StartReadBack.
class PieceReadBack {
 public:
  PieceReadBack(std::FILE* in, std::uint64_t size, std::string what, FaultPlan* faults);
  ~PieceReadBack();
  PieceReadBack(const PieceReadBack&) = delete;
  PieceReadBack& operator=(const PieceReadBack&) = delete;

  // Reads the next piece. False once the read failed.
  bool Step();
  bool Done() const { return done_; }
  bool Failed() const { return failed_; }
  std::uint64_t Size() const { return size_; }
  std::uint64_t Read() const { return read_; }
  // The digest of every byte read, once Done(); nothing before or after a failure.
  const std::optional<FileDigest>& Result() const { return result_; }

 private:
  std::FILE* in_;
  std::uint64_t size_;
  std::uint64_t read_ = 0;
  std::string what_;
  FaultPlan* faults_;
  std::vector<char> buffer_;
  DigestBuilder digest_{true};
  std::optional<FileDigest> result_;
  bool done_ = false;
  bool failed_ = false;
};

}  // namespace tv
