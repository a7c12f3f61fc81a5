/*
 * Tests the Win32 message boxes and open-file dialog against a DesktopOperator, which answers the
 * real windows by their title, and the conversion of pipe-separated filters into the common
 * dialog's form. Each test gives the operator its answer before the blocking call. It then checks
 * what the operator saw, the problems it reported and what the call returned.
 */
#include "win/win_dialogs.h"

#include <gtest/gtest.h>

#include "desktop_operator.h"
#include "platform/file_system.h"
#include "support/temp_dir.h"

namespace tv::win::test {
namespace {

// One message box case. shownTitle is the title the operator matches, which is the application
// name when the request's title is empty. shownButtons are the button ids the box must show, press
// is the id pressed, and answer is what Message must give back.
struct BoxCase {
  const char* name;
  MessageRequest request;
  const char* shownTitle;
  std::vector<int> shownButtons;
  int press;
  Answer answer;
};

// The message boxes as the operator sees them: buttons, stop icon and title, and the answer
// that the pressed button gives.
TEST(Win32Dialogs, MessageBoxShowsButtonsIconTitleAndGivesTheAnswer) {
  const std::vector<BoxCase> cases{
      {"report without a title",
       {"CFG file created/updated...", Buttons::Ok, false, ""},
       "Tidevault",
       {IDOK},
       IDOK,
       Answer::Ok},
      {"critical report with its title",
       {"The .hdr Cast# does not match the file Cast number. Edit the hdr and rerun...",
        Buttons::Ok, true, "Hdr Typo, edit & rerun!"},
       "Hdr Typo, edit & rerun!",
       {IDOK},
       IDOK,
       Answer::Ok},
      {"question answered Yes",
       {"Cast 004.dat or .hex not found. Y to try next #", Buttons::YesNo, false,
        "Cast missing or skipped"},
       "Cast missing or skipped",
       {IDYES, IDNO},
       IDYES,
       Answer::Yes},
      {"question answered No",
       {"Missing 001 data files! Do you want to select the hex file to use?", Buttons::YesNo, true,
        "001 hex file not found!"},
       "001 hex file not found!",
       {IDYES, IDNO},
       IDNO,
       Answer::No},
      {"wait box answered Retry",
       {"Move the files", Buttons::RetryCancel, true, "Waiting"},
       "Waiting",
       {IDRETRY, IDCANCEL},
       IDRETRY,
       Answer::Retry},
      {"wait box answered Cancel",
       {"Move the files", Buttons::RetryCancel, true, "Waiting"},
       "Waiting",
       {IDRETRY, IDCANCEL},
       IDCANCEL,
       Answer::Cancel},
      // Texts are Windows-1252 bytes: 0xE9 is the e-acute of a column name.
      {"text in Windows-1252",
       {"Densit\xE9 column missing", Buttons::Ok, false, ""},
       "Tidevault",
       {IDOK},
       IDOK,
       Answer::Ok},
  };
  FileSystem files{DriveMap{}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh dialogs object and operator for each case keep one case's seen boxes and queued
    // presses out of the next.
    Win32Dialogs dialogs(files, "Tidevault");
    DesktopOperator desk;
    // The press is queued before Message, since Message does not return until the box is closed.
    desk.Press(c.shownTitle, c.press);
    Answer answer = dialogs.Message(c.request);
    // An empty report means the expected title came and no other box showed up.
    ASSERT_EQ(desk.Problems(), "");
    ASSERT_EQ(desk.Seen().size(), 1u);
    const BoxSeen& box = desk.Seen()[0];
    EXPECT_EQ(box.text, c.request.text);
    EXPECT_EQ(box.buttons, c.shownButtons);
    EXPECT_EQ(box.critical, c.request.critical);
    EXPECT_EQ(answer, c.answer);
  }
}

TEST(Win32Dialogs, FilterTakesTheFormOfTheCommonDialog) {
  using namespace std::string_literals;
  // The common dialog takes each description and pattern as NUL-terminated strings, with one more
  // NUL at the end. The s suffix keeps the embedded NULs, which a wide C-string would cut at the
  // first one.
  EXPECT_EQ(Win32FileFilter("all Files (*.*)|*.*"), L"all Files (*.*)\0*.*\0\0"s);
  EXPECT_EQ(Win32FileFilter("Hex (*.hex)|*.hex|all Files (*.*)|*.*"),
            L"Hex (*.hex)\0*.hex\0all Files (*.*)\0*.*\0\0"s);
  // A description without its pattern lists every file.
  EXPECT_EQ(Win32FileFilter("all Files"), L"all Files\0*.*\0\0"s);
}

// The operator types a bare file name: the dialog opens in the initial directory (a drive path
// as the settings hold it), shows the filter and title, and gives back the full name.
TEST(Win32Dialogs, FileDialogOpensInTheInitialDirectoryAndGivesTheChosenFile) {
  tv::test::TempDir temp;
  temp.Write("d/1711SR/1711002.hex", "raw\r\n");
  FileSystem files{temp.Drives()};
  Win32Dialogs dialogs(files, "Tidevault");
  DesktopOperator desk;
  std::string fileType;
  // Runs once the dialog with this title is up. It reads the first file type shown, then types the
  // bare name as the operator would.
  desk.Expect("Select CTD Data Files to Archive", [&](HWND dialog) {
    fileType = FirstFileType(dialog);
    ChooseFile(dialog, "1711002.hex");
  });
  auto chosen =
      dialogs.OpenFile({"all Files (*.*)|*.*", "D:\\1711SR\\", "Select CTD Data Files to Archive"});
  ASSERT_EQ(desk.Problems(), "");
  EXPECT_EQ(fileType, "all Files (*.*)");
  ASSERT_TRUE(chosen.has_value());
  // Compared ignoring case, so a result that differs from HostPath only in letter case still
  // passes. The dialog gives back the host path of the drive path.
  EXPECT_EQ(CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, chosen->c_str(), -1,
                           files.HostPath("D:\\1711SR\\1711002.hex").c_str(), -1),
            CSTR_EQUAL)
      << *chosen;
}

TEST(Win32Dialogs, CancelledFileDialogGivesNothing) {
  tv::test::TempDir temp;
  // The file only makes D:\1711SR exist for the dialog to open in.
  temp.Write("d/1711SR/readme.txt", "keep\r\n");
  FileSystem files{temp.Drives()};
  Win32Dialogs dialogs(files, "Tidevault");
  DesktopOperator desk;
  desk.Press("Select CTD Data Files to Archive", IDCANCEL);
  auto chosen =
      dialogs.OpenFile({"all Files (*.*)|*.*", "D:\\1711SR\\", "Select CTD Data Files to Archive"});
  EXPECT_EQ(desk.Problems(), "");
  // Cancel gives an empty optional, not an empty string.
  EXPECT_FALSE(chosen.has_value());
}

// A box that never comes fails the test instead of hanging it, and one that nobody expected
// is closed with its negative answer.
TEST(DesktopOperator, ReportsABoxThatDidNotComeAndClosesAnUnexpectedOne) {
  FileSystem files{DriveMap{}};
  Win32Dialogs dialogs(files, "Tidevault");
  // A 300 ms wait makes the operator give up on the box that never comes quickly.
  DesktopOperator desk(std::chrono::milliseconds(300));
  desk.Press("Never shown", IDOK);
  // No press is queued for this title, so the operator closes the box with its negative answer,
  // which for Yes/No is No.
  Answer answer = dialogs.Message({"Cast 004.dat or .hex not found. Y to try next #",
                                   Buttons::YesNo, false, "Cast missing or skipped"});
  EXPECT_EQ(answer, Answer::No);
  MSG message;
  auto deadline = GetTickCount64() + 2000;
  // Pumps this thread's messages for up to 2000 ms, until the report about the missing box has
  // been made.
  while (desk.Problems().find("no box") == std::string::npos && GetTickCount64() < deadline) {
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    Sleep(10);
  }
  EXPECT_NE(desk.Problems().find("unexpected box \"Cast missing or skipped\""), std::string::npos);
  EXPECT_NE(desk.Problems().find("no box titled \"Never shown\" came"), std::string::npos);
}

}  // namespace
}  // namespace tv::win::test
