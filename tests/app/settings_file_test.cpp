/*
 * Tests how the settings file is read into working values and window fields, how those fields are
 * written back, and how the two round-trip. Each test builds a TempDir of drive folders with a
 * FileSystem over it. A FaultPlan given to that FileSystem fails one numbered file operation, and
 * ScriptedDialogs records the messages shown. LoadSettings returns only whether the file was
 * taken, while LoadSettingsFile tells an unreadable file from a damaged one. SaveSettings writes
 * eight CRLF lines from the window fields and the working cast number, and SettingsFromFields and
 * ShowSettings convert between fields and working values.
 */
#include "app/settings_file.h"

#include <gtest/gtest.h>

#include "platform/fault_plan.h"
#include "support/scripted_dialogs.h"
#include "support/temp_dir.h"

namespace tv {
namespace {

using test::CrLf;
using test::ScriptedDialogs;
using test::TempDir;

constexpr const char* kCfg = "c/tidevault/tidevault.cfg";

// One file's bytes and what loading them should give: the working value and the field text where
// the two can differ, the order option, the auto checkbox and the timer interval.
struct LoadCase {
  const char* name;
  std::string bytes;
  std::string designation, text1;
  std::string dataDir, castNumber;
  // flash is the working flash drive path as read, with its blanks kept. flashField is what the
  // field shows, with leading blanks dropped, as the DirectoryWithTrailingBlank case shows.
  std::string flash, flashField;
  std::string cruise, zip;
  int option1;
  bool chkAuto;
  // Every case pairs chkAuto true with 5000 and chkAuto false with 0, so the timer follows the
  // mode line.
  int timer;
};

class LoadSettingsTest : public ::testing::TestWithParam<LoadCase> {};

TEST_P(LoadSettingsTest, FillsWorkingValuesAndFields) {
  const LoadCase& c = GetParam();
  TempDir tmp;
  FileSystem files(tmp.Drives());
  tmp.Write(kCfg, c.bytes);
  Settings settings;
  BackupWindow window;

  ASSERT_TRUE(LoadSettings(kSettingsReadPath, files, settings, window));

  EXPECT_EQ(settings.CruiseDesignation, c.designation);
  EXPECT_EQ(window.Text1[text1::kCruise], c.text1);
  EXPECT_EQ(settings.DataDir, c.dataDir);
  EXPECT_EQ(window.Text1[text1::kDataPath], c.dataDir);
  EXPECT_EQ(settings.CastNumber, c.castNumber);
  EXPECT_EQ(window.Text1[text1::kCastNumber], c.castNumber);
  EXPECT_EQ(settings.FlashDrivePath, c.flash);
  EXPECT_EQ(window.Text1[text1::kFlashDrivePath], c.flashField);
  EXPECT_EQ(settings.CruiseDataPath, c.cruise);
  EXPECT_EQ(settings.LocalZipPath, c.zip);
  EXPECT_EQ(window.Option1, c.option1);
  EXPECT_EQ(window.chkAuto, c.chkAuto);
  EXPECT_EQ(window.TimerInterval, c.timer);
}

// Eight lines in file order: cruise designation, data directory, cast number, flash drive, cruise
// data, local zip directory, the DEEP or SHALLOW option, and the mode.
const std::string kPlain =
    "1711\r\nD:\\1711SR\\\r\n005\r\nK:\\1711SR\\\r\nQ:\\CODES\\2017\\1711\\\r\n"
    "C:\\TEMP\\\r\nDEEP\r\nAUTO\r\n";

// Replaces every occurrence, resuming after the inserted text so it is never matched again.
// Replacing \r\n with \n in a\r\nb\r\n finds index 1 and gives a\nb\r\n, then searches from 2 and
// finds index 3.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// The cases are named by their name field through the lambda at the end. They show the rules of
// reading: line ends may be CRLF, LF or CR, and lines past the eighth are ignored. Bytes outside
// ASCII pass through unchanged, and designation, data directory and cast are trimmed. Every
// directory gains a closing backslash, so a missing directory line reads as a lone backslash.
// DEEP, deep cast or 1 give DEEP, while 0, SHALLOW or nothing give SHALLOW. AUTO, auto and
// AUTO-BACKUP set chkAuto, but MANUAL, x or nothing do not.
INSTANTIATE_TEST_SUITE_P(
    Files, LoadSettingsTest,
    ::testing::Values(
        LoadCase{"CrLf", kPlain, "1711", "1711", "D:\\1711SR\\", "005", "K:\\1711SR\\",
                 "K:\\1711SR\\", "Q:\\CODES\\2017\\1711\\", "C:\\TEMP\\", option1::kDeep, true,
                 5000},
        LoadCase{"LfOnly", Replace(kPlain, "\r\n", "\n"), "1711", "1711", "D:\\1711SR\\", "005",
                 "K:\\1711SR\\", "K:\\1711SR\\", "Q:\\CODES\\2017\\1711\\", "C:\\TEMP\\",
                 option1::kDeep, true, 5000},
        LoadCase{"CrOnly", Replace(kPlain, "\r\n", "\r"), "1711", "1711", "D:\\1711SR\\", "005",
                 "K:\\1711SR\\", "K:\\1711SR\\", "Q:\\CODES\\2017\\1711\\", "C:\\TEMP\\",
                 option1::kDeep, true, 5000},
        LoadCase{"TrailingBlankLinesAndMoreThanEight", kPlain + "extra line\r\nMANUAL\r\n\r\n\r\n",
                 "1711", "1711", "D:\\1711SR\\", "005", "K:\\1711SR\\", "K:\\1711SR\\",
                 "Q:\\CODES\\2017\\1711\\", "C:\\TEMP\\", option1::kDeep, true, 5000},
        LoadCase{
            "NotAscii",
            CrLf({"1711",
                  "D:\\Cr\xe9"
                  "ation\\",
                  "005", "K:\\\xc3\xa9t\xe9\\", "Q:\\\xff\xfe\\", "C:\\TEMP\\", "DEEP", "MANUAL"}),
            "1711", "1711",
            "D:\\Cr\xe9"
            "ation\\",
            "005", "K:\\\xc3\xa9t\xe9\\", "K:\\\xc3\xa9t\xe9\\", "Q:\\\xff\xfe\\", "C:\\TEMP\\",
            option1::kDeep, false, 0},
        // A designation with its ship code shows as the designation itself.
        LoadCase{"ShipCodeInDesignation",
                 CrLf({"  1711SR ", " D:\\1711SR ", " 7 ", "K:\\1711SR", "Q:\\C", "C:\\TEMP",
                       "deep cast", "auto"}),
                 "1711", "1711", "D:\\1711SR\\", "7", "K:\\1711SR\\", "K:\\1711SR\\", "Q:\\C\\",
                 "C:\\TEMP\\", option1::kDeep, true, 5000},
        // Zip and cruise lines keep their blanks and gain the backslash after them.
        LoadCase{"DirectoryWithTrailingBlank",
                 CrLf({"1711", "D:\\1711SR\\", "001", " K:\\1711SR ", "Q:\\X ", "C:\\TEMP\\ ", "1",
                       "AUTO-BACKUP"}),
                 "1711", "1711", "D:\\1711SR\\", "001", " K:\\1711SR \\", "K:\\1711SR \\",
                 "Q:\\X \\", "C:\\TEMP\\ \\", option1::kDeep, true, 5000},
        LoadCase{"ShortFile", CrLf({"1711", "D:\\1711SR\\", "001"}), "1711", "1711", "D:\\1711SR\\",
                 "001", "\\", "\\", "\\", "\\", option1::kShallow, false, 0},
        LoadCase{"ShallowByZero", CrLf({"1711", "D:\\", "001", "K:\\", "Q:\\", "C:\\", "0", "x"}),
                 "1711", "1711", "D:\\", "001", "K:\\", "K:\\", "Q:\\", "C:\\", option1::kShallow,
                 false, 0},
        LoadCase{"ShallowByName",
                 CrLf({"1711", "D:\\", "001", "K:\\", "Q:\\", "C:\\", "SHALLOW", "MANUAL"}), "1711",
                 "1711", "D:\\", "001", "K:\\", "K:\\", "Q:\\", "C:\\", option1::kShallow, false,
                 0},
        // Notepad's "UTF-8" puts a byte-order mark before the first line.
        LoadCase{"NotepadUtf8Mark",
                 test::ReadFileBytes(TIDEVAULT_FIXTURES "/settings/notepad-utf8-bom.cfg"), "1711",
                 "1711", "D:\\1711SR\\", "001", "K:\\1711SR\\", "K:\\1711SR\\",
                 "Q:\\CODES\\2017\\1711\\", "C:\\TEMP\\", option1::kDeep, true, 5000}),
    [](const auto& info) { return std::string(info.param.name); });

// With no file, LoadSettings returns false and leaves both the working values and the window as
// constructed.
TEST(LoadSettings, MissingFileLeavesDesignDefaults) {
  TempDir tmp;
  FileSystem files(tmp.Drives());
  Settings settings;
  BackupWindow window;

  EXPECT_FALSE(LoadSettings(kSettingsReadPath, files, settings, window));

  BackupWindow defaults;
  EXPECT_EQ(window.Text1, defaults.Text1);
  EXPECT_EQ(window.Text1[text1::kDataPath], "D:\\1711SR\\");
  EXPECT_FALSE(window.chkAuto);
  EXPECT_EQ(window.TimerInterval, 0);
  EXPECT_EQ(settings.DataDir, "");
}

// An open or any read of the eight lines that fails changes nothing: half-read settings would
// turn AUTO into MANUAL or DEEP into SHALLOW without a word.
TEST(LoadSettings, AFileThatCannotBeReadChangesNothing) {
  // Each pass uses a fresh TempDir and FaultPlan, so exactly one operation fails in it.
  for (int failing = 2; failing <= 10; ++failing) {  // 1 is the look-up, 2 the open, 3-10 reads
    TempDir tmp;
    FaultPlan plan;
    plan.FailOperation(failing);
    FileSystem files(tmp.Drives(), &plan);
    tmp.Write(kCfg, kPlain);
    Settings settings;
    BackupWindow window;

    // LoadSettingsFile reports why a load was refused, where LoadSettings gives only a bool;
    // plan.Failed() names the failed operation in any failure message.
    EXPECT_EQ(LoadSettingsFile(kSettingsReadPath, files, settings, window),
              SettingsLoad::Unreadable)
        << plan.Failed();
    EXPECT_EQ(window.Text1, BackupWindow{}.Text1) << plan.Failed();
    EXPECT_FALSE(window.chkAuto);
    EXPECT_EQ(settings.DataDir, "");
  }
}

// A file that names nothing is reported, not taken for eight empty values (which would send the
// operator after a data directory "\\").
TEST(LoadSettings, AnEmptyOrUtf16FileIsDamagedAndChangesNothing) {
  struct Case {
    const char* name;
    std::string bytes;
  };
  // The UTF-16 bytes are built with an explicit length of 10 because the embedded NULs would
  // otherwise end the string. The literals are split so that \xFE or \0 is not read together with
  // the digit after it as one longer escape.
  for (const Case& c : {Case{"empty", ""}, Case{"blank lines", "\r\n  \r\n\r\n"},
                        Case{"only a byte-order mark", "\xEF\xBB\xBF\r\n"},
                        Case{"UTF-16 LE", std::string("\xFF\xFE"
                                                      "1\0"
                                                      "7\0"
                                                      "\r\0\n\0",
                                                      10)},
                        Case{"UTF-16 BE", std::string("\xFE\xFF\0"
                                                      "1\0"
                                                      "7\0\r\0\n",
                                                      10)}}) {
    TempDir tmp;
    FileSystem files(tmp.Drives());
    tmp.Write(kCfg, c.bytes);
    Settings settings;
    BackupWindow window;

    // A byte-order mark alone, blank lines and UTF-16 text all count as Damaged, as an empty file
    // does; c.name labels which row failed.
    EXPECT_EQ(LoadSettingsFile(kSettingsReadPath, files, settings, window), SettingsLoad::Damaged)
        << c.name;
    EXPECT_EQ(window.Text1, BackupWindow{}.Text1) << c.name;
    EXPECT_FALSE(window.chkAuto) << c.name;
    EXPECT_EQ(settings.DataDir, "") << c.name;
  }
}

// The stored name differs in case in its directory, base name and extension, and the load still
// finds it.
TEST(LoadSettings, FindsTheFileWhateverItsCase) {
  TempDir tmp;
  FileSystem files(tmp.Drives());
  tmp.Write("c/TIDEVAULT/TideVault.CFG", kPlain);
  Settings settings;
  BackupWindow window;
  EXPECT_TRUE(LoadSettings(kSettingsReadPath, files, settings, window));
  EXPECT_EQ(settings.CastNumber, "005");
}

// The text "ignored" never appears in any expected file below, because the cast number written
// comes from settings.CastNumber.
BackupWindow Fields() {
  BackupWindow window;
  window.Text1 = {"",          "1711",         "D:\\1711SR\\",
                  "ignored",   "K:\\1711SR\\", "Q:\\CODES\\2017\\1711\\",
                  "C:\\TEMP\\"};
  return window;
}

// Option1 shallow with chkAuto set gives SHALLOW and AUTO on the last two lines; the second save,
// with the opposite choices, replaces the whole file.
TEST(SaveSettings, WritesEightCrLfLinesFromTheFields) {
  TempDir tmp;
  FileSystem files(tmp.Drives());
  tmp.MakeDir("c/tidevault");
  ScriptedDialogs dialogs;
  Settings settings;
  settings.CastNumber = "005";
  BackupWindow window = Fields();
  window.Option1 = option1::kShallow;
  window.chkAuto = true;

  SaveSettings(kSettingsWritePath, files, dialogs, settings, window);

  EXPECT_EQ(tmp.Read(kCfg), CrLf({"1711", "D:\\1711SR\\", "005", "K:\\1711SR\\",
                                  "Q:\\CODES\\2017\\1711\\", "C:\\TEMP\\", "SHALLOW", "AUTO"}));
  EXPECT_TRUE(dialogs.messages.empty());

  window.Option1 = option1::kDeep;
  window.chkAuto = false;
  SaveSettings(kSettingsWritePath, files, dialogs, settings, window);
  EXPECT_EQ(tmp.Read(kCfg), CrLf({"1711", "D:\\1711SR\\", "005", "K:\\1711SR\\",
                                  "Q:\\CODES\\2017\\1711\\", "C:\\TEMP\\", "DEEP", "MANUAL"}));
  EXPECT_FALSE(tmp.Exists("c/tidevault/~tidevault.cfg.tvpart"));
}

TEST(SaveSettings, WidensTheWorkingCastNumber) {
  struct Case {
    std::string cast, written;
  };
  // Widening pads on the left with zeros to three characters and leaves longer values alone. For
  // example, 7 gives 007 and empty gives 000, while " 10" (three characters, blank included) stays
  // as it is.
  for (const Case& c : {Case{"7", "007"}, Case{"12", "012"}, Case{"0123", "0123"},
                        Case{" 10", " 10"}, Case{"", "000"}, Case{"005A", "005A"}}) {
    TempDir tmp;
    FileSystem files(tmp.Drives());
    tmp.MakeDir("c/tidevault");
    ScriptedDialogs dialogs;
    Settings settings;
    settings.CastNumber = c.cast;
    SaveSettings(kSettingsWritePath, files, dialogs, settings, Fields());
    // SaveSettings widens the working value itself, not just the written line.
    EXPECT_EQ(settings.CastNumber, c.written) << c.cast;
    EXPECT_EQ(tmp.Read(kCfg), CrLf({"1711", "D:\\1711SR\\", c.written, "K:\\1711SR\\",
                                    "Q:\\CODES\\2017\\1711\\", "C:\\TEMP\\", "DEEP", "MANUAL"}))
        << c.cast;
  }
}

TEST(SaveSettings, WrittenFileLoadsBackToTheSameValues) {
  TempDir tmp;
  FileSystem files(tmp.Drives());
  tmp.MakeDir("c/tidevault");
  ScriptedDialogs dialogs;
  Settings saved;
  saved.CastNumber = " 10";  // as the automatic run's advance leaves it
  BackupWindow window = Fields();
  window.Option1 = option1::kShallow;
  window.chkAuto = true;
  SaveSettings(kSettingsWritePath, files, dialogs, saved, window);

  Settings loaded;
  BackupWindow shown;
  ASSERT_TRUE(LoadSettings(kSettingsReadPath, files, loaded, shown));
  // Loading trims the leading blank but does not widen, so " 10" comes back as 10, not 010.
  EXPECT_EQ(loaded.CastNumber, "10");
  EXPECT_EQ(shown.Text1[text1::kCruise], "1711");
  EXPECT_EQ(shown.Text1[text1::kCruiseDataPath], "Q:\\CODES\\2017\\1711\\");
  EXPECT_EQ(shown.Option1, option1::kShallow);
  EXPECT_TRUE(shown.chkAuto);
}

// What the commands read from the fields: trimmed, each directory with its closing backslash
// (an empty one stays empty: no directory is not the root), the cast number widened; and what
// the fields show of the working values.
TEST(SettingsFromFields, AreTheWorkingValuesOfWhatWasTyped) {
  BackupWindow window;
  window.Text1[text1::kCruise] = " 1711 ";
  window.Text1[text1::kDataPath] = "D:\\1711SR";
  window.Text1[text1::kCastNumber] = " 7";
  window.Text1[text1::kFlashDrivePath] = " K:\\1711SR\\ ";
  window.Text1[text1::kCruiseDataPath] = "";
  window.Text1[text1::kLocalZipPath] = "C:\\TEMP";
  // SettingsFromFields trims each field, adds a closing backslash to a non-empty directory and
  // widens the cast number, so " 7" becomes 007.
  const Settings settings = SettingsFromFields(window);
  EXPECT_EQ(settings.CruiseDesignation, "1711");
  EXPECT_EQ(settings.DataDir, "D:\\1711SR\\");
  EXPECT_EQ(settings.CastNumber, "007");
  EXPECT_EQ(settings.FlashDrivePath, "K:\\1711SR\\");
  EXPECT_EQ(settings.CruiseDataPath, "");
  EXPECT_EQ(settings.LocalZipPath, "C:\\TEMP\\");

  Settings loaded = settings;
  loaded.FlashDrivePath = "K:\\1711SR\\  ";  // a line of the file keeps its blanks
  BackupWindow shown;
  // ShowSettings fills the fields from working values, and each field must equal what
  // SettingsFromFields made, so blanks kept in a loaded line are trimmed on display.
  ShowSettings(loaded, shown);
  for (const SettingsField& field : kSettingsFields) {
    // kSettingsFields pairs a Text1 index with a pointer to a Settings member, and
    // settings.*field.value reads that member.
    EXPECT_EQ(shown.Text1[static_cast<size_t>(field.text1)], settings.*field.value) << field.text1;
  }
}

// No c/tidevault directory is made here, so the write has nowhere to go; one OK message is shown
// and no file appears.
TEST(SaveSettings, MissingDirectoryIsReported) {
  TempDir tmp;
  FileSystem files(tmp.Drives());
  ScriptedDialogs dialogs;
  Settings settings;
  settings.CastNumber = "001";

  SaveSettings(kSettingsWritePath, files, dialogs, settings, Fields());

  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].text, "There is a proble writing to c:\\tidevault\\tidevault.cfg");
  EXPECT_EQ(dialogs.messages[0].buttons, Buttons::Ok);
  EXPECT_FALSE(tmp.Exists(kCfg));
}

