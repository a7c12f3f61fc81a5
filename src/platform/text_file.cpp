#include "platform/text_file.h"

#include <cerrno>
#include <cstring>

#include "platform/fault_plan.h"
#include "platform/host_files.h"
#include "platform/last_failure.h"

namespace tv {

namespace {

constexpr std::size_t kBlockSize = 1 << 16;

// The first CR or LF in [begin, stop), or stop. Two memchr scans, the second only up to the
// first LF, cost far less than testing each byte for both.
const char* LineEnd(const char* begin, const char* stop) {
  const auto size = static_cast<std::size_t>(stop - begin);
  const char* lf = static_cast<const char*>(std::memchr(begin, '\n', size));
  if (!lf) lf = stop;
  const char* cr =
      static_cast<const char*>(std::memchr(begin, '\r', static_cast<std::size_t>(lf - begin)));
  return cr ? cr : lf;
}

}  // namespace

TextReader::TextReader(std::FILE* file, std::string what, FaultPlan* faults)
    : file_(file), what_(std::move(what)), faults_(faults), buffer_(new char[kBlockSize]) {}

TextReader::~TextReader() {
  Close();
}

bool TextReader::Fill() {
  if (position_ < end_) return true;
  position_ = 0;
  end_ = file_ && !readError_ ? std::fread(buffer_.get(), 1, kBlockSize, file_) : 0;
  if (end_ < kBlockSize && file_ && std::ferror(file_)) readError_ = true;
  return end_ > 0;
}

bool TextReader::ReadLine(std::string& line) {
  line.clear();
  if (!file_ || failed_) return false;
  if (faults_ && !faults_->Allow("read", what_)) {
    failed_ = true;
    return false;
  }
  if (!Fill()) {
    failed_ = readError_;
    return false;
  }
  while (true) {
    const char* begin = buffer_.get() + position_;
    const char* stop = buffer_.get() + end_;
    const char* lineEnd = LineEnd(begin, stop);
    line.append(begin, lineEnd);
    position_ = static_cast<std::size_t>(lineEnd - buffer_.get());
    if (lineEnd != stop) {
      ++position_;
      // CR LF is one line end, also when the LF starts the next block.
      if (*lineEnd == '\r' && Fill() && buffer_[position_] == '\n') ++position_;
      break;
    }
    if (!Fill()) break;
  }
  if (readError_) failed_ = true;
  return !failed_;
}

bool TextReader::AtEnd() {
  if (!file_ || failed_) return true;
  return !Fill();
}

void TextReader::Close() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
}

TextWriter::TextWriter(std::FILE* file, std::string what, FaultPlan* faults, bool durable)
    : file_(file), what_(std::move(what)), faults_(faults), durable_(durable) {}

TextWriter::~TextWriter() {
  Close();
}

void TextWriter::Fail() {
  // The first failure's reason; what fails after it follows from it.
  if (!failed_) NoteHostFailure(ErrnoText(errno));
  failed_ = true;
}

bool TextWriter::Flush() {
  if (!pending_.empty() &&
      std::fwrite(pending_.data(), 1, pending_.size(), file_) != pending_.size()) {
    Fail();
  }
  pending_.clear();
  return !failed_;
}

bool TextWriter::WriteLine(std::string_view line, const char* ending) {
  if (!file_ || failed_) return false;
  if (faults_ && !faults_->Allow("write", what_)) {
    failed_ = true;
    return false;
  }
  pending_ += line;
  pending_ += ending;
  if (pending_.size() >= kBlockSize) Flush();
  return !failed_;
}

bool TextWriter::Close() {
  if (!file_) return !failed_;
  bool allowed = !faults_ || faults_->Allow("close", what_);
  Flush();  // the lines taken before a failure stay, as they would in the library's buffer
  if (std::fflush(file_) != 0 || std::ferror(file_)) Fail();
  if (durable_ && !failed_ && !SyncHostFile(file_)) Fail();
  if (std::fclose(file_) != 0) Fail();
  file_ = nullptr;
  if (!allowed) failed_ = true;
  return !failed_;
}

}  // namespace tv
