// A cast's checksum manifest as Check Cruise reads it (see fuzz_inputs.h).
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_inputs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tv::fuzz::RunManifest(std::string(reinterpret_cast<const char*>(data), size));
  return 0;
}
