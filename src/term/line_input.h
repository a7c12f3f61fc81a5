#pragma once

#include <istream>
#include <memory>
#include <string>

namespace tv {

// Where the terminal reads the operator's lines from. Waiting can be bounded, so that the
// window's timer keeps ticking while nobody types.
class LineInput {
 public:
  enum class Result { Line, End, Timeout };
  virtual ~LineInput() = default;
  // The next line without its line end; waits at most timeoutMs, or for ever when negative.
  virtual Result ReadLine(std::string& line, int timeoutMs) = 0;
};

// Lines from a stream that is always ready (a test's text, a file): it never times out.
class StreamInput : public LineInput {
 public:
  explicit StreamInput(std::istream& in) : in_(in) {}
  Result ReadLine(std::string& line, int timeoutMs) override;

 private:
  std::istream& in_;
};

// Lines from a stream that may keep the operator waiting (standard input): read beside the
// program, so that a wait can end by its time limit.
class BackgroundInput : public LineInput {
 public:
  explicit BackgroundInput(std::istream& in);
  Result ReadLine(std::string& line, int timeoutMs) override;

 private:
  struct Shared;
  std::shared_ptr<Shared> shared_;
};

}  // namespace tv
