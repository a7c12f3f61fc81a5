#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/file_system.h"

namespace tv {

class PieceCopy;
class PieceReadBack;

// The bytes of an archive already verified, given to another target: copied into that target's
// temporary file a piece at a time, flushed, and read back for its size, CRC-32 and SHA-256,
// which must be the verified archive's. Moving it over the final name is the caller's, and so
// is removing the temporary file after a failure. Nothing here waits: each Poll() does a few
// pieces, so that the progress can be shown between them.
class ArchiveCopy {
 public:
  enum class Stage { Copying, ReadingBack, Done, Failed };

  ArchiveCopy(FileSystem& files, std::string from, FileDigest verified, std::string to);
  ~ArchiveCopy();
  ArchiveCopy(const ArchiveCopy&) = delete;
  ArchiveCopy& operator=(const ArchiveCopy&) = delete;

  // Moves the work on by a few pieces; true once it is done or has failed.
  bool Poll();
  // Ends the work where it stands (the files it had open closed), as failed.
  void Stop();
  Stage CurrentStage() const { return stage_; }
  // What failed, with the host's reason where it gave one.
  const std::string& Failure() const { return failure_; }

  // The archive's size, and how much of it has been written and read back.
  std::uint64_t Size() const { return verified_.size; }
  std::uint64_t Written() const;
  std::uint64_t ReadBack() const;

  // Pieces done in one Poll(): a few megabytes, so that a window polling it stays alive.
  static constexpr int kPiecesAPoll = 8;

 private:
  void Start();
  void Copy();
  void ReadBackPieces();
  void Fail(const std::string& why);

  FileSystem& files_;
  std::string from_;
  FileDigest verified_;
  std::string to_;
  Stage stage_ = Stage::Copying;
  bool started_ = false;
  std::unique_ptr<PieceCopy> copy_;
  std::unique_ptr<PieceReadBack> readBack_;
  std::uint64_t written_ = 0;
  std::string failure_;
};

}  // namespace tv
