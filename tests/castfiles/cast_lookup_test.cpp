/*
 * Tests how a cast's base name and reversed designation are formed, and how LookUpCastFiles finds
 * seven files of one cast. It looks in the data directory and in its archive and settings
 * subdirectories. Names and directories match whatever their case, and each result is the name
 * exactly as written on disk, or empty when nothing matches.
 */
#include "castfiles/cast_lookup.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "cast_deck.h"

namespace tv {
namespace {

using test::CastDeck;
using test::DeckFixtures;
using test::PutCast;

TEST(BaseName, JoinsDesignationAndCastNumber) {
  Settings settings;
  settings.CruiseDesignation = "1711";
  settings.CastNumber = "001";
  // The cast number is appended as it stands, suffix letters included: "1711" and "012B" give
  // "1711012B".
  EXPECT_EQ(BaseName(settings), "1711001");
  settings.CastNumber = "012B";
  EXPECT_EQ(BaseName(settings), "1711012B");
}

// The two-character halves trade places: "1711" gives "1117", "2003" gives "0320".
TEST(ReversedDesignation, SwapsYearAndMonth) {
  EXPECT_EQ(ReversedDesignation("1711"), "1117");
  EXPECT_EQ(ReversedDesignation("2003"), "0320");
  EXPECT_EQ(ReversedDesignation(""), "");
}

TEST(LookUpCastFiles, FindsNothingInAnEmptyDataDirectory) {
  CastDeck deck;
  deck.dir.Write("d/1711SR/readme.txt", "keep");
  CastLookup found = LookUpCastFiles(deck.settings, deck.files);
  // A data directory that holds only an unrelated file leaves all seven results empty.
  for (const std::string* result : {&found.hex, &found.dat, &found.reversedHex, &found.reversedDat,
                                    &found.variantHex, &found.archiveHex, &found.settingsHex}) {
    EXPECT_EQ(*result, "");
  }
}

// Each of the seven results from its own place, the names as they are written there whatever
// their case.
TEST(LookUpCastFiles, FillsEachOfTheSevenResults) {
  struct Case {
    const char* name;
    const char* dataDir;
    std::vector<std::pair<const char*, const char*>> files;  // directory and file
    CastLookup expected;
  };
  // Expected results run hex, dat, reversedHex, reversedDat, variantHex, archiveHex, settingsHex.
  // In the "any case" case the data directory is given in lower case but still finds "d/1711SR",
  // and the absent .dat and reversed .hex stay empty. A file of another cast, 1711002.hex, must
  // match nothing.
  const Case cases[] = {
      {"lower case",
       "D:\\1711SR\\",
       {{"d/1711SR", "1711001.hex"},
        {"d/1711SR", "1711001.dat"},
        {"d/1711SR", "1117001.hex"},
        {"d/1711SR", "1117001.dat"},
        {"d/1711SR", "1711001b.hex"},
        {"d/1711SR/archive", "1711001.hex"},
        {"d/1711SR/settings", "1711001.hex"},
        {"d/1711SR", "1711002.hex"}},  // another cast
       {"1711001.hex", "1711001.dat", "1117001.hex", "1117001.dat", "1711001b.hex", "1711001.hex",
        "1711001.hex"}},
      {"any case",
       "d:\\1711sr\\",
       {{"d/1711SR", "1711001.HEX"},
        {"d/1711SR", "1117001.Dat"},
        {"d/1711SR", "1711001B.HEX"},
        {"d/1711SR/ARCHIVE", "1711001.Hex"},
        {"d/1711SR/Settings", "1711001.hex"}},
       {"1711001.HEX", "", "", "1117001.Dat", "1711001B.HEX", "1711001.Hex", "1711001.hex"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CastDeck deck;
    deck.settings.DataDir = c.dataDir;
    // Each file holds its own name; only its existence and spelling matter here.
    for (const auto& [directory, file] : c.files)
      deck.dir.Write(std::string(directory) + "/" + file, file);

    const CastLookup found = LookUpCastFiles(deck.settings, deck.files);
    EXPECT_EQ(found.hex, c.expected.hex);
    EXPECT_EQ(found.dat, c.expected.dat);
    EXPECT_EQ(found.reversedHex, c.expected.reversedHex);
    EXPECT_EQ(found.reversedDat, c.expected.reversedDat);
    EXPECT_EQ(found.variantHex, c.expected.variantHex);
    EXPECT_EQ(found.archiveHex, c.expected.archiveHex);
    EXPECT_EQ(found.settingsHex, c.expected.settingsHex);
  }
}

TEST(LookUpCastFiles, UsesTheCastNumberWithItsSuffix) {
  CastDeck deck;
  deck.settings.CastNumber = "005A";
  // Both the plain cast and the suffixed one exist, so the lookup must use the full number: "005A"
  // gives base "1711005A", found on disk as "1711005a.hex", and "1711005.hex" is passed over.
  PutCast(deck.dir, "d/1711SR", "1711005", DeckFixtures(), {".hex"});
  PutCast(deck.dir, "d/1711SR", "1711005a", DeckFixtures(), {".hex"});
  EXPECT_EQ(LookUpCastFiles(deck.settings, deck.files).hex, "1711005a.hex");
}

TEST(LookUpCastFiles, IgnoresADirectoryNamedLikeAFile) {
  CastDeck deck;
  // Only a regular file counts; a directory bearing the name leaves hex empty.
  deck.dir.MakeDir("d/1711SR/1711001.hex");
  EXPECT_EQ(LookUpCastFiles(deck.settings, deck.files).hex, "");
}

}  // namespace
}  // namespace tv
