// The Check Cruise window's rules without a toolkit: a view that keeps what it was told to show.
#include "app/check_cruise_presenter.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/captions.h"
#include "support/scripted_dialogs.h"
#include "support/temp_dir.h"

namespace tv {
namespace {

// Keeps what the presenter showed, as a window would; its save dialog is scripted.
struct ShownReport : CheckCruiseView {
  std::string heading;
  std::vector<std::string> summary;
  std::size_t items = 0;
  const CruiseCheckReport* map = nullptr;
  int item = -2;
  int mapRow = -2;
  std::string detail;
  int done = -1, total = -1;
  std::string progress;
  std::optional<std::string> chosenName;  // the operator's answer to the save dialog
  std::string offeredName;

  void ShowReport(const CheckReportShown& shown) override {
    heading = shown.heading;
    summary = shown.summary;
    items = shown.items;
    map = shown.report;
  }
  void ShowSelection(const CheckSelectionShown& shown) override {
    item = shown.item;
    mapRow = shown.row;
    detail = shown.detail;
  }
  void ShowProgress(int d, int t, const std::string& text) override {
    done = d;
    total = t;
    progress = text;
  }
  std::optional<std::string> AskReportFileName(const std::string& suggested) override {
    offeredName = suggested;
    return chosenName;
  }
};

CastCheckRow Row(const std::string& base, CheckState state = CheckState::Ok) {
  CastCheckRow row;
  row.baseName = base;
  for (auto& cell : row.cells) cell = {state, "", ""};
  row.qa.checked = true;
  return row;
}

// 1711001 complete and OK; 1711017 its flash drive zip missing, a deck test; 1711031 its CTD
// copy differing, its manifest not checked, a QA error and a warning.
CruiseCheckReport ThreeCasts() {
  CruiseCheckReport report;
  report.cruise = "1711";
  report.at = DateTime{2017, 11, 14, 10, 40, 22};
  report.rows = {Row("1711001"), Row("1711017"), Row("1711031")};
  report.rows[0].cells[kCheckLocalZip].detail = "7 files, CRC-32 as the sources";
  report.rows[1].cells[kCheckFlashZip] = {CheckState::Missing, "K:\\1711SR\\1711017.zip", ""};
  report.rows[1].qa.deckTest = true;
  report.rows[1].qa.deckTestWhy = "station number 999";
  report.rows[2].cells[kCheckCtdCopies] = {CheckState::Differs, "1711031.hex differs", ""};
  report.rows[2].cells[kCheckManifest] = {CheckState::NotChecked, "", ""};
  report.rows[2].qa.Add(QaLevel::Error, "1711031.hdr: no NMEA UTC (Time) line");
  report.rows[2].qa.Add(QaLevel::Warning, "1711031.nav: no readable position on its second line");
  return report;
}

class CheckPresenter : public ::testing::Test {
 protected:
  void SetUp() override { presenter.ShowReport(ThreeCasts()); }

  test::ScriptedDialogs dialogs;
  ShownReport view;
  CheckCruisePresenter presenter{dialogs, view};
};

TEST_F(CheckPresenter, EachCellsWordsColourAndWeight) {
  struct Case {
    int item, column;
    const char* text;
    const char* detail;
    std::optional<unsigned> rgb;
    bool bold;
  };
  const unsigned qaError = ThreeCasts().rows[2].qa.CellRgb();
  const unsigned deckTest = ThreeCasts().rows[1].qa.CellRgb();
  const Case cases[] = {
      {0, kCheckTableCastColumn, "1711001", "1711001", std::nullopt, false},
      {0, 1 + kCheckLocalZip, "OK", "7 files, CRC-32 as the sources", 0xC6EFC6, false},
      {1, 1 + kCheckFlashZip, "missing", "K:\\1711SR\\1711017.zip", 0xFFC880, true},
      {2, 1 + kCheckCtdCopies, "differs", "1711031.hex differs", 0xF29090, true},
      {2, 1 + kCheckManifest, "-", "", 0xDCDCDC, false},
      {0, kCheckTableQaColumn, "OK", "", ThreeCasts().rows[0].qa.CellRgb(), false},
      {1, kCheckTableQaColumn, "deck test",
       "deck test: station number 999; left out of the track and the errors", deckTest, false},
      {2, kCheckTableQaColumn, "error",
       "error: 1711031.hdr: no NMEA UTC (Time) line\n"
       "warning: 1711031.nav: no readable position on its second line",
       qaError, true},
      {3, 1, "", "", std::nullopt, false},  // past the last item
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.item) + "," + std::to_string(c.column));
    const CheckCellLook look = presenter.CellOf(c.item, c.column);
    EXPECT_EQ(look.text, c.text);
    EXPECT_EQ(look.detail, c.detail);
    EXPECT_EQ(look.rgb, c.rgb);
    EXPECT_EQ(look.bold, c.bold);
  }
  // Four states, four colours: the words say the same, the colours tell them apart at a glance.
  EXPECT_NE(qaError, deckTest);
  EXPECT_EQ(std::string(CheckTableTitle(kCheckTableQaColumn)), "QA");
  EXPECT_EQ(std::string(CheckTableTitle(1 + kCheckSampleLog)), "Sample log");
  EXPECT_EQ(CheckTableTitle(kCheckTableColumns), nullptr);
}

