#include "castfiles/cruise_copy.h"

#include <gtest/gtest.h>

#include "cast_deck.h"
#include "platform/fault_plan.h"

namespace tv {
namespace {

using test::CastDeck;

const std::string kPrintFile = "D:\\1711SR\\1711001.prn";
const std::string kMrk = "q/CODES/2017/1711/MRK/";

std::string Fixture(const std::string& name) {
  return CastDeck::FixtureBytes(name);
}

// The header, bottle-fire and navigation files of the fixture cast end their lines with CR LF,
// so the print file holds their bytes one after another.
std::string FullPrintFile() {
  return Fixture("1711001.hdr") + Fixture("1711001.bl") + Fixture("1711001.nav");
}

// True when both the copies and the print file were made.
bool Copy(CastDeck& deck) {
  const CruiseCopy copy =
      CopyCastToCruiseDir(deck.settings, deck.host, deck.settings.LocalZipPath, "1711", "001");
  return copy.copies.ok && copy.printFile.ok;
}

TEST(CopyCastToCruiseDir, CopiesTheCastAndWritesThePrintFile) {
  CastDeck deck;
  deck.PutCast("d/1711SR", "1711001", {".hex", ".hdr", ".bl", ".nav", ".mrk", ".xmlcon"});
  deck.dir.Write("d/1711SR/1711001.dat", "raw");
  deck.dir.Write("d/1711SR/1711001.con", "config");
  deck.dir.Write("d/1711SR/1711001.btl", "bottles");
  deck.dir.Write(kMrk + "readme.txt", "keeps the directory\r\n");

  const CruiseCopy copy =
      CopyCastToCruiseDir(deck.settings, deck.host, deck.settings.LocalZipPath, "1711", "001");

  EXPECT_TRUE(copy.copies.ok && copy.printFile.ok);
  EXPECT_EQ(copy.copies.detail, "9 files copied");
  EXPECT_TRUE(deck.dialogs.messages.empty());
  for (const char* extension : {".hex", ".hdr", ".bl", ".nav", ".mrk", ".xmlcon"}) {
    EXPECT_EQ(deck.dir.Read(kMrk + "1711001" + extension),
              Fixture(std::string("1711001") + extension))
        << extension;
  }
  // No file of the cast is left out of the cruise directory: the raw .dat, the .con and the
  // bottle summary are copied too.
  EXPECT_EQ(deck.dir.Read(kMrk + "1711001.dat"), "raw");
  EXPECT_EQ(deck.dir.Read(kMrk + "1711001.con"), "config");
  EXPECT_EQ(deck.dir.Read(kMrk + "1711001.btl"), "bottles");
  EXPECT_FALSE(deck.dir.Exists(kMrk + "1711001.prn"));
  EXPECT_EQ(deck.dir.Read("d/1711SR/1711001.prn"), FullPrintFile());
}

TEST(CopyCastToCruiseDir, AnExistingPrintFileIsRewrittenOnYes) {
  CastDeck deck;
  deck.PutCast("d/1711SR", "1711001", {".hex", ".hdr", ".bl", ".nav"});
  deck.dir.Write("d/1711SR/1711001.prn", std::string(50000, 'x'));
  deck.dir.Write(kMrk + "1711001.hex", "an older copy");
  deck.dialogs.Then(Answer::Yes);

  EXPECT_TRUE(Copy(deck));

  ASSERT_EQ(deck.dialogs.messages.size(), 1u);
  const MessageRequest& question = deck.dialogs.messages[0];
  EXPECT_EQ(question.text, kPrintFile + " exists! Overwrite? Y/N");
  EXPECT_EQ(question.title, "Overwrite .prn file? Yes or No");
  EXPECT_EQ(question.buttons, Buttons::YesNo);
  EXPECT_FALSE(question.critical);
  EXPECT_TRUE(deck.dialogs.Problems().empty());
  EXPECT_EQ(deck.dir.Read(kMrk + "1711001.hex"), Fixture("1711001.hex"));
  EXPECT_EQ(deck.dir.Read("d/1711SR/1711001.prn"), FullPrintFile());
}

TEST(CopyCastToCruiseDir, AnExistingPrintFileIsKeptOnNoAndNothingIsCopied) {
  CastDeck deck;
  deck.PutCast("d/1711SR", "1711001", {".hex", ".hdr", ".bl", ".nav"});
  deck.dir.Write("d/1711SR/1711001.PRN", "printed before");
  deck.dir.Write(kMrk + "readme.txt", "keeps the directory\r\n");
  deck.dialogs.Then(Answer::No);

  EXPECT_FALSE(Copy(deck));

  EXPECT_EQ(deck.dialogs.Texts(), (std::vector<std::string>{kPrintFile + " exists! Overwrite? Y/N",
                                                            "Cant write to " + kPrintFile}));
  EXPECT_EQ(deck.dialogs.messages[1].buttons, Buttons::Ok);
  EXPECT_TRUE(deck.dialogs.Problems().empty());
  EXPECT_EQ(deck.dir.Read("d/1711SR/1711001.PRN"), "printed before");
  EXPECT_FALSE(deck.dir.Exists(kMrk + "1711001.hex"));
}

TEST(CopyCastToCruiseDir, MissingFilesAreSkippedAndAMissingBottleFileReported) {
  CastDeck deck;
  deck.PutCast("d/1711SR", "1711001", {".hex", ".hdr"});
  deck.dir.Write(kMrk + "readme.txt", "keeps the directory\r\n");

  EXPECT_FALSE(Copy(deck));

  EXPECT_EQ(deck.dialogs.Texts(), std::vector<std::string>{"Cant Find D:\\1711SR\\1711001.bl"});
  EXPECT_EQ(deck.dir.Read(kMrk + "1711001.hex"), Fixture("1711001.hex"));
  EXPECT_EQ(deck.dir.Read(kMrk + "1711001.hdr"), Fixture("1711001.hdr"));
  EXPECT_FALSE(deck.dir.Exists(kMrk + "1711001.bl"));
  // Whole or not there: the header lines alone are not the print file.
  EXPECT_FALSE(deck.dir.Exists("d/1711SR/1711001.prn"));
  EXPECT_FALSE(deck.dir.Exists("d/1711SR/~1711001.prn.tvpart"));
}

TEST(CopyCastToCruiseDir, AMissingHeaderLeavesNoPrintFile) {
  CastDeck deck;
  deck.PutCast("d/1711SR", "1711001", {".hex", ".bl", ".nav"});
  deck.dir.Write(kMrk + "readme.txt", "keeps the directory\r\n");

  EXPECT_FALSE(Copy(deck));

  EXPECT_EQ(deck.dialogs.Texts(), std::vector<std::string>{"Cant Find D:\\1711SR\\1711001.hdr"});
  EXPECT_TRUE(deck.dir.Exists(kMrk + "1711001.bl"));
  EXPECT_FALSE(deck.dir.Exists("d/1711SR/1711001.prn"));
}

TEST(CopyCastToCruiseDir, ACastWithoutNavigationGetsAShorterPrintFile) {
  CastDeck deck;
  deck.PutCast("d/1711SR", "1711001", {".hex", ".hdr", ".bl"});
  deck.dir.Write(kMrk + "readme.txt", "keeps the directory\r\n");

  EXPECT_TRUE(Copy(deck));

  EXPECT_TRUE(deck.dialogs.messages.empty());
  EXPECT_EQ(deck.dir.Read("d/1711SR/1711001.prn"), Fixture("1711001.hdr") + Fixture("1711001.bl"));
}

TEST(CopyCastToCruiseDir, PrintFileLinesEndInCrLfWhateverTheSourceUsed) {
  CastDeck deck;
  deck.dir.Write("d/1711SR/1711001.hdr", "* header\n** Ship: Sally Ride\n");
  deck.dir.Write("d/1711SR/1711001.bl", "bottles\r1, 1, Oct 20 2017");
  deck.dir.Write("d/1711SR/1711001.nav", "\xB0 nav \xE9\r\n");
  deck.dir.Write(kMrk + "readme.txt", "keeps the directory\r\n");

  EXPECT_TRUE(Copy(deck));

  EXPECT_EQ(deck.dir.Read("d/1711SR/1711001.prn"),
            test::CrLf({"* header", "** Ship: Sally Ride", "bottles", "1, 1, Oct 20 2017",
                        "\xB0 nav \xE9"}));
}

TEST(CopyCastToCruiseDir, FindsFilesAndDirectoriesWhateverTheirCase) {
  CastDeck deck;
  deck.settings.DataDir = "d:\\1711sr\\";
  deck.settings.CruiseDataPath = "q:\\codes\\2017\\1711\\";
  deck.PutCast("d/1711SR", "1711001", {".HEX", ".HDR", ".BL", ".NAV"});
  deck.dir.Write("q/Codes/2017/1711/Mrk/readme.txt", "keeps the directory\r\n");

  EXPECT_TRUE(Copy(deck));

  EXPECT_TRUE(deck.dialogs.messages.empty());
  EXPECT_EQ(deck.dir.Read("q/Codes/2017/1711/Mrk/1711001.hex"), Fixture("1711001.hex"));
  EXPECT_EQ(deck.dir.Read("d/1711SR/1711001.prn"), FullPrintFile());
}

TEST(CopyCastToCruiseDir, AMissingCruiseDataPathIsReportedAndNothingIsCopiedThere) {
  // The network drive is not connected: only its empty mount point is there.
  CastDeck deck;
  deck.PutCast("d/1711SR", "1711001", {".hex", ".hdr", ".bl", ".nav"});

  EXPECT_FALSE(Copy(deck));

  EXPECT_EQ(deck.dialogs.Texts(),
            std::vector<std::string>{"Cant Find Q:\\CODES\\2017\\1711\\, cast files not copied to "
                                     "Q:\\CODES\\2017\\1711\\MRK\\"});
  EXPECT_FALSE(deck.dir.Exists("q/CODES"));
  EXPECT_EQ(deck.dir.Read("d/1711SR/1711001.prn"), FullPrintFile());
}

TEST(CopyCastToCruiseDir, AMissingMrkDirectoryIsReportedOnceAndThePrintFileStillWritten) {
  CastDeck deck;
  deck.PutCast("d/1711SR", "1711001", {".hex", ".hdr", ".bl", ".nav", ".mrk"});
  deck.dir.Write("q/CODES/2017/1711/readme.txt", "there");

  const CruiseCopy copy =
      CopyCastToCruiseDir(deck.settings, deck.host, deck.settings.LocalZipPath, "1711", "001");

  const std::string message = "Cant Find Q:\\CODES\\2017\\1711\\MRK\\, cast files not copied to it";
  EXPECT_EQ(deck.dialogs.Texts(), std::vector<std::string>{message});
  EXPECT_FALSE(copy.copies.ok);
  EXPECT_EQ(copy.copies.detail, message);
  EXPECT_FALSE(deck.dir.Exists(kMrk));
  EXPECT_TRUE(copy.printFile.ok);
  EXPECT_EQ(deck.dir.Read("d/1711SR/1711001.prn"), FullPrintFile());
}

// A deck whose file system fails the operation with the given number (0: none).
struct FaultyDeck {
  explicit FaultyDeck(int failing) {
    plan.FailOperation(failing);
    deck.PutCast("d/1711SR", "1711001", {".hex", ".hdr", ".bl", ".nav", ".mrk"});
    deck.dir.Write(kMrk + "readme.txt", "keeps the directory\r\n");
  }
  bool Copy() {
    const CruiseCopy copy = CopyCastToCruiseDir(deck.settings, host, "", "1711", "001");
    return copy.copies.ok && copy.printFile.ok;
  }

