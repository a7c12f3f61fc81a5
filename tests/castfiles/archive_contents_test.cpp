/*
 * Tests three helpers for 7-Zip output: ParseArchiveListing turns a `-slt` listing into
 * ArchiveEntry values. CompareWithListing and ListingMismatch then judge a named file's size and
 * CRC against those entries. ArchiverErrorLine picks the line that says what went wrong from raw
 * output.
 */
#include "castfiles/archive_contents.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

TEST(ParseArchiveListing, ReadsTheEntriesAfterTheArchivesOwnProperties) {
  // The archive's own "Path = x.zip" comes before the dashed line and must not become an entry.
  // Four entries follow it: a file, an empty file with a blank CRC, a folder marked "Folder = +",
  // and an entry that has no Folder line at all.
  const std::string output =
      "7-Zip (a) 16.02\r\n\r\nListing archive: x.zip\r\n\r\n--\r\nPath = x.zip\r\nType = zip\r\n"
      "Physical Size = 400\r\n\r\n----------\r\nPath = 1711001.hex\r\nFolder = -\r\n"
      "Size = 12345\r\nCRC = 0A1B2C3D\r\n\r\nPath = empty.txt\r\nFolder = -\r\nSize = 0\r\n"
      "CRC = \r\n\r\nPath = sub\r\nFolder = +\r\nSize = 0\r\n\r\nPath = in7z.bin\r\n"
      "Size = 7\r\nAttributes = A -rw-r--r--\r\nCRC = FFFFFFFF\r\n";
  const auto entries = ParseArchiveListing(output);
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[0].path, "1711001.hex");
  EXPECT_EQ(entries[0].size, 12345u);
  EXPECT_EQ(entries[0].crc32, 0x0A1B2C3Du);
  EXPECT_FALSE(entries[0].folder);
  // "CRC = " with nothing after it leaves crc32 unset, not zero.
  EXPECT_FALSE(entries[1].crc32);
  EXPECT_TRUE(entries[2].folder);
  EXPECT_EQ(entries[3].crc32, 0xFFFFFFFFu);
  // Text with no dashed line has no entry section, so even a "Path = " line yields nothing.
  EXPECT_TRUE(ParseArchiveListing("garbage\nPath = nothing\n").empty());
}

// A source compared with a listing: the kind of difference is what Check Cruise decides on,
// the words are what the operator reads.
TEST(CompareWithListing, SaysHowTheListingHoldsTheFile) {
  // Each entry is given as path, size, crc32 and folder, in that order.
  const std::vector<ArchiveEntry> entries{{"1711001.hex", 5, 0x0A1B2C3D, false},
                                          {"empty.txt", 0, std::nullopt, false},
                                          {"1711001.bl", 0, std::nullopt, true}};
  struct Case {
    const char* name;
    FileDigest digest;
    ListingDifference difference;
    const char* text;
  };
  // An empty file whose listing has no CRC matches a digest of size 0 and CRC 0. A folder entry
  // with the file's name counts as Missing, and so does a name that differs only in case. When
  // size and CRC both differ, the size wins: OtherSize is reported even with equal CRCs. The text
  // shows CRCs as eight upper-case hex digits, the listing's first, then the file's.
  const Case cases[] = {
      {"1711001.hex", {5, 0x0A1B2C3D, ""}, ListingDifference::None, ""},
      {"empty.txt", {0, 0, ""}, ListingDifference::None, ""},
      {"1711001.bl", {3, 1, ""}, ListingDifference::Missing, "1711001.bl is not in it"},
      {"1711001.HEX", {5, 0x0A1B2C3D, ""}, ListingDifference::Missing, "1711001.HEX is not in it"},
      {"1711001.hex",
       {6, 0x0A1B2C3D, ""},
       ListingDifference::OtherSize,
       "1711001.hex in it differs from the file (size 5, CRC 0A1B2C3D; the file: size 6, CRC "
       "0A1B2C3D)"},
      {"1711001.hex",
       {5, 0x11111111, ""},
       ListingDifference::OtherCrc,
       "1711001.hex in it differs from the file (size 5, CRC 0A1B2C3D; the file: size 5, CRC "
       "11111111)"},
  };
  for (const Case& c : cases) {
    const ListingComparison compared = CompareWithListing(entries, c.name, c.digest);
    EXPECT_EQ(compared.difference, c.difference) << c.name << " " << c.digest.size;
    EXPECT_EQ(compared.text, c.text);
    // ListingMismatch gives the same words as the comparison's text, so an empty string means no
    // difference.
    EXPECT_EQ(ListingMismatch(entries, c.name, c.digest), c.text);
  }
}

// 7za's output as it really reads when something went wrong.
TEST(ArchiverErrorLine, PicksTheLineThatSaysWhatWentWrong) {
  struct Case {
    const char* output;
    const char* line;
  };
  // The expected line joins a bare header such as "Error:" or "ERROR:" to the line after it with
  // one blank. In the third case the "Open ERROR:" line is expected, not the earlier "ERROR:
  // bad.zip" or the later "ERRORS:". Output with no error, and empty output, give an empty string.
  for (const Case& c : {
           Case{"Scanning\n\nError:\nThere is a folder with the name of archive\nd.zip\n"
                "errno=21 : Is a directory\n\nSystem ERROR:\nerrno=21 : Is a directory\n",
                "Error: There is a folder with the name of archive"},
           Case{"Creating archive: dd.zip\n\n\n\nERROR:\nDuplicate filename on disk:\nDUP.HEX\n"
                "dup.hex\n",
                "ERROR: Duplicate filename on disk: DUP.HEX"},
           Case{"Testing archive: bad.zip\n\nERROR: bad.zip\nbad.zip\nOpen ERROR: Cannot open the "
                "file as [zip] archive\n\n\nERRORS:\nIs not archive\n",
                "Open ERROR: Cannot open the file as [zip] archive"},
           Case{"Everything is Ok\n", ""},
           Case{"", ""},
       }) {
    EXPECT_EQ(ArchiverErrorLine(c.output), c.line) << c.output;
  }
}

}  // namespace
}  // namespace tv
