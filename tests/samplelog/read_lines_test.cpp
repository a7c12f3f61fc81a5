/*
 * Checks that reading from a byte string and reading from a file give the same results. SplitLines
 * is compared case by case with ReadLines on the same bytes under each LineReading option. Then
 * the marker table and the bottle summary built straight from a fixture's bytes are compared with
 * those built from the file written to disk. A file written under d/1711SR is read back through
 * the path D:\1711SR, which the host maps to the temporary directory.
 */
#include "samplelog/read_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "samplelog/bottle_summary.h"
#include "samplelog/marker_table.h"
#include "samplelog_run.h"

namespace tv {
namespace {

using test::SampleLogRun;
using Lines = std::vector<std::string>;

// The readers that take a file's bytes cut its lines exactly as the file reader does.
TEST(SplitLines, CutsLinesAsTheFileReaderDoes) {
  struct Case {
    const char* name;
    std::string bytes;
    LineReading how;
    Lines expected;
  };
  // CR LF, a lone LF and a lone CR each end a line, while LF followed by CR counts as two ends.
  // Text after the last end becomes a line, but no empty line follows a final end. skipBlank drops
  // lines of only spaces as well as empty ones, and maxLines stops after that many lines.
  const Case cases[] = {
      {"empty", "", {}, {}},
      {"CR LF, LF and CR", "a\r\nb\nc\rd", {}, {"a", "b", "c", "d"}},
      {"no empty line after the last end", "a\r\n", {}, {"a"}},
      {"empty lines kept", "\r\n\r\na", {}, {"", "", "a"}},
      {"LF CR is two ends", "a\n\rb", {}, {"a", "", "b"}},
      {"blank lines passed over", "a\r\n  \r\n\r\nb\r\n", {.skipBlank = true}, {"a", "b"}},
      {"at most maxLines", "a\nb\nc\n", {.maxLines = 2}, {"a", "b"}},
      {"bytes stay bytes", std::string("\xE9\0x\r\n", 4), {}, {std::string("\xE9\0x", 3)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SplitLines(c.bytes, c.how), c.expected);
    SampleLogRun run;
    run.temp.Write("d/1711SR/lines.txt", c.bytes);
    Lines read;
    ASSERT_TRUE(ReadLines(run.host, "D:\\1711SR\\lines.txt", read, c.how));
    EXPECT_EQ(read, c.expected);
  }
}

// The marker table and the bottle summary read from bytes hold what the same files give when
// the backup reads them from the data directory.
TEST(ReadersFromBytes, AgreeWithTheFilesReadFromDisk) {
  for (const char* name : {"samplelog/1711005.mrk", "samplelog/1711006.mrk"}) {
    SCOPED_TRACE(name);
    const std::string bytes = SampleLogRun::Fixture(name);
    SampleLogRun fromBytes;
    const auto rowFromBytes = ReadMarkerTable(fromBytes.host, fromBytes.settings.CruiseDesignation,
                                              bytes, fromBytes.state.sampleTable);
    SampleLogRun fromFile;
    fromFile.temp.Write("d/1711SR/cast.mrk", bytes);
    Lines lines;
    // skipBlank matches the bytes overload, so both sides see the same marker lines.
    ASSERT_TRUE(ReadLines(fromFile.host, "D:\\1711SR\\cast.mrk", lines, {.skipBlank = true}));
    const auto rowFromFile =
        ReadMarkerTable(fromFile.host, fromFile.settings.CruiseDesignation, lines,
                        static_cast<int>(lines.size()) - 1, fromFile.state.sampleTable);
    EXPECT_EQ(fromBytes.state.sampleTable, fromFile.state.sampleTable);
    EXPECT_EQ(rowFromBytes, rowFromFile);
    // Guards against both tables agreeing only because both stayed empty.
    EXPECT_FALSE(fromBytes.state.sampleTable[1][1].empty());
  }
  for (const char* name : {"seabird/bottletest.btl", "seabird/alt_bottletest.BTL",
                           "seabird/blank_line_header.btl", "seabird/km1312_s51_c01_ctd059.btl"}) {
    SCOPED_TRACE(name);
    const std::string bytes = SampleLogRun::Fixture(name);
    const BottleSummary fromBytes = ReadBottleSummary(bytes);
    SampleLogRun run;
    run.temp.Write("d/1711SR/cast.btl", bytes);
    BottleSummary fromFile;
    ASSERT_TRUE(ReadBottleSummary(run.host, "D:\\1711SR\\cast.btl", fromFile));
    EXPECT_TRUE(fromBytes.hasTable);
    EXPECT_EQ(fromBytes.tableLines, fromFile.tableLines);
    EXPECT_EQ(fromBytes.columnNames, fromFile.columnNames);
    EXPECT_EQ(fromBytes.fieldCount, fromFile.fieldCount);
    EXPECT_EQ(fromBytes.station, fromFile.station);
    EXPECT_EQ(fromBytes.cast, fromFile.cast);
    // Date and time are compared joined, so the test does not depend on where one ends and the
    // other begins.
    EXPECT_EQ(fromBytes.utcDate + fromBytes.utcTime, fromFile.utcDate + fromFile.utcTime);
  }
}

}  // namespace
}  // namespace tv
