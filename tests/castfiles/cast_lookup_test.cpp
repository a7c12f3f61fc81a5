#include "castfiles/cast_lookup.h"

#include <gtest/gtest.h>

#include "cast_deck.h"

namespace tv {
namespace {

using test::CastDeck;

TEST(BaseName, JoinsDesignationAndCastNumber) {
  Settings settings;
  settings.CruiseDesignation = "1711";
  settings.CastNumber = "001";
  EXPECT_EQ(BaseName(settings), "1711001");
  settings.CastNumber = "012B";
  EXPECT_EQ(BaseName(settings), "1711012B");
}

TEST(ReversedDesignation, SwapsYearAndMonth) {
  EXPECT_EQ(ReversedDesignation("1711"), "1117");
  EXPECT_EQ(ReversedDesignation("2003"), "0320");
  EXPECT_EQ(ReversedDesignation(""), "");
}

TEST(LookUpCastFiles, FindsNothingInAnEmptyDataDirectory) {
  CastDeck deck;
  deck.dir.Write("d/1711SR/readme.txt", "keep");
  CastLookup found = LookUpCastFiles(deck.settings, deck.files);
  for (const std::string* result : {&found.hex, &found.dat, &found.reversedHex, &found.reversedDat,
                                    &found.variantHex, &found.archiveHex, &found.settingsHex}) {
    EXPECT_EQ(*result, "");
  }
}

TEST(LookUpCastFiles, FillsEachOfTheSevenResults) {
  CastDeck deck;
  deck.PutCast("d/1711SR", "1711001", {".hex", ".dat"});
  deck.PutCast("d/1711SR", "1117001", {".hex", ".dat"});
  deck.PutCast("d/1711SR", "1711001b", {".hex"});
  deck.PutCast("d/1711SR/archive", "1711001", {".hex"});
  deck.PutCast("d/1711SR/settings", "1711001", {".hex"});
  deck.PutCast("d/1711SR", "1711002", {".hex"});  // another cast

  CastLookup found = LookUpCastFiles(deck.settings, deck.files);
  EXPECT_EQ(found.hex, "1711001.hex");
  EXPECT_EQ(found.dat, "1711001.dat");
  EXPECT_EQ(found.reversedHex, "1117001.hex");
  EXPECT_EQ(found.reversedDat, "1117001.dat");
  EXPECT_EQ(found.variantHex, "1711001b.hex");
  EXPECT_EQ(found.archiveHex, "1711001.hex");
  EXPECT_EQ(found.settingsHex, "1711001.hex");
}

TEST(LookUpCastFiles, FindsNamesWhateverTheirCase) {
  CastDeck deck;
  deck.settings.DataDir = "d:\\1711sr\\";
  deck.PutCast("d/1711SR", "1711001", {".HEX"});
  deck.PutCast("d/1711SR", "1117001", {".Dat"});
  deck.PutCast("d/1711SR", "1711001B", {".HEX"});
  deck.PutCast("d/1711SR/ARCHIVE", "1711001", {".Hex"});
  deck.PutCast("d/1711SR/Settings", "1711001", {".hex"});

  CastLookup found = LookUpCastFiles(deck.settings, deck.files);
  EXPECT_EQ(found.hex, "1711001.HEX");
  EXPECT_EQ(found.dat, "");
  EXPECT_EQ(found.reversedHex, "");
  EXPECT_EQ(found.reversedDat, "1117001.Dat");
  EXPECT_EQ(found.variantHex, "1711001B.HEX");
  EXPECT_EQ(found.archiveHex, "1711001.Hex");
  EXPECT_EQ(found.settingsHex, "1711001.hex");
}

TEST(LookUpCastFiles, UsesTheCastNumberWithItsSuffix) {
  CastDeck deck;
  deck.settings.CastNumber = "005A";
  deck.PutCast("d/1711SR", "1711005", {".hex"});
  deck.PutCast("d/1711SR", "1711005a", {".hex"});
  EXPECT_EQ(LookUpCastFiles(deck.settings, deck.files).hex, "1711005a.hex");
}

TEST(LookUpCastFiles, IgnoresADirectoryNamedLikeAFile) {
  CastDeck deck;
  deck.dir.MakeDir("d/1711SR/1711001.hex");
  EXPECT_EQ(LookUpCastFiles(deck.settings, deck.files).hex, "");
}

}  // namespace
}  // namespace tv
