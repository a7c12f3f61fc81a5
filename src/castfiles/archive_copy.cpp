/*
 * Copies a verified archive elsewhere in pieces, flushes it, then reads the copy back and checks
 * it against the verified size, CRC-32 and SHA-256. Poll drives the stages Copying, ReadingBack
 * and then Done or Failed, doing at most kPiecesAPoll pieces of a stage per call. Fail is the only
 * way to Failed, and it releases both the copy and the read-back.
 */
#include "castfiles/archive_copy.h"

#include "platform/last_failure.h"
#include "platform/piece_copy.h"

namespace tv {

ArchiveCopy::ArchiveCopy(FileSystem& files, std::string from, FileDigest verified, std::string to)
    : files_(files), from_(std::move(from)), verified_(std::move(verified)), to_(std::move(to)) {}

ArchiveCopy::~ArchiveCopy() = default;

std::uint64_t ArchiveCopy::Written() const {
  // While the copy runs this is its live count; afterwards it is the count saved when the copy
  // ended or failed.
  return copy_ ? copy_->Copied() : written_;
}

std::uint64_t ArchiveCopy::ReadBack() const {
  // Once verified, the whole archive counts as read back.
  if (stage_ == Stage::Done) return verified_.size;
  return readBack_ ? readBack_->Read() : 0;
}

bool ArchiveCopy::Poll() {
  if (!started_) Start();
  if (stage_ == Stage::Copying) Copy();
  // The stages are checked in order within one call, so the read-back begins in the same Poll that
  // finishes the copy.
  if (stage_ == Stage::ReadingBack) ReadBackPieces();
  return stage_ == Stage::Done || stage_ == Stage::Failed;
}

void ArchiveCopy::Start() {
  started_ = true;
  copy_ = files_.StartCopy(from_, to_);
  if (!copy_) Fail("Cant copy " + from_ + " to " + to_ + WithHostReason(files_.LastFailure()));
}

void ArchiveCopy::Copy() {
  for (int piece = 0; piece < kPiecesAPoll && !copy_->Done(); ++piece) {
    if (!copy_->Step()) {
      // A drive that fills up or goes away part of the way through.
      const std::string written = std::to_string(copy_->Copied());
      return Fail("Cant copy " + from_ + " to " + to_ + " (stopped after " + written + " bytes)" +
                  WithHostReason(files_.LastFailure()));
    }
  }
  if (!copy_->Done()) return;
  written_ = copy_->Copied();
  copy_.reset();
  if (!files_.FlushFile(to_)) return Fail("Cant flush " + to_ + " to the disk");
  readBack_ = files_.StartReadBack(to_);
  if (!readBack_) return Fail("Cant read back " + to_);
  stage_ = Stage::ReadingBack;
}

void ArchiveCopy::ReadBackPieces() {
  for (int piece = 0; piece < kPiecesAPoll && !readBack_->Done(); ++piece) {
    if (!readBack_->Step()) return Fail("Cant read back " + to_);
  }
  if (!readBack_->Done()) return;
  const FileDigest& got = *readBack_->Result();
  if (got.size != verified_.size || got.crc32 != verified_.crc32 ||
      got.sha256 != verified_.sha256) {
    return Fail("the copy of " + from_ + " read back from " + to_ +
                " is not the verified archive (size, CRC-32 or SHA-256 differ)");
  }
  stage_ = Stage::Done;
}

void ArchiveCopy::Stop() {
  // Stopping after Done or Failed keeps that result.
  if (stage_ != Stage::Done && stage_ != Stage::Failed) Fail("stopped before it was verified");
}

void ArchiveCopy::Fail(const std::string& why) {
  // The bytes written are saved before the copy is dropped, so Written still reports how far it
  // got.
  if (copy_) written_ = copy_->Copied();
  copy_.reset();
  readBack_.reset();
  failure_ = why;
  stage_ = Stage::Failed;
}

}  // namespace tv
