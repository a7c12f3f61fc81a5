/*
 * Tests the terminal dialogs against scripted typing. Each Terminal fixture feeds an istringstream
 * of typed text through StreamInput into TerminalDialogs, and everything the dialogs print is
 * compared with an ostringstream word for word. An Ok message prints without reading anything. A
 * question prints its heading and text, then repeats a bracketed prompt until a line is understood
 * or input ends. OpenFile reads one trimmed path, and ShowProgress draws a bar for each running
 * target; BackgroundInput is checked on its own for lines and the end.
 */
#include "term/terminal_dialogs.h"

#include <gtest/gtest.h>

#include <sstream>

namespace tv {
namespace {

// The fields are built in the order they are declared, and each constructor takes the one declared
// before it: input wraps in, and dialogs takes input and out. Reordering the fields would hand
// over objects not yet constructed.
struct Terminal {
  explicit Terminal(const std::string& typed) : in(typed), input(in), dialogs(input, out) {}
  std::istringstream in;
  StreamInput input;
  std::ostringstream out;
  TerminalDialogs dialogs;
};

TEST(TerminalDialogs, ReportIsPrintedWithoutWaiting) {
  Terminal terminal("y\n");
  // An empty title prints no "== ... ==" heading, only the text line.
  EXPECT_EQ(terminal.dialogs.Message({"CFG file created/updated...", Buttons::Ok, false, ""}),
            Answer::Ok);
  terminal.dialogs.Report("The .hdr Cast# does not match", "Hdr Typo, edit & rerun!", true);

  EXPECT_EQ(terminal.out.str(),
            "CFG file created/updated...\n== Hdr Typo, edit & rerun! ==\nThe .hdr Cast# does not "
            "match\n");
  // The "y" is still the next line of the stream, which proves that neither Message with Ok nor
  // Report consumed any input.
  std::string left;
  std::getline(terminal.in, left);
  EXPECT_EQ(left, "y");
}

TEST(TerminalDialogs, QuestionsReadTheirAnswers) {
  struct Case {
    Buttons buttons;
    std::string typed;
    Answer answer;
    int prompts;
  };
  // Answers are trimmed of blanks and a trailing \r and compared without case, and a first letter
  // is enough. A line that isn't one of the two answers prompts again. "maybe", "retry" and an
  // empty line make four prompts before "yes", and "retry" is refused under YesNo. Reaching the
  // end of input gives the negative answer, No or Cancel.
  for (const Case& c :
       {Case{Buttons::YesNo, "y\n", Answer::Yes, 1},
        Case{Buttons::YesNo, "YES\r\n", Answer::Yes, 1},
        Case{Buttons::YesNo, "  n \n", Answer::No, 1}, Case{Buttons::YesNo, "No\n", Answer::No, 1},
        Case{Buttons::YesNo, "maybe\nretry\n\nyes\n", Answer::Yes, 4},
        Case{Buttons::YesNo, "", Answer::No, 1}, Case{Buttons::YesNo, "what\n", Answer::No, 2},
        Case{Buttons::RetryCancel, "r\n", Answer::Retry, 1},
        Case{Buttons::RetryCancel, "Retry\n", Answer::Retry, 1},
        Case{Buttons::RetryCancel, "y\nc\n", Answer::Cancel, 2},
        Case{Buttons::RetryCancel, "CANCEL\n", Answer::Cancel, 1},
        Case{Buttons::RetryCancel, "", Answer::Cancel, 1}}) {
    Terminal terminal(c.typed);
    Answer answer = terminal.dialogs.Message({"Rename? Y/N", c.buttons, true, "Backwards!"});
    EXPECT_EQ(answer, c.answer) << c.typed;
    const std::string prompt = c.buttons == Buttons::YesNo ? "[Yes/No] > " : "[Retry/Cancel] > ";
    std::string expected = "== Backwards! ==\nRename? Y/N\n";
    for (int i = 0; i < c.prompts; ++i) expected += prompt;
    // The typed text is never echoed, so an answered prompt leaves its line open. Only when input
    // runs out while a prompt waits does the dialog end the line itself.
    if (c.typed.empty() || c.typed == "what\n") expected += "\n";
    EXPECT_EQ(terminal.out.str(), expected) << c.typed;
  }
}

// The filter string is not printed; only the title heading, the "Look in:" directory and the
// prompt are shown.
TEST(TerminalDialogs, FileOpenReadsAPath) {
  const FileOpenRequest request{"all Files (*.*)|*.*", "D:\\1711SR\\",
                                "Select CTD Data Files to Archive"};
  Terminal chosen("  D:\\1711SR\\1711005.hex \n");
  EXPECT_EQ(chosen.dialogs.OpenFile(request), "D:\\1711SR\\1711005.hex");
  EXPECT_EQ(chosen.out.str(),
            "== Select CTD Data Files to Archive ==\nLook in: D:\\1711SR\\\nFile name (empty to "
            "cancel) > ");

  // A line that is empty after trimming cancels just like the end of input does, and both give
  // nullopt.
  Terminal empty("\n");
  EXPECT_EQ(empty.dialogs.OpenFile(request), std::nullopt);
  Terminal ended("");
  EXPECT_EQ(ended.dialogs.OpenFile(request), std::nullopt);
}

// The \r of "one\r\n" is stripped. The timeout does not matter while lines remain, and once they
// are used up ReadLine reports End.
TEST(BackgroundInput, DeliversLinesThenTheEnd) {
  std::istringstream in("one\r\ntwo\n");
  BackgroundInput input(in);
  std::string line;
  EXPECT_EQ(input.ReadLine(line, 5000), LineInput::Result::Line);
  EXPECT_EQ(line, "one");
  EXPECT_EQ(input.ReadLine(line, -1), LineInput::Result::Line);
  EXPECT_EQ(line, "two");
  EXPECT_EQ(input.ReadLine(line, 5000), LineInput::Result::End);
}

// Every few seconds of the wait, a row for each archive still running: its bar of bytes
// written and read back, and its state in words.
TEST(TerminalDialogs, ProgressShowsARowPerRunningTarget) {
  // The empty input shows that ShowProgress still returns true when nobody types.
  Terminal terminal("");
  WaitProgress wait{
      "Verifying the backup of 1711001",
      {{"Local zip", "C:\\TEMP\\1711001.zip", true, "writing"},
       {"Flash drive zip", "K:\\1711SR\\1711001.zip", true, "copying the verified archive", 1000,
        500, 0},
       {"Cruise zip", "Q:\\CTD\\1711001.zip", false, "verified (7 files)", 1000, 1000, 1000}},
      6,
      -1};
  EXPECT_TRUE(terminal.dialogs.ShowProgress(wait));

  // Only targets whose flag is true get a row, so Cruise zip is left out. The target with no byte
  // counts shows a bar of all '?'. Counts of 1000, 500 and 0 fill 5 of the bar's 20 cells.
  EXPECT_EQ(terminal.out.str(),
            "Verifying the backup of 1711001...\n"
            "Verifying the backup of 1711001, 6 s:\n"
            "  Local zip  [????????????????????]  writing\n"
            "  Flash drive zip  [#####...............]  copying the verified archive\n");
}

}  // namespace
}  // namespace tv
