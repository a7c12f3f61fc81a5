#pragma once

#include <cstdio>
#include <string>

namespace bench {

// A file written line by line with CR LF, as the deck unit's Windows software writes them.
class LineFile {
 public:
  explicit LineFile(const std::string& path) : file_(std::fopen(path.c_str(), "wb")) {
    if (file_) std::setvbuf(file_, nullptr, _IOFBF, 1 << 16);
  }
  ~LineFile() { Close(); }
  LineFile(const LineFile&) = delete;
  LineFile& operator=(const LineFile&) = delete;

  bool Open() const { return file_ != nullptr; }
  void Line(const std::string& text) {
    if (!file_) return;
    std::fwrite(text.data(), 1, text.size(), file_);
    std::fwrite("\r\n", 1, 2, file_);
  }
  void Bytes(const char* data, std::size_t size) {
    if (file_) std::fwrite(data, 1, size, file_);
  }
  bool Close() {
    if (!file_) return false;
    bool ok = std::ferror(file_) == 0;
    ok = std::fclose(file_) == 0 && ok;
    file_ = nullptr;
    return ok;
  }

 private:
  std::FILE* file_;
};

// printf into a std::string.
template <typename... Args>
std::string Format(const char* pattern, Args... args) {
  char buffer[512];
  std::snprintf(buffer, sizeof buffer, pattern, args...);
  return buffer;
}

}  // namespace bench
