// The completion notice for a complete and for an incomplete backup: its title, which texts it
// shows, and every target's line readable in full.
#include "win/frm_postit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/window_models.h"
#include "layout_checks.h"
#include "support/window_texts.h"
#include "win/control_ids.h"
#include "win/controls.h"
#include "win/win_text.h"

namespace tv::win::test {
namespace {

namespace texts = tv::test::texts;

const std::string kFlashFailure =
    "7za: ERROR: K:\\1711SR\\~1711001.zip.tvpart: There is not enough space on the disk. The "
    "archive is not complete, it was left beside its name, and the cast is not backed up on the "
    "flash drive until it is made again.";

PostItWindow Notice(bool complete) {
  PostItWindow model;
  model.Text1 = {"C:\\TEMP\\1711001.zip", "K:\\1711SR\\1711001.zip",
                 "Q:\\CODES\\2017\\1711\\LOGS\\1711001.Log", "D:\\1711SR\\1711001.prn"};
  model.Loaded = true;
  model.Visible = true;
  model.Complete = complete;
  model.Casts = {
      {"1711001",
       {
           {"Local zip", "C:\\TEMP\\1711001.zip", true, "verified (7 files)"},
           {"Flash drive zip", "K:\\1711SR\\1711001.zip", complete,
            complete ? "verified (7 files)" : kFlashFailure},
           {"Cruise zip", "Q:\\CODES\\2017\\1711\\1711001.zip", true, "verified (7 files)"},
           {"Sample log", "Q:\\CODES\\2017\\1711\\LOGS\\1711001.Log", true, "written"},
           {"Print file", "D:\\1711SR\\1711001.prn", true, "written"},
       }}};
  return model;
}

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
  RECT client{};
  GetClientRect(list, &client);
  auto font = reinterpret_cast<HFONT>(SendMessageW(list, WM_GETFONT, 0, 0));
  const int lineHeight = TextSize(font, L"Xg").cy;
  EXPECT_GE(client.bottom / lineHeight, lines);
}

struct NoticeCase {
  const char* name;
  bool complete;
};

// The same notice shown complete, incomplete and complete again: each time it says only what
// is true. A failed backup never shows the success title, its fixed notes or the fields that
// name the archives as done; either way every target's line is there under its heading.
TEST(FrmPostItNotice, SaysCompleteOrIncompleteAndListsEveryTarget) {
  FrmPostIt notice(GetModuleHandleW(nullptr), [] {});
  HWND window = notice.Handle();
  const NoticeCase cases[] = {{"complete", true}, {"incomplete", false}, {"complete again", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const PostItWindow model = Notice(c.complete);
    notice.ShowFields(model);
    notice.SetVisible(true);
    const std::vector<std::string> shown = ShownTexts(window);

    EXPECT_EQ(Text(window), c.complete ? texts::kNoticeTitle : texts::kIncompleteTitle);
    for (const char* note : texts::kNoticeNotes) {
      EXPECT_EQ(Contains(shown, note), c.complete) << note;
    }
    for (const char* note : texts::kIncompleteNotes) {
      EXPECT_EQ(Contains(shown, note), !c.complete) << note;
    }
    for (int i = 0; i < 4; ++i) {
      HWND field = GetDlgItem(window, ids::kPostItText1 + i);
      EXPECT_EQ(Shown(field), c.complete) << "Text1(" << i << ")";
      EXPECT_EQ(Shown(GetDlgItem(window, ids::kPostItLabel + i)), c.complete);
      EXPECT_EQ(Text(field), model.Text1[static_cast<size_t>(i)]);
    }

    HWND heading = GetDlgItem(window, ids::kPostItTargetsHeading);
    HWND list = GetDlgItem(window, ids::kPostItTargets);
    EXPECT_TRUE(Shown(heading));
    EXPECT_EQ(Text(heading), texts::kTargetsHeading);
    ASSERT_TRUE(Shown(list));
    std::string lines;
    for (const auto& target : AllTargets(model))
      lines += (lines.empty() ? "" : "\r\n") + TargetLine(target);
    EXPECT_EQ(Text(list), lines);
    EXPECT_EQ(Text(list).find("FAILED: " + kFlashFailure) != std::string::npos, !c.complete);
    ExpectAllLinesInSight(list);
    EXPECT_TRUE(Shown(GetDlgItem(window, ids::kPostItExit)));
    ExpectNoOverlaps(window, 0);
  }
}

}  // namespace
}  // namespace tv::win::test
