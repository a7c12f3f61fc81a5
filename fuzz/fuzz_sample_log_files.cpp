// A marker file or bottle summary through the file system into the sample log (see
// fuzz_inputs.h).
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_inputs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tv::fuzz::RunSampleLogFiles(std::string(reinterpret_cast<const char*>(data), size));
  return 0;
}
