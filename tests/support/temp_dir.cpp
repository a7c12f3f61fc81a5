#include "support/temp_dir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace tv::test {

TempDir::TempDir() {
  // A fresh name that no other test (or test program running beside) has taken.
  static std::mt19937_64 random{std::random_device{}()};
  for (int attempt = 0; attempt < 100; ++attempt) {
    fs::path candidate = fs::temp_directory_path() / ("tidevault-test-" + std::to_string(random()));
    std::error_code error;
    if (fs::create_directory(candidate, error)) {
      path_ = candidate.string();
      return;
    }
  }
  throw std::runtime_error("cannot make a temp directory");
}

namespace {

// Removes what it can of a tree, each entry once. Not fs::remove_all: under Wine it has been
// seen to try a file whose deletion is still pending (the output file of a child that has just
// ended) again and again without end, and a test must never hang in its clean-up.
void RemoveTree(const fs::path& path) {
  std::error_code ignored;
  if (fs::is_directory(fs::symlink_status(path, ignored))) {
    for (fs::directory_iterator entry(path, ignored), end; !ignored && entry != end;
         entry.increment(ignored)) {
      RemoveTree(entry->path());
    }
  }
  fs::remove(path, ignored);
}

}  // namespace

TempDir::~TempDir() {
  RemoveTree(path_);
}

std::string TempDir::MakeDir(const std::string& relative) const {
  std::string full = *this / relative;
  fs::create_directories(full);
  return full;
}

std::string TempDir::Write(const std::string& relative, const std::string& bytes) const {
  std::string full = *this / relative;
  fs::create_directories(fs::path(full).parent_path());
  std::ofstream out(full, std::ios::binary | std::ios::trunc);
  out << bytes;
  return full;
}

std::string TempDir::Read(const std::string& relative) const {
  return ReadFileBytes(*this / relative);
}

bool TempDir::Exists(const std::string& relative) const {
  return fs::exists(*this / relative);
}

DriveMap TempDir::Drives() const {
  DriveMap map;
  for (char letter : std::string("CDKQ")) {
    std::string dir = *this / std::string(1, static_cast<char>(letter - 'A' + 'a'));
    fs::create_directories(dir);
    map.Set(letter, dir);
  }
  return map;
}

std::string CrLf(std::initializer_list<std::string> lines) {
  std::string text;
  for (const auto& line : lines) text += line + "\r\n";
  return text;
}

std::string ReadFileBytes(const std::string& hostPath) {
  std::ifstream in(hostPath, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

}  // namespace tv::test
