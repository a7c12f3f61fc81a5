#pragma once

#include <cstdio>

namespace tv {

// One byte from a file the caller alone reads; the POSIX C library can skip the per-call lock,
// the Windows one has no such call in every runtime.
inline int ReadByte(std::FILE* file) {
#ifdef _WIN32
  return std::getc(file);
#else
  return getc_unlocked(file);
#endif
}

}  // namespace tv
