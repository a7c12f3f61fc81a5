#include "castfiles/cruise_copy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "cast_deck.h"
#include "platform/fault_plan.h"

namespace tv {
namespace {

using test::CastDeck;
using test::DeckFixtures;
using test::PutCast;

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

// Names of the files in a folder below the deck's temp directory, sorted.
std::vector<std::string> FilesIn(const CastDeck& deck, const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(deck.dir / folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// True when both the copies and the print file were made.
bool Copy(CastDeck& deck) {
  const CruiseCopy copy = CopyCastToCruiseDir(deck.settings, deck.host, "1711", "001");
  return copy.copies.ok && copy.printFile.ok;
}

// A deck whose file system fails the operation with the given number (0: none).
struct FaultyDeck {
  explicit FaultyDeck(int failing) {
    plan.FailOperation(failing);
    PutCast(deck.dir, "d/1711SR", "1711001", DeckFixtures(),
            {".hex", ".hdr", ".bl", ".nav", ".mrk"});
    deck.dir.Write(kMrk + "readme.txt", "keeps the directory\r\n");
  }
  bool Copy() {
    const CruiseCopy copy = CopyCastToCruiseDir(deck.settings, host, "1711", "001");
    return copy.copies.ok && copy.printFile.ok;
  }

  CastDeck deck;
  FaultPlan plan;
  FileSystem files{deck.dir.Drives(), &plan};
  Host host{files, deck.launcher, deck.clock, deck.dialogs};
};

TEST(CopyCastToCruiseDir, CopiesTheCastAndWritesThePrintFile) {
  CastDeck deck;
  PutCast(deck.dir, "d/1711SR", "1711001", DeckFixtures());
  deck.dir.Write("d/1711SR/1711001.dat", "raw");
  deck.dir.Write("d/1711SR/1711001.con", "config");
  deck.dir.Write("d/1711SR/1711001.btl", "bottles");
  deck.dir.Write(kMrk + "readme.txt", "keeps the directory\r\n");

  const CruiseCopy copy = CopyCastToCruiseDir(deck.settings, deck.host, "1711", "001");

  EXPECT_TRUE(copy.copies.ok && copy.printFile.ok);
  EXPECT_FALSE(copy.copies.warning || copy.printFile.warning);
  EXPECT_EQ(copy.copies.detail, "6 files copied");
  EXPECT_TRUE(deck.dialogs.messages.empty());
  for (const char* extension : {".hex", ".hdr", ".bl", ".nav", ".mrk", ".xmlcon"}) {
    EXPECT_EQ(deck.dir.Read(kMrk + "1711001" + extension),
              Fixture(std::string("1711001") + extension))
        << extension;
  }
  // Raw ".dat" files and ".con" configuration files are not copied; nor is the
  // bottle summary, which the list does not name. All three are in the cast's archives.
  EXPECT_FALSE(deck.dir.Exists(kMrk + "1711001.dat"));
  EXPECT_FALSE(deck.dir.Exists(kMrk + "1711001.con"));
  EXPECT_FALSE(deck.dir.Exists(kMrk + "1711001.btl"));
  EXPECT_FALSE(deck.dir.Exists(kMrk + "1711001.prn"));
  EXPECT_EQ(deck.dir.Read("d/1711SR/1711001.prn"), FullPrintFile());
}

// The MRK\ copies of casts of every kind: exactly the designed files, in the designed order
// (.mrk .bl .hdr .nav .xmlcon .hex), whatever else the cast has; a file of the list that the
// cast lacks is named as a warning.
TEST(CopyCastToCruiseDir, CopiesExactlyTheDescribedFilesInTheDescribedOrder) {
  struct Case {
    const char* cast;
    std::vector<std::string> extensions;
    std::vector<std::string> copied;  // in order
    std::string detail;
  } cases[] = {
      {"every file, .dat, .con and .btl too",
       {".hex", ".dat", ".con", ".btl", ".hdr", ".bl", ".nav", ".mrk", ".xmlcon"},
       {".mrk", ".bl", ".hdr", ".nav", ".xmlcon", ".hex"},
       "6 files copied"},
      {"a .dat and .con cast with a .btl",
       {".dat", ".con", ".btl", ".hdr", ".bl", ".nav"},
       {".bl", ".hdr", ".nav"},
       "3 files copied; the cast has no .mrk, .xmlcon, .hex"},
      {"a .hex cast without marker file",
       {".hex", ".hdr", ".bl", ".nav", ".xmlcon", ".btl"},
       {".bl", ".hdr", ".nav", ".xmlcon", ".hex"},
       "5 files copied; the cast has no .mrk"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cast);
    FaultyDeck deck(0);
    std::filesystem::remove_all(deck.deck.dir / "d/1711SR");
    for (const auto& extension : c.extensions)
      deck.deck.dir.Write("d/1711SR/1711001" + extension, extension + " of the cast\r\n");

    const CruiseCopy copy = CopyCastToCruiseDir(deck.deck.settings, deck.host, "1711", "001");

    std::vector<std::string> copied;
    const std::string copyOf = "copy D:\\1711SR\\1711001";
    for (const auto& operation : deck.plan.Operations())
      if (operation.rfind(copyOf, 0) == 0)
        copied.push_back(operation.substr(copyOf.size(), operation.find(" -> ") - copyOf.size()));
    EXPECT_EQ(copied, c.copied);
    std::vector<std::string> files{"readme.txt"};
    for (const auto& extension : c.copied) files.push_back("1711001" + extension);
    std::sort(files.begin(), files.end());
    EXPECT_EQ(FilesIn(deck.deck, "q/CODES/2017/1711/MRK"), files);
    EXPECT_TRUE(copy.copies.ok);
    EXPECT_EQ(copy.copies.warning, c.detail.find("has no") != std::string::npos);
    EXPECT_EQ(copy.copies.detail, c.detail);
    // A missing file is skipped without a message.
    for (const auto& text : deck.deck.dialogs.Texts())
      EXPECT_EQ(text.find(kMrk), std::string::npos) << text;
  }
}

TEST(CopyCastToCruiseDir, AnExistingPrintFileIsRewrittenOnYes) {
  CastDeck deck;
  PutCast(deck.dir, "d/1711SR", "1711001", DeckFixtures(), {".hex", ".hdr", ".bl", ".nav"});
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

// "exists! Overwrite?" answered No: the designed message, the old print file kept and
// nothing copied. Not a failure: the operator's word, and the archives hold every file.
TEST(CopyCastToCruiseDir, AnExistingPrintFileIsKeptOnNoAndNothingIsCopied) {
  CastDeck deck;
  PutCast(deck.dir, "d/1711SR", "1711001", DeckFixtures(), {".hex", ".hdr", ".bl", ".nav"});
  deck.dir.Write("d/1711SR/1711001.PRN", "printed before");
  deck.dir.Write(kMrk + "readme.txt", "keeps the directory\r\n");
  deck.dialogs.Then(Answer::No);

  const CruiseCopy copy = CopyCastToCruiseDir(deck.settings, deck.host, "1711", "001");

  EXPECT_EQ(deck.dialogs.Texts(), (std::vector<std::string>{kPrintFile + " exists! Overwrite? Y/N",
                                                            "Cant write to " + kPrintFile}));
  EXPECT_EQ(deck.dialogs.messages[1].buttons, Buttons::Ok);
  EXPECT_TRUE(deck.dialogs.Problems().empty());
  EXPECT_EQ(deck.dir.Read("d/1711SR/1711001.PRN"), "printed before");
  EXPECT_FALSE(deck.dir.Exists(kMrk + "1711001.hex"));
  EXPECT_TRUE(copy.printFile.ok && copy.printFile.warning);
  EXPECT_TRUE(copy.copies.ok && copy.copies.warning);
}

// The print file of a cast that lacks an input: written with what the inputs give, beside its
// name and moved into place; the designed message for a
// missing .hdr or .bl ("Cant Find " + its path), none for a missing .nav. A warning, not a
// failure: the cast simply has no such file.
TEST(CopyCastToCruiseDir, ThePrintFileOfACastThatLacksAnInput) {
  struct Case {
    const char* cast;
    std::initializer_list<std::string> extensions;
    std::string print;                  // the print file written
    std::vector<std::string> messages;  // shown to the operator
    std::string detail;                 // the print file's result
  } cases[] = {
      {"every input",
       {".hex", ".hdr", ".bl", ".nav"},
       FullPrintFile(),
       {},
       "written (.hdr, .bl and .nav)"},
      {"no .bl",
       {".hex", ".hdr", ".nav"},
       Fixture("1711001.hdr"),
       {"Cant Find D:\\1711SR\\1711001.bl"},
       "Cant Find D:\\1711SR\\1711001.bl; written with the .hdr lines only"},
      {"no .nav",
       {".hex", ".hdr", ".bl"},
       Fixture("1711001.hdr") + Fixture("1711001.bl"),
       {},
       "Cant Find D:\\1711SR\\1711001.nav; written with the .hdr and .bl lines only"},
      {"no .bl and no .nav",
       {".hex", ".hdr"},
       Fixture("1711001.hdr"),
       {"Cant Find D:\\1711SR\\1711001.bl"},
       "Cant Find D:\\1711SR\\1711001.bl; written with the .hdr lines only"},
      {"no .hdr",
       {".hex", ".bl", ".nav"},
       "",
       {"Cant Find D:\\1711SR\\1711001.hdr"},
       "Cant Find D:\\1711SR\\1711001.hdr; written with no lines"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cast);
    FaultyDeck deck(0);
    std::filesystem::remove_all(deck.deck.dir / "d/1711SR");
    PutCast(deck.deck.dir, "d/1711SR", "1711001", DeckFixtures(), c.extensions);
    deck.deck.dir.Write("d/1711SR/1711001.prn", "an earlier print file\r\n");
    deck.deck.dialogs.Then(Answer::Yes);

    const CruiseCopy copy = CopyCastToCruiseDir(deck.deck.settings, deck.host, "1711", "001");

    std::vector<std::string> messages{kPrintFile + " exists! Overwrite? Y/N"};
    messages.insert(messages.end(), c.messages.begin(), c.messages.end());
    EXPECT_EQ(deck.deck.dialogs.Texts(), messages);
    EXPECT_EQ(deck.deck.dir.Read("d/1711SR/1711001.prn"), c.print);
    EXPECT_FALSE(deck.deck.dir.Exists("d/1711SR/~1711001.prn.tvpart"));
    // Written beside its name, then moved into place.
    const auto& operations = deck.plan.Operations();
    EXPECT_NE(std::find(operations.begin(), operations.end(),
                        "rename D:\\1711SR\\~1711001.prn.tvpart -> D:\\1711SR\\1711001.prn"),
              operations.end());
    EXPECT_TRUE(copy.printFile.ok);
    EXPECT_EQ(copy.printFile.warning, c.detail.rfind("Cant Find", 0) == 0);
    EXPECT_EQ(copy.printFile.detail, c.detail);
  }
}

// What the cruise copy returns for each case the cast or the operator can bring: written, kept
// as it was at the operator's word, an input the cast lacks (a warning, never a failure), and a
// write that failed (the only failure).
TEST(CopyCastToCruiseDir, TheResultOfEachCase) {
  struct Expect {
    bool ok, warning;
    std::string detail;
  };
  struct Case {
    const char* name;
    std::initializer_list<std::string> extensions;
    const char* earlierPrint;  // nullptr: none
    std::vector<Answer> answers;
    const char* failing;  // the operation to fail, or nullptr
    Expect copies, printFile;
  } cases[] = {
      {"a whole cast",
       {".hex", ".hdr", ".bl", ".nav", ".mrk", ".xmlcon"},
       nullptr,
       {},
       nullptr,
       {true, false, "6 files copied"},
       {true, false, "written (.hdr, .bl and .nav)"}},
      {"print file there, Yes",
       {".hex", ".hdr", ".bl", ".nav", ".mrk", ".xmlcon"},
       "earlier",
       {Answer::Yes},
       nullptr,
       {true, false, "6 files copied"},
       {true, false, "written (.hdr, .bl and .nav)"}},
      {"print file there, No",
       {".hex", ".hdr", ".bl", ".nav", ".mrk", ".xmlcon"},
       "earlier",
       {Answer::No},
       nullptr,
       {true, true,
        "not made: the earlier print file was kept at the operator's word (the archives hold "
        "every file)"},
       {true, true, "kept as it was, at the operator's word (No to \"Overwrite?\")"}},
      {"no .bl",
       {".hex", ".hdr", ".nav", ".mrk", ".xmlcon"},
       nullptr,
       {},
       nullptr,
       {true, true, "5 files copied; the cast has no .bl"},
       {true, true, "Cant Find D:\\1711SR\\1711001.bl; written with the .hdr lines only"}},
      {"no .mrk",
       {".hex", ".hdr", ".bl", ".nav", ".xmlcon"},
       nullptr,
       {},
       nullptr,
       {true, true, "5 files copied; the cast has no .mrk"},
       {true, false, "written (.hdr, .bl and .nav)"}},
      {"the print file cannot be written",
       {".hex", ".hdr", ".bl", ".nav", ".mrk", ".xmlcon"},
       nullptr,
       {},
       "write D:\\1711SR\\~1711001.prn.tvpart",
       {true, false, "6 files copied"},
       {false, false, "Cant write to D:\\1711SR\\1711001.prn"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int failing = 0;
    if (c.failing) {  // the operation's number in a run without the fault
      FaultyDeck good(0);
      std::filesystem::remove_all(good.deck.dir / "d/1711SR");
      PutCast(good.deck.dir, "d/1711SR", "1711001", DeckFixtures(), c.extensions);
      CopyCastToCruiseDir(good.deck.settings, good.host, "1711", "001");
      const auto& operations = good.plan.Operations();
      failing = static_cast<int>(std::find(operations.begin(), operations.end(), c.failing) -
                                 operations.begin()) +
                1;
    }
    FaultyDeck deck(failing);
    std::filesystem::remove_all(deck.deck.dir / "d/1711SR");
    PutCast(deck.deck.dir, "d/1711SR", "1711001", DeckFixtures(), c.extensions);
    if (c.earlierPrint) deck.deck.dir.Write("d/1711SR/1711001.prn", c.earlierPrint);
    for (Answer answer : c.answers) deck.deck.dialogs.Then(answer);

    const CruiseCopy copy = CopyCastToCruiseDir(deck.deck.settings, deck.host, "1711", "001");

    EXPECT_EQ(copy.copies.ok, c.copies.ok);
    EXPECT_EQ(copy.copies.warning, c.copies.warning);
    EXPECT_EQ(copy.copies.detail, c.copies.detail);
    EXPECT_EQ(copy.printFile.ok, c.printFile.ok);
    EXPECT_EQ(copy.printFile.warning, c.printFile.warning);
    // A failure's line adds the host's reason to the message.
    EXPECT_EQ(copy.printFile.detail.rfind(c.printFile.detail, 0), 0u) << copy.printFile.detail;
    if (c.printFile.ok) {
      EXPECT_EQ(copy.printFile.detail, c.printFile.detail);
    }
    if (c.earlierPrint && !c.answers.empty() && c.answers[0] == Answer::No) {
      EXPECT_EQ(deck.deck.dir.Read("d/1711SR/1711001.prn"), c.earlierPrint);
    }
    EXPECT_EQ(deck.deck.dir.Exists("d/1711SR/1711001.prn"), c.printFile.ok);
  }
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
  PutCast(deck.dir, "d/1711SR", "1711001", DeckFixtures(), {".HEX", ".HDR", ".BL", ".NAV"});
  deck.dir.Write("q/Codes/2017/1711/Mrk/readme.txt", "keeps the directory\r\n");

  EXPECT_TRUE(Copy(deck));

  EXPECT_TRUE(deck.dialogs.messages.empty());
  EXPECT_EQ(deck.dir.Read("q/Codes/2017/1711/Mrk/1711001.hex"), Fixture("1711001.hex"));
  EXPECT_EQ(deck.dir.Read("d/1711SR/1711001.prn"), FullPrintFile());
}

TEST(CopyCastToCruiseDir, AMissingCruiseDataPathIsReportedAndNothingIsCopiedThere) {
  // The network drive is not connected: only its empty mount point is there.
  CastDeck deck;
  PutCast(deck.dir, "d/1711SR", "1711001", DeckFixtures(), {".hex", ".hdr", ".bl", ".nav"});

  EXPECT_FALSE(Copy(deck));

  EXPECT_EQ(deck.dialogs.Texts(),
            std::vector<std::string>{"Cant Find Q:\\CODES\\2017\\1711\\, cast files not copied to "
                                     "Q:\\CODES\\2017\\1711\\MRK\\"});
  EXPECT_FALSE(deck.dir.Exists("q/CODES"));
  EXPECT_EQ(deck.dir.Read("d/1711SR/1711001.prn"), FullPrintFile());
}

TEST(CopyCastToCruiseDir, AMissingMrkDirectoryIsReportedOnceAndThePrintFileStillWritten) {
  CastDeck deck;
  PutCast(deck.dir, "d/1711SR", "1711001", DeckFixtures(), {".hex", ".hdr", ".bl", ".nav", ".mrk"});
  deck.dir.Write("q/CODES/2017/1711/readme.txt", "there");

  const CruiseCopy copy = CopyCastToCruiseDir(deck.settings, deck.host, "1711", "001");

  const std::string message = "Cant Find Q:\\CODES\\2017\\1711\\MRK\\, cast files not copied to it";
  EXPECT_EQ(deck.dialogs.Texts(), std::vector<std::string>{message});
  EXPECT_FALSE(copy.copies.ok);
  EXPECT_EQ(copy.copies.detail, message);
  EXPECT_FALSE(deck.dir.Exists(kMrk));
  EXPECT_TRUE(copy.printFile.ok);
  EXPECT_EQ(deck.dir.Read("d/1711SR/1711001.prn"), FullPrintFile());
}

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
  const CruiseCopy copy = CopyCastToCruiseDir(faulty.deck.settings, faulty.host, "1711", "001");
  EXPECT_FALSE(copy.copies.ok);
  EXPECT_NE(copy.copies.detail.find("1711001.hdr"), std::string::npos) << copy.copies.detail;
  EXPECT_TRUE(copy.printFile.ok);
  for (const char* kept : {"1711001.mrk", "1711001.bl", "1711001.nav", "1711001.hex"})
    EXPECT_TRUE(faulty.deck.dir.Exists(kMrk + kept)) << kept;
  EXPECT_FALSE(faulty.deck.dir.Exists(kMrk + "1711001.hdr"));
}

// The message box keeps its designed words; the notice's line adds the host's reason.
TEST(CopyCastToCruiseDir, APrintFileThatCannotBeCreatedIsReported) {
  CastDeck deck;
  PutCast(deck.dir, "d/1711SR", "1711001", DeckFixtures(), {".hex", ".hdr", ".bl"});
  deck.dir.MakeDir("d/1711SR/1711001.prn");  // in the way of the print file
  deck.dir.Write(kMrk + "readme.txt", "keeps the directory\r\n");

  const CruiseCopy copy = CopyCastToCruiseDir(deck.settings, deck.host, "1711", "001");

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
  PutCast(deck.dir, "d/1711SR", "1711001", DeckFixtures(), {".hex", ".hdr", ".bl"});
  deck.dir.Write(kMrk + "readme.txt", "keeps the directory\r\n");
  deck.dir.MakeDir(kMrk + "~1711001.hex.tvpart");  // where the copy would be written

  const CruiseCopy copy = CopyCastToCruiseDir(deck.settings, deck.host, "1711", "001");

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