TEST_F(CheckPresenter, HeadingSummaryAndMapOfTheReport) {
  EXPECT_EQ(view.heading, "Cruise 1711, checked 2017-11-14 10:40");
  const CruiseCheckReport report = ThreeCasts();
  ASSERT_FALSE(view.summary.empty());
  EXPECT_EQ(view.summary.front(), "1 of 3 casts complete");
  std::string joined;
  for (const auto& line : view.summary) joined += (joined.empty() ? "" : "; ") + line;
  EXPECT_EQ(joined, report.Summary());
  EXPECT_EQ(view.items, 3u);
  ASSERT_NE(view.map, nullptr);
  EXPECT_EQ(view.map->rows.size(), 3u);
  EXPECT_EQ(view.item, -1);
  EXPECT_EQ(view.detail, kNoCastSelected);

  presenter.ShowReport(CruiseCheckReport{});
  EXPECT_EQ(view.summary, std::vector<std::string>{"0 of 0 casts complete"});
  EXPECT_EQ(view.items, 0u);
}

// The table, the map and the problems-only view share one selection; the details list what
// failed first.
TEST_F(CheckPresenter, OneSelectionForTheTableTheMapAndTheDetails) {
  presenter.MapClicked(1);
  EXPECT_EQ(view.item, 1);
  EXPECT_EQ(view.mapRow, 1);
  EXPECT_EQ(presenter.SelectedRow(), 1);
  EXPECT_EQ(view.detail.substr(0, view.detail.find('\n')), "1711017: not backed up in every place");
  EXPECT_NE(view.detail.back(), '\n');

  // Problems only: 1711001 is left out, the selected 1711017 stays selected as the first item.
  presenter.ProblemsOnlyToggled(true);
  EXPECT_EQ(view.items, 2u);
  EXPECT_EQ(view.item, 0);
  EXPECT_EQ(view.mapRow, 1);
  EXPECT_EQ(presenter.RowOf(1), 2);
  EXPECT_EQ(presenter.CellOf(0, kCheckTableCastColumn).text, "1711017");

  // A cast the table does not list cannot be selected.
  presenter.MapClicked(0);
  EXPECT_EQ(view.item, -1);
  EXPECT_EQ(presenter.SelectedRow(), -1);
  EXPECT_EQ(view.detail, kNoCastSelected);

  presenter.ItemSelected(1);
  EXPECT_EQ(view.mapRow, 2);
  presenter.ProblemsOnlyToggled(false);
  EXPECT_EQ(view.items, 3u);
  EXPECT_EQ(view.item, 2);

  // A new report clears the selection: its rows may be other casts.
  presenter.ShowReport(ThreeCasts());
  EXPECT_EQ(view.item, -1);
  EXPECT_EQ(view.mapRow, -1);
}

TEST_F(CheckPresenter, TheBarCountsTheCastsChecked) {
  presenter.ShowProgress(12, 300);
  EXPECT_EQ(view.done, 12);
  EXPECT_EQ(view.total, 300);
  EXPECT_EQ(view.progress, "12 of 300 casts checked");
}

TEST_F(CheckPresenter, SaveWritesTheCsvOrSaysWhyNot) {
  test::TempDir temp;
  temp.Write("old.csv", "old report\r\n");
  const std::string written = temp / "1711.csv";
  const std::string replaced = temp / "old.csv";
  const std::string nowhere = temp / "no such folder/1711.csv";
  struct Case {
    std::optional<std::string> chosen;
    bool saved;
  };
  const Case cases[] = {
      {std::nullopt, false},  // cancelled: nothing written, nothing said
      {written, true},
      {replaced, true},
      {nowhere, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chosen.value_or("cancelled"));
    ShownReport shown;
    test::ScriptedDialogs operatorAtWindow;
    CheckCruisePresenter saving(operatorAtWindow, shown);
    saving.ShowReport(ThreeCasts());
    saving.SetSuggestedFileName("1711 check cruise.csv");
    shown.chosenName = c.chosen;
    saving.SaveClicked();
    EXPECT_EQ(shown.offeredName, "1711 check cruise.csv");
    if (c.saved) {
      EXPECT_EQ(test::ReadFileBytes(*c.chosen), ThreeCasts().Csv());
      EXPECT_TRUE(operatorAtWindow.messages.empty());
      continue;
    }
    if (!c.chosen) {
      EXPECT_TRUE(operatorAtWindow.messages.empty());
      continue;
    }
    // Why not, in the host's words, and nothing left under the name or beside it.
    ASSERT_EQ(operatorAtWindow.messages.size(), 1u);
    const MessageRequest& told = operatorAtWindow.messages[0];
    EXPECT_EQ(told.text.rfind("The report could not be saved to " + nowhere + ": ", 0), 0u)
        << told.text;
    EXPECT_GT(told.text.size(), ("The report could not be saved to " + nowhere + ": ").size());
    EXPECT_TRUE(told.critical);
    EXPECT_EQ(told.title, captions::kCheckCruiseTitle);
    EXPECT_FALSE(temp.Exists("no such folder"));
  }
}

}  // namespace
}  // namespace tv
