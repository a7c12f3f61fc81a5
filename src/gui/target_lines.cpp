#include "gui/target_lines.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QScrollBar>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>
#include <algorithm>

namespace tv::gui {

namespace {

// From a short list to the usual seven targets with a few wrapped errors; past that it scrolls.
constexpr int kMinimumLines = 4;
constexpr int kMaximumLines = 16;
constexpr int kWidthInCharacters = 72;

}  // namespace

TargetLines::TargetLines(QWidget* parent) : QPlainTextEdit(parent) {
  setReadOnly(true);
  // Selectable, without a blinking cursor that would suggest the text can be edited.
  setTextInteractionFlags(Qt::TextSelectableByMouse);
  setLineWrapMode(QPlainTextEdit::WidgetWidth);
  setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  setMinimumWidth(fontMetrics().averageCharWidth() * kWidthInCharacters);
  FitHeight({});
}

void TargetLines::SetLines(const std::vector<TargetLineText>& lines) {
  bool same =
      lines.size() == shown_.size() &&
      std::equal(lines.begin(), lines.end(), shown_.begin(),
                 [](const TargetLineText& a, const TargetLineText& b) {
                   return a.text == b.text && a.failed == b.failed && a.heading == b.heading;
                 });
  if (same) return;
  shown_ = lines;

  int scrolled = verticalScrollBar()->value();
  clear();
  QTextCursor cursor(document());
  QTextCharFormat plain;
  QTextCharFormat heading;
  heading.setFontWeight(QFont::Bold);
  QTextCharFormat failed = heading;
  failed.setForeground(AlarmColour());
  for (size_t i = 0; i < lines.size(); ++i) {
    const QTextCharFormat& format = lines[i].failed ? failed : lines[i].heading ? heading : plain;
    if (i > 0) cursor.insertBlock();
    cursor.setBlockCharFormat(format);
    cursor.insertText(lines[i].text, format);
  }
  verticalScrollBar()->setValue(scrolled);
  FitHeight(lines);
}

// Tall enough for every line as it wraps at the narrowest, up to a limit past which it scrolls.
void TargetLines::FitHeight(const std::vector<TargetLineText>& lines) {
  QFont boldFont = font();
  boldFont.setBold(true);
  QFontMetrics plainMetrics = fontMetrics();
  QFontMetrics boldMetrics(boldFont);
  int margins = 2 * (frameWidth() + qRound(document()->documentMargin()));
  int width = std::max(1, minimumWidth() - margins - verticalScrollBar()->sizeHint().width());
  int rows = 1;  // a spare line: wrapping at words takes a little more than the text's length
  for (const TargetLineText& line : lines) {
    int advance =
        (line.failed || line.heading ? boldMetrics : plainMetrics).horizontalAdvance(line.text);
    rows += std::max(1, (advance + width - 1) / width);
  }
  rows = std::clamp(rows, kMinimumLines, kMaximumLines);
  setMinimumHeight(plainMetrics.lineSpacing() * rows + margins);
}

QSize TargetLines::sizeHint() const {
  return minimumSize();
}

QStringList TargetLines::Lines() const {
  if (document()->isEmpty()) return {};
  return toPlainText().split(QChar('\n'));
}

}  // namespace tv::gui
