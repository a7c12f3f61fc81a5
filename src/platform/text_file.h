#pragma once

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace tv {

class FaultPlan;

// A text file read line by line. Bytes stay bytes (one byte, one character); a line ends at
// CR LF, LF or CR.
class TextReader {
 public:
  TextReader(std::FILE* file, std::string what, FaultPlan* faults);
  ~TextReader();
  TextReader(const TextReader&) = delete;
  TextReader& operator=(const TextReader&) = delete;

  // The next line without its line end; false at the end of the file or on a read error.
  bool ReadLine(std::string& line);
  bool AtEnd();
  // True once a read has failed (not merely reached the end).
  bool Failed() const { return failed_; }
  void Close();

 private:
  // Refills the buffer once it is used up; false at the end of the file or on a read error.
  bool Fill();

  std::FILE* file_;
  std::string what_;
  FaultPlan* faults_;
  bool failed_ = false;
  bool readError_ = false;
  // Lines are cut from a block read at once: a header or print file of many thousand lines
  // would otherwise cost a library call per byte.
  std::unique_ptr<char[]> buffer_;
  std::size_t position_ = 0;
  std::size_t end_ = 0;
};

// A text file written line by line, each line ended by CR LF (or the ending given).
class TextWriter {
 public:
  // durable: Close() also flushes the file to stable storage.
  TextWriter(std::FILE* file, std::string what, FaultPlan* faults, bool durable = false);
  ~TextWriter();
  TextWriter(const TextWriter&) = delete;
  TextWriter& operator=(const TextWriter&) = delete;

  // ending: "\n" for the few files that tools of other systems read (a sha256sum manifest).
  // With ending "", bytes written as they are.
  bool WriteLine(std::string_view line, const char* ending = "\r\n");
  // Flushes and closes; false when anything written was not stored (on stable storage, for a
  // durable writer).
  bool Close();
  bool Failed() const { return failed_; }

 private:
  // Hands the collected lines to the file; false when they were not all taken.
  bool Flush();
  // Marks the writer failed, noting the host's reason for the first failure.
  void Fail();

  std::FILE* file_;
  std::string what_;
  FaultPlan* faults_;
  bool durable_;
  bool failed_ = false;
  // Lines are collected and written in blocks: a print file of many thousand lines would
  // otherwise cost two library calls a line.
  std::string pending_;
};

}  // namespace tv
