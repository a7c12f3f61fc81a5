/*
 * Tests how a cast number is cut from a chosen file name, and how SelectCastFile asks whether to
 * pick the hex file for a cast whose data files are missing. On Yes it opens a file dialog in the
 * data folder and returns the number cut from the chosen name. On No, a cancelled dialog or an
 * unusable name it returns nothing and shows no further message.
 */
#include "castfiles/select_cast_file.h"

#include <gtest/gtest.h>

#include "cast_deck.h"

namespace tv {
namespace {

using test::CastDeck;

// A suffix letter keeps four characters before the extension, as 1711005A.hex gives 005A;
// otherwise three are kept, as 1711005.hex gives 005.
TEST(CastNumberFromFileName, CutsTheCastNumberFromTheChosenName) {
  struct Case {
    std::string fileName;
    std::optional<std::string> cast;
  };
  const Case cases[] = {
      {"D:\\1711SR\\1711005.hex", "005"},
      {"D:\\1711SR\\1711005A.hex", "005A"},
      {"D:\\1711SR\\1711012B.hex", "012B"},
      {"D:\\1711SR\\1711012c.hex", "012c"},
      {"D:\\1711SR\\1711012C.hex", "012C"},
      {"D:\\1711SR\\1711012p.hex", "012p"},
      {"D:\\1711SR\\1711012P.dat", "012P"},
      // "a" and "b" count in upper case only: the name is read as if it had no suffix.
      {"D:\\1711SR\\1711012a.hex", "12a"},
      {"D:\\1711SR\\1711012b.hex", "12b"},
      // The designation part is not examined.
      {"/data/ctd/cast005.hex", "005"},
      {"005.hex", "005"},
      {"05A.hex", std::nullopt},  // the suffix would start before the name
      {"5A1.hex", std::nullopt},
      {"05.hex", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    // The file name is printed with a failure so that the failing case can be told apart.
    EXPECT_EQ(CastNumberFromFileName(c.fileName), c.cast) << c.fileName;
  }
}

// The question names the settings' cast number both in its text and in its title. Unlike the
// rename question, it is not critical.
void ExpectTheQuestion(const CastDeck& deck, const std::string& cast) {
  ASSERT_GE(deck.dialogs.messages.size(), 1u);
  const MessageRequest& question = deck.dialogs.messages[0];
  EXPECT_EQ(question.text,
            "Missing " + cast + " data files! Do you want to select the hex file to use?");
  EXPECT_EQ(question.title, cast + " hex file not found!");
  EXPECT_EQ(question.buttons, Buttons::YesNo);
  EXPECT_FALSE(question.critical);
}

TEST(SelectCastFile, YesShowsTheFileDialogAndReturnsTheChosenCast) {
  CastDeck deck;
  deck.settings.CastNumber = "004";
  // The scripted answers come in order: Yes to the question, then this name from the file dialog.
  deck.dialogs.Then(Answer::Yes).ThenFile("D:\\1711SR\\1711005A.hex");

  EXPECT_EQ(SelectCastFile(deck.settings, deck.host), "005A");

  ExpectTheQuestion(deck, "004");
  ASSERT_EQ(deck.dialogs.fileDialogs.size(), 1u);
  const FileOpenRequest& dialog = deck.dialogs.fileDialogs[0];
  EXPECT_EQ(dialog.filter, "all Files (*.*)|*.*");
  // The dialog opens in the settings' data folder.
  EXPECT_EQ(dialog.initialDirectory, "D:\\1711SR\\");
  EXPECT_EQ(dialog.title, "Select CTD Data Files to Archive");
  EXPECT_EQ(deck.dialogs.messages.size(), 1u);
  EXPECT_TRUE(deck.dialogs.Problems().empty());
  EXPECT_EQ(deck.settings.CastNumber, "004");  // the caller takes the new number
}

TEST(SelectCastFile, NoShowsNoFileDialog) {
  CastDeck deck;
  deck.dialogs.Then(Answer::No);
  EXPECT_EQ(SelectCastFile(deck.settings, deck.host), std::nullopt);
  // With no cast number set, the question names 001.
  ExpectTheQuestion(deck, "001");
  EXPECT_TRUE(deck.dialogs.fileDialogs.empty());
  EXPECT_TRUE(deck.dialogs.Problems().empty());
}

TEST(SelectCastFile, GivesNothingForACancelledDialogOrAShortName) {
  // Each of these gives nothing: a cancelled dialog, an empty name, and 5.hex, which is too short
  // to hold a cast number.
  for (const std::optional<std::string>& chosen :
       {std::optional<std::string>{}, std::optional<std::string>{""},
        std::optional<std::string>{"5.hex"}}) {
    CastDeck deck;
    deck.dialogs.Then(Answer::Yes).ThenFile(chosen);
    EXPECT_EQ(SelectCastFile(deck.settings, deck.host), std::nullopt);
    EXPECT_EQ(deck.dialogs.fileDialogs.size(), 1u);
    EXPECT_EQ(deck.dialogs.messages.size(), 1u);  // the caller reports it
    EXPECT_TRUE(deck.dialogs.Problems().empty());
  }
}

}  // namespace
}  // namespace tv
