// A header's bytes through the quality check's header-field reader (see fuzz_inputs.h).
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_inputs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tv::fuzz::RunHeaderFields(std::string(reinterpret_cast<const char*>(data), size));
  return 0;
}
