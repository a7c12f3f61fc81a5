#pragma once

#include <string>

#include "platform/drive_map.h"

namespace tv::test {

// A fresh directory for one test, removed with everything in it at the end.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& Path() const { return path_; }
  // Path() + "/" + relative
  std::string operator/(const std::string& relative) const { return path_ + "/" + relative; }

  // Creates Path()/relative and its parents; returns the full path.
  std::string MakeDir(const std::string& relative) const;
  // Writes bytes as they are (no line-end conversion); creates parent directories.
  std::string Write(const std::string& relative, const std::string& bytes) const;
  std::string Read(const std::string& relative) const;
  bool Exists(const std::string& relative) const;

  // A drive map whose letters C, D, K and Q are directories below this one (c, d, k, q).
  DriveMap Drives() const;

 private:
  std::string path_;
};

// Joins lines with CR LF, each line ended.
std::string CrLf(std::initializer_list<std::string> lines);
// Reads a whole file as bytes ("" when missing).
std::string ReadFileBytes(const std::string& hostPath);

}  // namespace tv::test
