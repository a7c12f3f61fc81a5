// The completion notice for a complete and for an incomplete backup: its title, which texts it
// shows, the verdict at the top, every line readable in full and marked as the Qt window marks
// it, and the countdown of a complete notice.
#include "win/frm_postit.h"

// clang-format off
#include <richedit.h>
// clang-format on

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/captions.h"
#include "app/window_models.h"
#include "layout_checks.h"
#include "support/notice_cases.h"
#include "win/control_ids.h"
#include "win/controls.h"
#include "win/target_list.h"
#include "win/win_text.h"

namespace tv::win::test {
namespace {

using tv::test::Emphasis;
using tv::test::NoticeCase;

std::string Text(HWND control) {
  return FromWide(WindowText(control));
}

bool Shown(HWND control) {
  return (GetWindowLongPtrW(control, GWL_STYLE) & WS_VISIBLE) != 0;
}

// The texts of the shown controls.
std::vector<std::string> ShownTexts(HWND window) {
  std::vector<std::string> texts;
  for (HWND child : ShownChildren(window)) texts.push_back(Text(child));
  return texts;
}

bool Contains(const std::vector<std::string>& texts, const std::string& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// The list shows all its lines without scrolling: a failure reads in full.
void ExpectAllLinesInSight(HWND list) {
  const int lines = static_cast<int>(SendMessageW(list, EM_GETLINECOUNT, 0, 0));
  const int last = static_cast<int>(SendMessageW(list, EM_LINEINDEX, lines - 1, 0));
  POINTL top{};
  SendMessageW(list, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&top), last);
  RECT client{};
  GetClientRect(list, &client);
  Fonts fonts;
  EXPECT_GE(client.bottom, top.y + TextSize(fonts.Normal(), L"Xg").cy) << lines << " lines";
  EXPECT_EQ(SendMessageW(list, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
}

// How characters [start, end) of a rich edit list are set: bold, and in which colour.
struct Look {
  bool bold = false;
  bool alarm = false;
  bool uniform = false;  // the whole range alike
};

Look LookOf(HWND list, LONG start, LONG end) {
  CHARRANGE range{start, end};
  SendMessageW(list, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
  CHARFORMAT2W format{};
  format.cbSize = sizeof(format);
  SendMessageW(list, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
  Look look;
  look.uniform = (format.dwMask & (CFM_BOLD | CFM_COLOR)) == (CFM_BOLD | CFM_COLOR);
  look.bold = (format.dwEffects & CFE_BOLD) != 0;
  look.alarm = (format.dwEffects & CFE_AUTOCOLOR) == 0 && format.crTextColor == kAlarmColour;
  return look;
}

// The colour a static control is drawn in, as the window tells it when asked to paint it.
COLORREF StaticColour(HWND window, HWND control) {
  HDC dc = CreateCompatibleDC(nullptr);
  SetTextColor(dc, RGB(1, 2, 3));
  SendMessageW(window, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
               reinterpret_cast<LPARAM>(control));
  const COLORREF colour = GetTextColor(dc);
  DeleteDC(dc);
  return colour;
}

LOGFONTW FontOf(HWND control) {
  LOGFONTW font{};
  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)), sizeof(font), &font);
  return font;
}

class FrmPostItTable : public ::testing::TestWithParam<NoticeCase> {};

// The table every front end shows alike: the title and the texts that go with it, the verdict
// large and bold above everything, red when anything is not backed up; each line as the table
// writes it, headings bold, failed and pending lines bold and red; the countdown only on a
// complete notice.
TEST_P(FrmPostItTable, ShowsTheVerdictTheMarkedLinesAndTheCountdown) {
  const NoticeCase& c = GetParam();
  FrmPostIt notice(GetModuleHandleW(nullptr), [] {});
  HWND window = notice.Handle();
  notice.ShowNotice(c.notice);
  notice.SetVisible(true);
  const std::vector<std::string> shown = ShownTexts(window);

  EXPECT_EQ(Text(window), c.complete ? captions::kPostItTitle : captions::kPostItIncompleteTitle);
  for (const char* note : captions::kPostItNotes) EXPECT_EQ(Contains(shown, note), c.complete);
  for (const char* note : captions::kPostItIncompleteNotes)
    EXPECT_EQ(Contains(shown, note), !c.complete);

  HWND verdict = GetDlgItem(window, ids::kPostItVerdict);
  ASSERT_TRUE(Shown(verdict));
  EXPECT_EQ(Text(verdict), c.verdict);
  const LOGFONTW verdictFont = FontOf(verdict);
  const LOGFONTW noteFont = FontOf(GetDlgItem(window, ids::kPostItTargetsHeading));
  EXPECT_GE(verdictFont.lfWeight, FW_BOLD);
  EXPECT_GT(std::abs(verdictFont.lfHeight), std::abs(noteFont.lfHeight));
  EXPECT_EQ(StaticColour(window, verdict) == kAlarmColour, !c.complete);
  for (HWND child : ShownChildren(window)) {
    if (child != verdict) {
      EXPECT_LT(ClientPlace(verdict).top, ClientPlace(child).top);
    }
  }

  HWND list = GetDlgItem(window, ids::kPostItTargets);
  ASSERT_TRUE(Shown(list));
  std::string joined;
  for (const auto& line : c.lines) joined += (joined.empty() ? "" : "\r\n") + line.text;
  EXPECT_EQ(Text(list), joined);
  LONG start = 0;
  for (const auto& line : c.lines) {
    const LONG end = start + static_cast<LONG>(ToWide(line.text).size());
    const Look look = LookOf(list, start, end);
    EXPECT_TRUE(look.uniform) << line.text;
    EXPECT_EQ(look.bold, line.emphasis != Emphasis::Plain) << line.text;
    EXPECT_EQ(look.alarm, line.emphasis == Emphasis::Alarm) << line.text;
    start = end + 1;  // the control keeps one character between paragraphs
  }
  ExpectAllLinesInSight(list);

  HWND countdown = GetDlgItem(window, ids::kPostItCountdown);
  EXPECT_EQ(Shown(countdown), !c.countdown.empty());
  if (!c.countdown.empty()) {
    EXPECT_EQ(Text(countdown), c.countdown);
  }
  ExpectNoOverlaps(window, 0);
}

INSTANTIATE_TEST_SUITE_P(EveryFrontEnd, FrmPostItTable,
                         ::testing::ValuesIn(tv::test::NoticeCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// The same notice shown complete, incomplete and complete again, as the core fills it at each
// tick: each time it says only what is true, and the countdown follows the seconds left.
TEST(FrmPostItNotice, FollowsTheModelEachTime) {
  const auto& cases = tv::test::NoticeCases();
  FrmPostIt notice(GetModuleHandleW(nullptr), [] {});
  HWND window = notice.Handle();
  HWND countdown = GetDlgItem(window, ids::kPostItCountdown);
  notice.SetVisible(true);
  for (const NoticeCase* c : {&cases[0], &cases[2], &cases[0]}) {
    SCOPED_TRACE(c->name);
    PostItWindow model = c->notice;
    for (int seconds : {30, 25}) {
      model.SecondsLeft = seconds;
      notice.ShowNotice(model);
      EXPECT_EQ(Text(window),
                c->complete ? captions::kPostItTitle : captions::kPostItIncompleteTitle);
      EXPECT_EQ(Text(GetDlgItem(window, ids::kPostItVerdict)), c->verdict);
      EXPECT_EQ(Shown(countdown), c->complete);
      if (c->complete) {
        EXPECT_EQ(Text(countdown), "Closes by itself in " + std::to_string(seconds) + " s");
      }
      for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Shown(GetDlgItem(window, ids::kPostItText1 + i)), c->complete);
        EXPECT_EQ(Text(GetDlgItem(window, ids::kPostItText1 + i)),
                  model.Text1[static_cast<size_t>(i)]);
      }
      EXPECT_TRUE(Shown(GetDlgItem(window, ids::kPostItExit)));
      ExpectAllLinesInSight(GetDlgItem(window, ids::kPostItTargets));
      ExpectNoOverlaps(window, 0);
    }
  }
}

// A failure as long as a network error gets wraps in the list and reads whole.
TEST(FrmPostItNotice, ALongFailureReadsWhole) {
  PostItWindow model = tv::test::NoticeCases()[2].notice;
  std::string failure =
      "7za: ERROR: K:\\1711SR\\~1711002.zip.tvpart: There is not enough space on the disk. The "
      "archive is not complete, it was left beside its name, and the cast is not backed up on "
      "the flash drive until it is made again.";
  model.Casts[0].targets[1].detail = failure;
  FrmPostIt notice(GetModuleHandleW(nullptr), [] {});
  notice.ShowNotice(model);
  notice.SetVisible(true);
  HWND list = GetDlgItem(notice.Handle(), ids::kPostItTargets);
  EXPECT_NE(Text(list).find("FAILED: " + failure), std::string::npos);
  ExpectAllLinesInSight(list);
  ExpectNoOverlaps(notice.Handle(), 0);
}

}  // namespace
}  // namespace tv::win::test
