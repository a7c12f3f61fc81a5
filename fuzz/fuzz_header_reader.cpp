// A header file's bytes, read into lines as start-up does, then through the header reader.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "header/header_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> lines = tv::fuzz::Lines(data, size, 151);
  tv::RunState state;
  tv::fuzz::SilentDialogs dialogs;
  tv::ReadHeaderFile(state, dialogs, lines, static_cast<int>(lines.size()) - 1, state.sampleTable);
  return 0;
}