  CastDeck deck;
  FaultPlan plan;
  FileSystem files{deck.dir.Drives(), &plan};
  Host host{files, deck.launcher, deck.clock, deck.dialogs};
};

// The number of the first operation of a good run that matches, so that a test can fail it.
int OperationNumber(const std::string& operation) {
  FaultyDeck good(0);
  EXPECT_TRUE(good.Copy());
  const auto& operations = good.plan.Operations();
  for (size_t i = 0; i < operations.size(); ++i) {
    if (operations[i] == operation) return static_cast<int>(i) + 1;
  }
  ADD_FAILURE() << "no operation " << operation;
  return -1;
}

TEST(CopyCastToCruiseDir, EveryFailureIsReportedAndNeverTakenForDone) {
  struct Case {
    std::string operation;
    std::string message;
    bool printFileWritten;
  };
  const Case cases[] = {
      // Disk full on the network drive: the other copies and the print file are still made.
      {"copy D:\\1711SR\\1711001.hdr -> Q:\\CODES\\2017\\1711\\MRK\\1711001.hdr",
       "Cant copy D:\\1711SR\\1711001.hdr to Q:\\CODES\\2017\\1711\\MRK\\1711001.hdr", true},
      {"query Q:\\CODES\\2017\\1711\\",
       "Cant Find Q:\\CODES\\2017\\1711\\, cast files not copied to "
       "Q:\\CODES\\2017\\1711\\MRK\\",
       true},
      // Disk full on the local disk: no print file rather than half of one.
      {"write D:\\1711SR\\~1711001.prn.tvpart", "Cant write to D:\\1711SR\\1711001.prn", false},
      {"close D:\\1711SR\\~1711001.prn.tvpart", "Cant write to D:\\1711SR\\1711001.prn", false},
      {"rename D:\\1711SR\\~1711001.prn.tvpart -> D:\\1711SR\\1711001.prn",
       "Cant write to D:\\1711SR\\1711001.prn", false},
      {"read D:\\1711SR\\1711001.bl", "Cant read D:\\1711SR\\1711001.bl", false},
  };
  for (const auto& c : cases) {
    FaultyDeck faulty(OperationNumber(c.operation));
    EXPECT_FALSE(faulty.Copy()) << c.operation;
    EXPECT_EQ(faulty.plan.Failed(), c.operation);
    EXPECT_EQ(faulty.deck.dialogs.Texts(), std::vector<std::string>{c.message}) << c.operation;
    EXPECT_EQ(faulty.deck.dir.Exists("d/1711SR/1711001.prn"), c.printFileWritten) << c.operation;
    EXPECT_FALSE(faulty.deck.dir.Exists("d/1711SR/~1711001.prn.tvpart")) << c.operation;
    if (c.printFileWritten) {
      EXPECT_EQ(faulty.deck.dir.Read("d/1711SR/1711001.prn"), FullPrintFile()) << c.operation;
    }
  }
}

TEST(CopyCastToCruiseDir, AFailedCopyIsNamedAndTheOthersAreStillMade) {
  FaultyDeck faulty(
      OperationNumber("copy D:\\1711SR\\1711001.hdr -> Q:\\CODES\\2017\\1711\\MRK\\1711001.hdr"));
  const CruiseCopy copy = CopyCastToCruiseDir(faulty.deck.settings, faulty.host, "", "1711", "001");
  EXPECT_FALSE(copy.copies.ok);
  EXPECT_NE(copy.copies.detail.find("1711001.hdr"), std::string::npos) << copy.copies.detail;
  EXPECT_TRUE(copy.printFile.ok);
  for (const char* kept : {"1711001.mrk", "1711001.bl", "1711001.nav", "1711001.hex"})
    EXPECT_TRUE(faulty.deck.dir.Exists(kMrk + kept)) << kept;
  EXPECT_FALSE(faulty.deck.dir.Exists(kMrk + "1711001.hdr"));
}

// The message box says what the description says; the notice's line adds the host's reason.
TEST(CopyCastToCruiseDir, APrintFileThatCannotBeCreatedIsReported) {
  CastDeck deck;
  deck.PutCast("d/1711SR", "1711001", {".hex", ".hdr", ".bl"});
  deck.dir.MakeDir("d/1711SR/1711001.prn");  // in the way of the print file
  deck.dir.Write(kMrk + "readme.txt", "keeps the directory\r\n");

  const CruiseCopy copy = CopyCastToCruiseDir(deck.settings, deck.host, "", "1711", "001");

  EXPECT_FALSE(copy.printFile.ok);
  EXPECT_EQ(deck.dialogs.Texts(), std::vector<std::string>{"Cant write to " + kPrintFile});
  const std::string& detail = copy.printFile.detail;
  EXPECT_EQ(detail.rfind("Cant write to " + kPrintFile + " (", 0), 0u) << detail;
  EXPECT_EQ(detail.back(), ')') << detail;
  EXPECT_GT(detail.size(), ("Cant write to " + kPrintFile).size() + 3) << detail;
  EXPECT_TRUE(deck.dir.Exists(kMrk + "1711001.hex"));
}

// A copy the host refuses: the operator's message stays as it is, and the notice's line says
// the host's own reason beside it.
TEST(CopyCastToCruiseDir, AFailedCopyCarriesTheHostsReasonToTheNotice) {
  CastDeck deck;
  deck.PutCast("d/1711SR", "1711001", {".hex", ".hdr", ".bl"});
  deck.dir.Write(kMrk + "readme.txt", "keeps the directory\r\n");
  deck.dir.MakeDir(kMrk + "~1711001.hex.tvpart");  // where the copy would be written

  const CruiseCopy copy = CopyCastToCruiseDir(deck.settings, deck.host, "", "1711", "001");

  const std::string message =
      "Cant copy D:\\1711SR\\1711001.hex to Q:\\CODES\\2017\\1711\\MRK\\1711001.hex";
  EXPECT_EQ(deck.dialogs.Texts(), std::vector<std::string>{message});
  EXPECT_FALSE(copy.copies.ok);
  EXPECT_EQ(copy.copies.detail.rfind(message + " (", 0), 0u) << copy.copies.detail;
  EXPECT_EQ(copy.copies.detail.back(), ')') << copy.copies.detail;
  EXPECT_GT(copy.copies.detail.size(), message.size() + 3) << copy.copies.detail;
  EXPECT_FALSE(deck.dir.Exists(kMrk + "1711001.hex"));
  EXPECT_TRUE(copy.printFile.ok);
}

}  // namespace
}  // namespace tv
