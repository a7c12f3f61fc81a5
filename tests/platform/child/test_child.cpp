// A child program for the Windows process tests.
//   test_child echo OUT ARG...   writes the ARGs, each ended by '|', into OUT: one line as the C
//                                runtime parsed them, one as CommandLineToArgvW did
//   test_child exit MS CODE      waits MS milliseconds, then exits with CODE
//   test_child talk TEXT BYTES MS CODE [DONE]
//                                writes "out TEXT\n" to standard output, "err TEXT\n" to
//                                standard error, "out again\n" and BYTES times 'x' to standard
//                                output, creates the file DONE when given, then waits MS
//                                milliseconds and exits with CODE
#include <windows.h>
// shellapi.h needs windows.h first.
#include <shellapi.h>

#include <cstdio>
#include <cstdlib>
#include <string>

// The mingw runtime would otherwise expand "*.*" in argv itself.
int _dowildcard = 0;

namespace {

std::string Narrow(const wchar_t* wide) {
  int size = WideCharToMultiByte(CP_ACP, 0, wide, -1, nullptr, 0, nullptr, nullptr);
  std::string text(static_cast<size_t>(size > 0 ? size - 1 : 0), '\0');
  if (size > 1) WideCharToMultiByte(CP_ACP, 0, wide, -1, text.data(), size, nullptr, nullptr);
  return text;
}

int Echo(int argc, char** argv) {
  std::FILE* out = std::fopen(argv[2], "wb");
  if (!out) return 2;
  for (int i = 3; i < argc; ++i) std::fprintf(out, "%s|", argv[i]);
  std::fprintf(out, "\n");
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  for (int i = 3; wide && i < count; ++i) std::fprintf(out, "%s|", Narrow(wide[i]).c_str());
  std::fprintf(out, "\n");
  LocalFree(wide);
  return std::fclose(out) == 0 ? 0 : 2;
}

// Straight to the handle, byte for byte: no buffering to reorder the two streams, no CR added.
void Put(DWORD stream, const std::string& bytes) {
  DWORD written = 0;
  WriteFile(GetStdHandle(stream), bytes.data(), static_cast<DWORD>(bytes.size()), &written,
            nullptr);
}

int Talk(char** argv) {
  const std::string text = argv[2];
  Put(STD_OUTPUT_HANDLE, "out " + text + "\n");
  Put(STD_ERROR_HANDLE, "err " + text + "\n");
  Put(STD_OUTPUT_HANDLE, "out again\n");
  Put(STD_OUTPUT_HANDLE, std::string(static_cast<size_t>(std::atol(argv[3])), 'x'));
  if (argv[6] != nullptr) {
    std::FILE* done = std::fopen(argv[6], "wb");
    if (done) std::fclose(done);
  }
  Sleep(static_cast<DWORD>(std::atoi(argv[4])));
  return std::atoi(argv[5]);
}

}  // namespace

int main(int argc, char** argv) {
  std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "echo" && argc > 2) return Echo(argc, argv);
  if (mode == "exit" && argc > 3) {
    Sleep(static_cast<DWORD>(std::atoi(argv[2])));
    return std::atoi(argv[3]);
  }
  if (mode == "talk" && argc > 5) return Talk(argv);
  return 1;
}
