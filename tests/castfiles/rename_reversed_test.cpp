/*
 * Tests RenameReversedFiles on a cast whose files carry the designation 1117 while their folder is
 * 1711SR. A scripted answer stands in for the operator at the critical Yes/No question. On Yes
 * each file takes the proper name and the call returns true; on No every file keeps its name and
 * it returns false. A file whose proper name is already taken is left as it is, and a second
 * message names every skipped file.
 */
#include "castfiles/rename_reversed.h"

#include <gtest/gtest.h>

#include "cast_deck.h"

namespace tv {
namespace {

using test::CastDeck;
using test::DeckFixtures;
using test::PutCast;

// The reversed designation 1117 is the one the question names.
const std::string kQuestion =
    "1117 is the wrong cruise designation, files are misnamed! Rename? Y/N";

// The first message must be the rename question. `messages` is 2 only when the skipped files are
// reported after it. No dialog problem may be recorded.
void ExpectTheQuestion(const CastDeck& deck, std::size_t messages = 1) {
  ASSERT_EQ(deck.dialogs.messages.size(), messages);
  const MessageRequest& question = deck.dialogs.messages[0];
  EXPECT_EQ(question.text, kQuestion);
  EXPECT_EQ(question.title, "Cruise designation is backwards!");
  EXPECT_EQ(question.buttons, Buttons::YesNo);
  EXPECT_TRUE(question.critical);
  EXPECT_TRUE(deck.dialogs.Problems().empty());
}

// The raw data too: left under its reversed name it would be in no archive.
TEST(RenameReversedFiles, YesGivesEveryFileItsProperName) {
  CastDeck deck;
  // The .dat and .con written here are not of the fixture set, so the loop also proves that they
  // are renamed.
  PutCast(deck.dir, "d/1711SR", "1117001", DeckFixtures());
  deck.dir.Write("d/1711SR/1117001.dat", "raw");
  deck.dir.Write("d/1711SR/1117001.con", "config");
  deck.dialogs.Then(Answer::Yes);

  EXPECT_TRUE(RenameReversedFiles(deck.settings, deck.host));

  ExpectTheQuestion(deck);
  for (const char* extension : {".hex", ".dat", ".nav", ".bl", ".con", ".xmlcon", ".mrk", ".hdr"}) {
    EXPECT_TRUE(deck.dir.Exists(std::string("d/1711SR/1711001") + extension)) << extension;
    EXPECT_FALSE(deck.dir.Exists(std::string("d/1711SR/1117001") + extension)) << extension;
  }
  // Renaming keeps the contents: the new names hold the fixture bytes unchanged.
  EXPECT_EQ(deck.dir.Read("d/1711SR/1711001.hex"), CastDeck::FixtureBytes("1711001.hex"));
  EXPECT_EQ(deck.dir.Read("d/1711SR/1711001.hdr"), CastDeck::FixtureBytes("1711001.hdr"));
}

TEST(RenameReversedFiles, NoLeavesEveryName) {
  CastDeck deck;
  PutCast(deck.dir, "d/1711SR", "1117001", DeckFixtures(), {".hex", ".hdr", ".bl"});
  deck.dialogs.Then(Answer::No);

  // On No the call returns false and no file takes the proper name.
  EXPECT_FALSE(RenameReversedFiles(deck.settings, deck.host));

  ExpectTheQuestion(deck);
  EXPECT_TRUE(deck.dir.Exists("d/1711SR/1117001.hdr"));
  EXPECT_TRUE(deck.dir.Exists("d/1711SR/1117001.bl"));
  EXPECT_FALSE(deck.dir.Exists("d/1711SR/1711001.hdr"));
}

TEST(RenameReversedFiles, NeverReplacesAFileOfTheProperName) {
  CastDeck deck;
  PutCast(deck.dir, "d/1711SR", "1117001", DeckFixtures(), {".hex", ".hdr", ".bl", ".nav"});
  // The upper-case .BL still counts as taking the name 1711001.bl, so 1117001.bl is skipped on
  // every host.
  deck.dir.Write("d/1711SR/1711001.BL", "the other cast's bottles");
  deck.dir.Write("d/1711SR/1711001.hdr", "the other cast's header");
  deck.dialogs.Then(Answer::Yes);

  EXPECT_TRUE(RenameReversedFiles(deck.settings, deck.host));

  ExpectTheQuestion(deck, 2);
  // The skipped files are given in Windows form, lower-case extensions, .bl before .hdr. The call
  // still returns true.
  EXPECT_EQ(deck.dialogs.messages[1].text,
            "Not renamed (the proper name is taken or the rename failed): D:\\1711SR\\1117001.bl, "
            "D:\\1711SR\\1117001.hdr");
  EXPECT_EQ(deck.dir.Read("d/1711SR/1711001.BL"), "the other cast's bottles");
  EXPECT_EQ(deck.dir.Read("d/1711SR/1711001.hdr"), "the other cast's header");
#ifndef _WIN32  // where the file system ignores case, this name finds 1711001.BL itself
  // On a case-sensitive file system no second file, differing from 1711001.BL by case alone, may
  // appear.
  EXPECT_FALSE(deck.dir.Exists("d/1711SR/1711001.bl"));
#endif
  // The skipped files keep their reversed names; the others are renamed.
  EXPECT_TRUE(deck.dir.Exists("d/1711SR/1117001.bl"));
  EXPECT_TRUE(deck.dir.Exists("d/1711SR/1117001.hdr"));
  EXPECT_TRUE(deck.dir.Exists("d/1711SR/1711001.nav"));
}

TEST(RenameReversedFiles, RenamesFilesWhateverTheCaseOfTheirNames) {
  CastDeck deck;
  // The data folder is given in lower case while the folder on disk is 1711SR, and the extensions
  // are upper or mixed case.
  deck.settings.DataDir = "D:\\1711sr\\";
  PutCast(deck.dir, "d/1711SR", "1117001", DeckFixtures(), {".HEX", ".HDR", ".Nav"});
  deck.dialogs.Then(Answer::Yes);

  EXPECT_TRUE(RenameReversedFiles(deck.settings, deck.host));

  // The renamed files are looked for under lower-case extensions.
  EXPECT_TRUE(deck.dir.Exists("d/1711SR/1711001.hdr"));
  EXPECT_TRUE(deck.dir.Exists("d/1711SR/1711001.nav"));
  EXPECT_TRUE(deck.dir.Exists("d/1711SR/1711001.hex"));
  EXPECT_FALSE(deck.dir.Exists("d/1711SR/1117001.HEX"));
  EXPECT_FALSE(deck.dir.Exists("d/1711SR/1117001.HDR"));
}

}  // namespace
}  // namespace tv
