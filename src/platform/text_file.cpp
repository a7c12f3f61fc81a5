#include "platform/text_file.h"

#include "platform/byte_input.h"
#include "platform/fault_plan.h"

namespace tv {

TextReader::TextReader(std::FILE* file, std::string what, FaultPlan* faults)
    : file_(file), what_(std::move(what)), faults_(faults) {}

TextReader::~TextReader() {
  Close();
}

bool TextReader::ReadLine(std::string& line) {
  line.clear();
  if (!file_ || failed_) return false;
  if (faults_ && !faults_->Allow("read", what_)) {
    failed_ = true;
    return false;
  }
  int c = ReadByte(file_);
  if (c == EOF) {
    failed_ = std::ferror(file_) != 0;
    return false;
  }
  while (c != EOF && c != '\n' && c != '\r') {
    line += static_cast<char>(c);
    c = ReadByte(file_);
  }
  if (c == '\r') {
    int next = ReadByte(file_);
    if (next != '\n' && next != EOF) ungetc(next, file_);
  }
  if (c == EOF && std::ferror(file_)) failed_ = true;
  return !failed_;
}

bool TextReader::AtEnd() {
  if (!file_ || failed_) return true;
  int c = ReadByte(file_);
  if (c == EOF) return true;
  ungetc(c, file_);
  return false;
}

void TextReader::Close() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
}

TextWriter::TextWriter(std::FILE* file, std::string what, FaultPlan* faults)
    : file_(file), what_(std::move(what)), faults_(faults) {}

TextWriter::~TextWriter() {
  Close();
}

bool TextWriter::WriteLine(const std::string& line) {
  if (!file_ || failed_) return false;
  if (faults_ && !faults_->Allow("write", what_)) {
    failed_ = true;
    return false;
  }
  if (std::fwrite(line.data(), 1, line.size(), file_) != line.size() ||
      std::fwrite("\r\n", 1, 2, file_) != 2) {
    failed_ = true;
  }
  return !failed_;
}

bool TextWriter::Close() {
  if (!file_) return !failed_;
  bool allowed = !faults_ || faults_->Allow("close", what_);
  if (std::fflush(file_) != 0 || std::ferror(file_)) failed_ = true;
  if (std::fclose(file_) != 0) failed_ = true;
  file_ = nullptr;
  if (!allowed) failed_ = true;
  return !failed_;
}

}  // namespace tv
