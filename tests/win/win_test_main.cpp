#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>

// Under Wine a process that has made windows and common controls can hang in its own teardown
// after every test has run. The result is known by then, so the process ends without it.
int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  const int result = RUN_ALL_TESTS();
  // A listing made no window: it ends the ordinary way, with its status as the listing's.
  if (GTEST_FLAG_GET(list_tests)) return result;
  std::fflush(stdout);
  std::fflush(stderr);
  TerminateProcess(GetCurrentProcess(), static_cast<UINT>(result));
  return result;
}
