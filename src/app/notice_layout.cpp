#include "app/notice_layout.h"

namespace tv {

const std::vector<NoticePart>& NoticeParts(bool complete) {
  using Kind = NoticePart::Kind;
  // The first note of each notice is a heading; the last two of the complete one are what the
  // operator does next, after the targets.
  static const std::vector<NoticePart> kComplete{
      {Kind::Note, 0, true}, {Kind::Field, 0},
      {Kind::Field, 1},      {Kind::Note, 2},
      {Kind::Field, 2},      {Kind::Note, 1},
      {Kind::Field, 3},      {Kind::Targets, 0, false, false, true},
      {Kind::Note, 3, true}, {Kind::Note, 4, true},
  };
  static const std::vector<NoticePart> kIncomplete{
      {Kind::IncompleteNote, 0, true, true},
      {Kind::IncompleteNote, 1},
      {Kind::Targets, 0, false, false, true},
  };
  return complete ? kComplete : kIncomplete;
}

NoticePart NoticePartOf(NoticePart::Kind kind, int index) {
  for (bool complete : {true, false})
    for (const NoticePart& part : NoticeParts(complete))
      if (part.kind == kind && part.index == index) return part;
  return {kind, index};
}

}  // namespace tv
