#pragma once

#include <vector>

namespace tv {

// The colour of what alarms (a failed or pending line, the verdict of a notice that is not
// safe), and of a safe verdict, as 0xRRGGBB. The words say it as well.
inline constexpr unsigned kAlarmRgb = 0xB00000;
inline constexpr unsigned kSafeRgb = 0x006000;

// One part of the completion notice below its verdict.
struct NoticePart {
  enum class Kind {
    Note,            // captions::kPostItNotes[index]
    IncompleteNote,  // captions::kPostItIncompleteNotes[index]
    Field,           // Text1[index] under its label, captions::kPostItLabels[index]
    Targets,         // the "Targets:" heading and the target lines, when there are lines
  };
  Kind kind;
  int index = 0;
  bool bold = false;
  bool alarm = false;      // in kAlarmRgb
  bool gapBefore = false;  // a little more room above it: a group of its own
};

// The parts of the notice, top to bottom, that both windows show: the complete one has its
// success notes and the fields that name where the backup went, each field under the note that
// explains it; the incomplete one has nothing that may read as a success.
const std::vector<NoticePart>& NoticeParts(bool complete);

// The part of either notice that shows this note or field, with its weight and colour.
NoticePart NoticePartOf(NoticePart::Kind kind, int index);

// The verdict's colour.
inline unsigned VerdictRgb(bool complete) {
  return complete ? kSafeRgb : kAlarmRgb;
}

}  // namespace tv
