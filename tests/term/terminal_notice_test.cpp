// The notices of the table that every front end shows alike (support/notice_cases.h), as the
// terminal prints them: the title, the verdict on the line under it, the notice's texts, each
// line of the targets, and the countdown of a complete notice.
#include <gtest/gtest.h>

#include <sstream>

#include "app/captions.h"
#include "support/notice_cases.h"
#include "term/terminal_windows.h"

namespace tv {
namespace {

using test::Emphasis;
using test::NoticeCase;

class TerminalNotice : public ::testing::TestWithParam<NoticeCase> {};

bool Has(const std::string& output, const std::string& text) {
  return output.find(text) != std::string::npos;
}

TEST_P(TerminalNotice, PrintsTheVerdictTheMarkedLinesAndTheCountdown) {
  const NoticeCase& c = GetParam();
  std::ostringstream out;
  PrintPostIt(out, c.notice);
  const std::string printed = out.str();

  const std::string title = c.complete ? captions::kPostItTitle : captions::kPostItIncompleteTitle;
  EXPECT_EQ(printed.substr(0, printed.find('\n', printed.find('\n') + 1) + 1),
            "== " + title + " ==\n" + c.verdict + "\n");
  for (const char* note : captions::kPostItNotes) EXPECT_EQ(Has(printed, note), c.complete) << note;
  for (const char* note : captions::kPostItIncompleteNotes)
    EXPECT_EQ(Has(printed, note), !c.complete) << note;

  // Headings and sentences at the margin, the targets indented under them, the countdown last.
  std::string lines = std::string(captions::kPostItTargetsHeading) + "\n";
  for (const auto& line : c.lines) {
    const bool marked = line.text.rfind("[", 0) == 0;
    lines += (marked ? "  " : "") + line.text + "\n";
  }
  if (!c.countdown.empty()) lines += c.countdown + "\n";
  ASSERT_TRUE(Has(printed, lines)) << printed;
  EXPECT_EQ(printed.substr(printed.size() - lines.size()), lines);
}

INSTANTIATE_TEST_SUITE_P(EveryFrontEnd, TerminalNotice, ::testing::ValuesIn(test::NoticeCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// The main window's status line: the last run's result, marked as the notice's lines.
TEST(TerminalBackupWindow, PrintsTheLastRunsResultMarked) {
  struct Case {
    std::string runStatus;
    std::string printed;  // "" when no line is printed
  };
  const Case cases[] = {
      {"", ""},
      {"Last run: cast 1711002 backed up", "    [OK]      Last run: cast 1711002 backed up\n"},
      {"Last run: NOT BACKED UP: cast 1711002 - 1 target pending, tried again at the next start",
       "    [PENDING] Last run: NOT BACKED UP: cast 1711002 - 1 target pending, tried again at "
       "the next start\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.runStatus);
    BackupWindow window;
    window.RunStatus = c.runStatus;
    std::ostringstream line;
    PrintRunStatus(line, window);
    EXPECT_EQ(line.str(), c.printed);
    std::ostringstream whole;
    PrintBackupWindow(whole, window);
    EXPECT_EQ(Has(whole.str(), "Last run"), !c.printed.empty());
  }
}

}  // namespace
}  // namespace tv
