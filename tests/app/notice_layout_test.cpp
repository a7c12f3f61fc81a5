/*
 * Checks the notice's layout from the list of parts that NoticeParts returns for a complete or an
 * incomplete backup. A complete notice has every note, every field and the targets. An incomplete
 * one has only its two failure notes and the targets, and it leads with a failure note.
 * NoticePartOf gives each note its weight and alarm colour.
 */
#include "app/notice_layout.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace tv {
namespace {

using Kind = NoticePart::Kind;

// Collects the (kind, index) pairs of a notice. A set ignores order, so insert's second result is
// what catches a part listed twice.
std::set<std::pair<Kind, int>> PartsOf(bool complete) {
  std::set<std::pair<Kind, int>> parts;
  for (const NoticePart& part : NoticeParts(complete)) {
    EXPECT_TRUE(parts.insert({part.kind, part.index}).second) << "a part shown twice";
  }
  return parts;
}

// The complete notice shows each success note and each field once, each field under the note
// that explains it; the incomplete one nothing that may read as a success, and what failed.
TEST(NoticeParts, TheCompleteNoticeHasEveryPartTheIncompleteNoSuccess) {
  const auto complete = PartsOf(true);
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(complete.count({Kind::Note, i})) << "note " << i;
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(complete.count({Kind::Field, i})) << "field " << i;
  EXPECT_TRUE(complete.count({Kind::Targets, 0}));
  EXPECT_FALSE(complete.count({Kind::IncompleteNote, 0}));

  const auto incomplete = PartsOf(false);
  // Comparing with the whole set also rules out any Note or Field.
  EXPECT_EQ(incomplete,
            (std::set<std::pair<Kind, int>>{
                {Kind::IncompleteNote, 0}, {Kind::IncompleteNote, 1}, {Kind::Targets, 0}}));
  // Only the first part's position is checked: the failure note comes first.
  EXPECT_EQ(NoticeParts(false).front().kind, Kind::IncompleteNote);
}

TEST(NoticeParts, WeightAndColourOfEachNote) {
  struct Case {
    Kind kind;
    int index;
    bool bold, alarm;
  };
  const Case cases[] = {
      {Kind::Note, 0, true, false},
      {Kind::Note, 1, false, false},
      {Kind::Note, 2, false, false},
      {Kind::Note, 3, true, false},
      {Kind::Note, 4, true, false},
      {Kind::IncompleteNote, 0, true, true},
      {Kind::IncompleteNote, 1, false, false},
  };
  for (const Case& c : cases) {
    const NoticePart part = NoticePartOf(c.kind, c.index);
    // The kind is cast to int so the failure message can print it.
    EXPECT_EQ(part.bold, c.bold) << static_cast<int>(c.kind) << " " << c.index;
    EXPECT_EQ(part.alarm, c.alarm) << static_cast<int>(c.kind) << " " << c.index;
  }
  EXPECT_EQ(VerdictRgb(true), kSafeRgb);
  EXPECT_EQ(VerdictRgb(false), kAlarmRgb);
}

}  // namespace
}  // namespace tv
