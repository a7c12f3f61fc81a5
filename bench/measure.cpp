// Runs one command and reports its wall time and peak memory:
//   tidevault-bench-measure REPORT_FILE command [args...]
// appends "<seconds> <max resident set in KiB> <exit status> <CPU seconds>" to REPORT_FILE. The
// peak and the CPU time (user and system) are those of the command and of the children it
// waited for, as the kernel keeps them; CPU time varies far less than wall time when other
// work shares the machine.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: tidevault-bench-measure REPORT_FILE command [args...]\n");
    return 2;
  }
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = ::fork();
  if (pid < 0) return 2;
  if (pid == 0) {
    ::execvp(argv[2], argv + 2);
    std::perror(argv[2]);
    ::_exit(127);
  }
  int status = 0;
  struct rusage usage {};
  if (::wait4(pid, &status, 0, &usage) != pid) return 2;
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const int exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  std::FILE* report = std::fopen(argv[1], "a");
  if (!report) return 2;
  const double cpu = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                     static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  std::fprintf(report, "%.6f %ld %d %.6f\n", seconds, usage.ru_maxrss, exitStatus, cpu);
  std::fclose(report);
  return exitStatus;
}
