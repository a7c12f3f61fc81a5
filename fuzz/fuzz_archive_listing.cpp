// 7-Zip's listing of an archive (see fuzz_inputs.h).
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_inputs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tv::fuzz::RunArchiveListing(std::string(reinterpret_cast<const char*>(data), size));
  return 0;
}