// Every file operation of a save, failed in turn: the old settings survive each failure whole,
// the failure is reported, and no half-written file is left beside them.
TEST(SaveSettings, FailureAtAnyPointKeepsTheOldFile) {
  const std::string old =
      CrLf({"1711", "D:\\OLD\\", "004", "K:\\", "Q:\\", "C:\\", "DEEP", "AUTO"});
  // A first save with no failure counts the file operations a save performs; its TempDir ends with
  // the inner scope.
  int operations = 0;
  {
    TempDir tmp;
    FaultPlan plan;
    FileSystem files(tmp.Drives(), &plan);
    tmp.Write(kCfg, old);
    ScriptedDialogs dialogs;
    Settings settings;
    settings.CastNumber = "005";
    SaveSettings(kSettingsWritePath, files, dialogs, settings, Fields());
    ASSERT_TRUE(dialogs.messages.empty());
    operations = plan.Count();
  }
  ASSERT_GE(operations, 4);  // open, write, close, move into place
  // Then each of those operations is failed in turn, from 1 through the count, on a fresh copy of
  // the old file.
  for (int failing = 1; failing <= operations; ++failing) {
    TempDir tmp;
    FaultPlan plan;
    plan.FailOperation(failing);
    FileSystem files(tmp.Drives(), &plan);
    tmp.Write(kCfg, old);
    ScriptedDialogs dialogs;
    Settings settings;
    settings.CastNumber = "005";

    SaveSettings(kSettingsWritePath, files, dialogs, settings, Fields());

    // The old eight lines read back unchanged whichever operation failed.
    EXPECT_EQ(tmp.Read(kCfg), old) << plan.Failed();
    ASSERT_EQ(dialogs.Texts().size(), 1u) << plan.Failed();
    EXPECT_EQ(dialogs.Texts()[0], "There is a proble writing to c:\\tidevault\\tidevault.cfg");
    EXPECT_FALSE(tmp.Exists("c/tidevault/~tidevault.cfg.tvpart")) << plan.Failed();
  }
}

}  // namespace
}  // namespace tv
