/*
 * Tests ReadHeaderLines, which reads a header through the drive-mapped FileSystem into non-empty
 * lines. It keeps the first kHeaderLinesKept lines and, after them, only lines whose first
 * non-blank character is a star, up to the end marker. A helper moves a real header's operator
 * lines behind its long "#" block so that they fall past that limit. One test then passes the
 * result to ReadHeaderFile to show that those late lines still set the cruise and station.
 */
#include "header/header_lines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "header/header_reader.h"
#include "support/scripted_dialogs.h"
#include "support/temp_dir.h"

namespace tv {
namespace {

using test::TempDir;
using Lines = std::vector<std::string>;

std::string Fixture(const std::string& name) {
  return test::ReadFileBytes(std::string(TIDEVAULT_FIXTURES) + "/seabird/" + name);
}

// A real header with its "**" lines moved to just before "*END*", after the 200-odd "#" lines
// of the processing software: where the operator's lines stand in a long upload.
std::string WithOperatorLinesLast(const std::string& header) {
  std::string operatorLines, rest;
  size_t at = 0;
  while (at < header.size()) {
    // Splits on LF and keeps each line's terminator, so CRLF lines pass through unchanged and only
    // their order changes.
    size_t end = header.find('\n', at);
    end = end == std::string::npos ? header.size() : end + 1;
    const std::string line = header.substr(at, end - at);
    // rfind at position 0 is a prefix test: lines starting with "**" are held back.
    if (line.rfind("**", 0) == 0) {
      operatorLines += line;
    } else if (line.rfind("*END*", 0) == 0) {
      // At the end marker, the held operator lines go out first, then a fixed System UTC line,
      // then the marker; that added line gives the case a known last kept line.
      rest += operatorLines + "* System UTC = Dec 03 2013 11:30:00\n" + line;
    } else {
      rest += line;
    }
    at = end;
  }
  return rest;
}

TEST(ReadHeaderLines, KeepsTheFirst151LinesAndEveryLaterStarLine) {
  struct Case {
    const char* name;
    std::string bytes;
    size_t count;
    Lines last;  // the last lines returned
  };
  // The blank line and the whitespace-only line are both skipped, leaving three lines.
  std::string shortHeader = "* Sea-Bird\r\n\r\n   \r\n** Cast: 005\r\n*END*\r\n";
  std::string filler;
  for (int i = 0; i < 160; ++i) filler += "# filler " + std::to_string(i) + "\n\n";
  const std::string c3 = Fixture("C3_v49_13.hdr");
  for (const Case& c :
       {Case{"short, blank lines skipped", shortHeader, 3, {"** Cast: 005", "*END*"}},
        Case{"Seasave SBE 9 header of 288 lines",
             c3,
             151,
             {"#     <FluoroDrHaardtYellowSensor SensorID=\"10\" >"}},
        Case{"SBE 19plus upload of 204 lines",
             Fixture("RA1_v27_17.hdr"),
             151,
             {"#       <PTCB1>2.50000000e-004</PTCB1>"}},
        Case{"operator lines after line 151",
             WithOperatorLinesLast(c3),
             158,
             {"** Station:  C3", "** Johanna Crona", "** Katarina Konradsson",
              "** Anna Palmbo Bergman", "* System UTC = Dec 03 2013 11:30:00"}},
        Case{"indented, and nothing after *END*",
             "* first\n" + filler + "  ** Cast: 006\n*END*\n** Cast: 007\n",
             152,
             {"# filler 149", "  ** Cast: 006"}}}) {
    TempDir dir;
    FileSystem files(dir.Drives());
    dir.Write("d/1711SR/1711005.hdr", c.bytes);
    Lines lines;

    // The upper-case drive letter and extension still find the lower-case file written under "d/".
    EXPECT_TRUE(ReadHeaderLines(files, "D:\\1711SR\\1711005.HDR", lines)) << c.name;

    EXPECT_EQ(lines.size(), c.count) << c.name;
    ASSERT_GE(lines.size(), c.last.size()) << c.name;
    EXPECT_EQ(Lines(lines.end() - c.last.size(), lines.end()), c.last) << c.name;
    // No "#" line may follow the kept limit; min keeps begin plus the limit inside a short result.
    EXPECT_EQ(std::count_if(lines.begin() + std::min<size_t>(lines.size(), kHeaderLinesKept),
                            lines.end(), [](const std::string& line) { return line[0] == '#'; }),
              0)
        << c.name;
  }
}

// The fault itself: a long header's ship, cruise and station reach the reader.
TEST(ReadHeaderLines, GivesTheReaderTheOperatorLinesOfALongHeader) {
  TempDir dir;
  FileSystem files(dir.Drives());
  dir.Write("d/1711SR/1711005.hdr", WithOperatorLinesLast(Fixture("C3_v49_13.hdr")));
  Lines lines;
  ASSERT_TRUE(ReadHeaderLines(files, "D:\\1711SR\\1711005.hdr", lines));
  test::ScriptedDialogs dialogs;
  SampleRow header{};

  // The last index is size - 1, so every entry from 1 onward is read.
  const bool passed = ReadHeaderFile(dialogs, lines, static_cast<int>(lines.size()) - 1, header);

  EXPECT_EQ(header[kCruise], "Year 2013: week 49");
  EXPECT_EQ(header[kStation], "C3");
  // "C3" is too short for a station: the check that a cut header skipped now runs.
  EXPECT_FALSE(passed);
  EXPECT_EQ(dialogs.Texts(), Lines{"HDR Station = C3, please correct and rerun Tidevault..."});
}

TEST(ReadHeaderLines, FalseForAFileThatCannotBeRead) {
  TempDir dir;
  FileSystem files(dir.Drives());
  Lines lines{"from before"};
  EXPECT_FALSE(ReadHeaderLines(files, "D:\\1711SR\\1711005.hdr", lines));
  // A failed read clears the output, so earlier lines never survive a false return.
  EXPECT_TRUE(lines.empty());
}

}  // namespace
}  // namespace tv
