#include "platform/command_line.h"

namespace tv {

namespace {

// argv[0] is read up to the next quote without escapes, so the program path is only put in
// quotes (a Windows path holds no quote).
void AppendProgram(std::string& line, const std::string& program) {
  line += '"';
  line += program;
  line += '"';
}

// Backslashes count only right before a quote: 2n backslashes and a quote stand for n
// backslashes and the end of a quoted part, 2n+1 and a quote for n backslashes and a quote.
void AppendArgument(std::string& line, const std::string& arg) {
  if (!arg.empty() && arg.find_first_of(" \t\n\v\"") == std::string::npos) {
    line += arg;
    return;
  }
  line += '"';
  size_t backslashes = 0;
  for (char c : arg) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    if (c == '"') backslashes = backslashes * 2 + 1;
    line.append(backslashes, '\\');
    backslashes = 0;
    line += c;
  }
  line.append(backslashes * 2, '\\');  // they stand before the closing quote
  line += '"';
}

}  // namespace

std::string WindowsCommandLine(const std::vector<std::string>& argv) {
  std::string line;
  for (size_t i = 0; i < argv.size(); ++i) {
    if (i == 0) {
      AppendProgram(line, argv[0]);
    } else {
      line += ' ';
      AppendArgument(line, argv[i]);
    }
  }
  return line;
}

}  // namespace tv
