// The wait for the archivers in its window: what it shows, that the program's events go on
// being handled, and an Abandon that counts only once the operator has confirmed it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/captions.h"
#include "desktop_operator.h"
#include "platform/file_system.h"
#include "win/control_ids.h"
#include "win/win_dialogs.h"
#include "win/win_text.h"

namespace tv::win::test {
namespace {

const char* const kTitle = "Verifying the backup of 1711001";

WaitProgress Waiting(int elapsedSeconds) {
  return {kTitle,
          {{"Local zip", "C:\\TEMP\\1711001.zip", true, "writing"},
           {"Flash drive zip", "K:\\1711SR\\1711001.zip", true, "testing"},
           {"Cruise zip", "Q:\\CODES\\2017\\1711\\1711001.zip", true, "listing"}},
          elapsedSeconds,
          -1};
}

std::string TextOf(HWND window, int id) {
  return FromWide(WindowText(GetDlgItem(window, id)));
}

// The rows of the targets as they read: label and archive, then the state, one line each.
std::string RowsOf(HWND window, int rows) {
  std::string text;
  for (int i = 0; i < rows; ++i) {
    if (i > 0) text += "\r\n";
    text +=
        TextOf(window, ids::ProgressTargetId(i)) + "  " + TextOf(window, ids::ProgressStateId(i));
  }
  return text;
}

TEST(ProgressWindow, ShowsEachArchiveItsStateAndTheTimeWaitedUpdatedInPlace) {
  FileSystem files{DriveMap{}};
  Win32Dialogs dialogs(files, "Tidevault");
  DesktopOperator desk;
  EXPECT_EQ(dialogs.ProgressHandle(), nullptr);

  WaitProgress wait = Waiting(4);
  ASSERT_TRUE(dialogs.ShowProgress(wait));
  HWND window = dialogs.ProgressHandle();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(IsWindowVisible(window));
  EXPECT_EQ(TitleOf(window), kTitle);
  EXPECT_EQ(TextOf(window, ids::kProgressHeading), kTitle);
  EXPECT_EQ(RowsOf(window, 3),
            "Local zip  C:\\TEMP\\1711001.zip  writing\r\n"
            "Flash drive zip  K:\\1711SR\\1711001.zip  testing\r\n"
            "Cruise zip  Q:\\CODES\\2017\\1711\\1711001.zip  listing");
  EXPECT_EQ(TextOf(window, ids::kProgressElapsed), "4 s");
  EXPECT_EQ(TextOf(window, ids::kProgressAbandon), captions::kProgressAbandon);

  // One archive has been verified, one has failed with a long message; the same window shows it.
  const std::string failure =
      "FAILED: 7za: ERROR: K:\\1711SR\\~1711001.zip.tvpart: There is not enough space on the "
      "disk. The archive is not complete and the cast is not backed up on the flash drive.";
  wait.targets[0].running = false;
  wait.targets[0].state = "verified (7 files)";
  wait.targets[1].running = false;
  wait.targets[1].state = failure;
  wait.elapsedSeconds = 125;
  wait.justEnded = 1;
  ASSERT_TRUE(dialogs.ShowProgress(wait));
  EXPECT_EQ(dialogs.ProgressHandle(), window);
  EXPECT_EQ(RowsOf(window, 3),
            "Local zip  C:\\TEMP\\1711001.zip  verified (7 files)\r\n"
            "Flash drive zip  K:\\1711SR\\1711001.zip  " +
                failure +
                "\r\n"
                "Cruise zip  Q:\\CODES\\2017\\1711\\1711001.zip  listing");
  EXPECT_EQ(TextOf(window, ids::kProgressElapsed), "2 min 05 s");

  dialogs.EndProgress();
  EXPECT_EQ(dialogs.ProgressHandle(), nullptr);
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(desk.Problems(), "");
  EXPECT_TRUE(desk.Seen().empty());
}

// Each target's bar shows its bytes written and read back; the rows are as tall as their words,
// so no control of the window shows a scroll arrow, even with a failure of several lines.
TEST(ProgressWindow, BarsPerTargetAndNoScrollArrows) {
  FileSystem files{DriveMap{}};
  Win32Dialogs dialogs(files, "Tidevault");
  DesktopOperator desk;
  WaitProgress wait = Waiting(3);
  wait.targets[1] = {"Flash drive zip",
                     "K:\\1711SR\\1711001.zip",
                     true,
                     "reading the copy back",
                     4000,
                     4000,
                     1000};
  wait.targets[2].running = false;
  for (int i = 0; i < 12; ++i) wait.targets[2].state += "there is not enough space on the disk ";
  ASSERT_TRUE(dialogs.ShowProgress(wait));
  HWND window = dialogs.ProgressHandle();

  EXPECT_EQ(SendMessageW(GetDlgItem(window, ids::ProgressBarId(1)), PBM_GETPOS, 0, 0), 625);
  RECT oneLine{};
  RECT wrapped{};
  GetWindowRect(GetDlgItem(window, ids::ProgressStateId(0)), &oneLine);
  GetWindowRect(GetDlgItem(window, ids::ProgressStateId(2)), &wrapped);
  EXPECT_GT(wrapped.bottom - wrapped.top, 2 * (oneLine.bottom - oneLine.top));
  for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    const LONG_PTR style = GetWindowLongPtrW(child, GWL_STYLE);
    EXPECT_EQ(style & (WS_VSCROLL | WS_HSCROLL), 0) << GetDlgCtrlID(child);
  }
  dialogs.EndProgress();
  EXPECT_EQ(desk.Problems(), "");
}

// Check Cruise counts its casts: a bar for the whole, done of total, above each cast's own; a
// wait that does not count its work has none.
TEST(ProgressWindow, ABarForTheWholeWhereTheWaitCountsItsWork) {
  FileSystem files{DriveMap{}};
  Win32Dialogs dialogs(files, "Tidevault");
  DesktopOperator desk;
  WaitProgress wait = Waiting(1);
  ASSERT_TRUE(dialogs.ShowProgress(wait));
  HWND overall = GetDlgItem(dialogs.ProgressHandle(), ids::kProgressOverall);
  ASSERT_NE(overall, nullptr);
  EXPECT_FALSE(IsWindowVisible(overall));

  wait.done = 12;
  wait.total = 300;
  ASSERT_TRUE(dialogs.ShowProgress(wait));
  EXPECT_TRUE(IsWindowVisible(overall));
  EXPECT_EQ(SendMessageW(overall, PBM_GETRANGE, FALSE, 0), 300);
  EXPECT_EQ(SendMessageW(overall, PBM_GETPOS, 0, 0), 12);
  dialogs.EndProgress();
  EXPECT_EQ(desk.Problems(), "");
}

// The window stays live while the program waits: the events queued for the program's windows
// are handled inside each call, and one of them may even end the wait.
TEST(ProgressWindow, HandlesTheProgramsEventsWhileItWaits) {
  FileSystem files{DriveMap{}};
  Win32Dialogs dialogs(files, "Tidevault");
  DesktopOperator desk;
  bool handled = false;
  desk.WhenEventsRun([&] { handled = true; });
  ASSERT_TRUE(dialogs.ShowProgress(Waiting(0)));
  EXPECT_TRUE(handled);

  desk.WhenEventsRun([&] { dialogs.EndProgress(); });
  EXPECT_TRUE(dialogs.ShowProgress(Waiting(1)));
  EXPECT_EQ(dialogs.ProgressHandle(), nullptr);
  EXPECT_EQ(desk.Problems(), "");
}

struct AbandonWay {
  const char* name;
  std::function<void(HWND window)> ask;
};

// Abandon asks first, with No as the default answer: No lets the wait go on; Yes abandons it
// from the next call on, until the wait has ended. A new wait starts afresh.
TEST(ProgressWindow, AbandonCountsOnlyWhenTheOperatorConfirmsIt) {
  const std::vector<AbandonWay> ways{
      {"the Abandon button", [](HWND window) { Click(GetDlgItem(window, ids::kProgressAbandon)); }},
      {"the close box", [](HWND window) { SendMessageW(window, WM_CLOSE, 0, 0); }},
      {"Escape",
       [](HWND window) {
         PostMessageW(GetDlgItem(window, ids::kProgressAbandon), WM_KEYDOWN, VK_ESCAPE, 0);
       }},
  };
  FileSystem files{DriveMap{}};
  for (const auto& way : ways) {
    SCOPED_TRACE(way.name);
    Win32Dialogs dialogs(files, "Tidevault");
    DesktopOperator desk;
    ASSERT_TRUE(dialogs.ShowProgress(Waiting(1)));
    HWND window = dialogs.ProgressHandle();

    int defaultButton = 0;
    desk.Expect(captions::kProgressAbandon, [&](HWND box) {
      for (int id : {IDYES, IDNO}) {
        const LONG_PTR style = GetWindowLongPtrW(GetDlgItem(box, id), GWL_STYLE);
        if ((style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) defaultButton = id;
      }
      Click(GetDlgItem(box, IDNO));
    });
    way.ask(window);
    EXPECT_TRUE(dialogs.ShowProgress(Waiting(2)));
    EXPECT_TRUE(dialogs.ShowProgress(Waiting(3)));  // asked once for one request
    EXPECT_EQ(defaultButton, IDNO);

    desk.Press(captions::kProgressAbandon, IDYES);
    way.ask(window);
    EXPECT_FALSE(dialogs.ShowProgress(Waiting(4)));
    EXPECT_FALSE(dialogs.ShowProgress(Waiting(5)));  // stays abandoned without asking again
    ASSERT_EQ(desk.Problems(), "");
    ASSERT_EQ(desk.Seen().size(), 2u);
    EXPECT_EQ(desk.Seen()[0].text, captions::kProgressAbandonQuestion);
    EXPECT_EQ(desk.Seen()[0].buttons, (std::vector<int>{IDYES, IDNO}));

    dialogs.EndProgress();
    EXPECT_TRUE(dialogs.ShowProgress(Waiting(0)));
    dialogs.EndProgress();
  }
}

}  // namespace
}  // namespace tv::win::test
