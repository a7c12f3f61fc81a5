/*
 * Runs two file jobs one 1 MiB piece per Step: PieceCopy writes what it reads to a second file,
 * and PieceReadBack feeds what it reads into a digest. Each Step first asks the fault plan, then
 * reads; a read shorter than the buffer ends the job and closes its files. After completion or
 * failure, Step does no further I/O, and the destructors close whatever is still open.
 */
#include "platform/piece_copy.h"

#include <cerrno>

#include "platform/fault_plan.h"
#include "platform/last_failure.h"

namespace tv {

PieceCopy::PieceCopy(std::FILE* in, std::FILE* out, std::uint64_t size, std::string what,
                     FaultPlan* faults)
    : in_(in), out_(out), size_(size), what_(std::move(what)), faults_(faults), buffer_(kPiece) {
  // Unbuffered: a full disk shows in the write that met it, with its reason.
  std::setvbuf(out_, nullptr, _IONBF, 0);
}

PieceCopy::~PieceCopy() {
  if (in_) std::fclose(in_);
  if (out_) std::fclose(out_);
}

void PieceCopy::Fail(int error) {
  // Only the first error's reason is noted, so a later failure cannot overwrite it.
  if (!failed_) NoteHostFailure(ErrnoText(error));
  failed_ = true;
}

void PieceCopy::Close() {
  std::fclose(in_);
  in_ = nullptr;
  // Cleared so that a failed close reports its own errno, not a stale one.
  errno = 0;
  if (std::fclose(out_) != 0) Fail(errno);
  out_ = nullptr;
}

bool PieceCopy::Step() {
  if (failed_ || done_) return !failed_;
  if (faults_ && !faults_->Allow("write", what_)) {
    failed_ = true;
    return false;
  }
  errno = 0;
  const std::size_t got = std::fread(buffer_.data(), 1, buffer_.size(), in_);
  if (got < buffer_.size() && std::ferror(in_)) {
    Fail(errno);
    return false;
  }
  errno = 0;
  if (got > 0 && std::fwrite(buffer_.data(), 1, got, out_) != got) {
    Fail(errno);
    return false;
  }
  copied_ += got;
  // A file of exactly 2 MiB takes three steps: two full pieces, then a read of 0 bytes that closes
  // both files.
  if (got < buffer_.size()) {
    done_ = true;
    Close();
  }
  return !failed_;
}

PieceReadBack::PieceReadBack(std::FILE* in, std::uint64_t size, std::string what, FaultPlan* faults)
    : in_(in), size_(size), what_(std::move(what)), faults_(faults), buffer_(PieceCopy::kPiece) {}

PieceReadBack::~PieceReadBack() {
  if (in_) std::fclose(in_);
}

bool PieceReadBack::Step() {
  if (failed_ || done_) return !failed_;
  if (faults_ && !faults_->Allow("readback", what_)) {
    failed_ = true;
    return false;
  }
  const std::size_t got = std::fread(buffer_.data(), 1, buffer_.size(), in_);
  if (got < buffer_.size() && std::ferror(in_)) {
    failed_ = true;
    return false;
  }
  if (got > 0) digest_.Update(buffer_.data(), got);
  read_ += got;
  if (got < buffer_.size()) {
    done_ = true;
    std::fclose(in_);
    in_ = nullptr;
    result_ = digest_.Finish();
    // A digest that cannot finish counts as a failed read back.
    failed_ = !result_.has_value();
  }
  return !failed_;
}

}  // namespace tv
