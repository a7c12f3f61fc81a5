#pragma once

#include <QColor>
#include <QPlainTextEdit>
#include <QString>
#include <QStringList>
#include <vector>

#include "app/notice_layout.h"

namespace tv::gui {

// The colour of whatever is not backed up, wherever a window marks it; the words say it too.
inline QColor AlarmColour() {
  return QColor(QRgb(kAlarmRgb));
}

// One line of a target list; a failed one is set in bold and red, and its text says so (FAILED,
// PENDING) that it reads in black and white too. A heading is set in bold.
struct TargetLineText {
  QString text;
  bool failed = false;
  bool heading = false;
};

// The targets of a backup, one line each, in a read-only box: a long failure text wraps, even
// inside a path, and more lines than fit scroll, so nothing is cut off; the operator can select
// and copy an error.
class TargetLines : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit TargetLines(QWidget* parent = nullptr);

  // Shows these lines. The same lines again leave the view alone (scroll position, selection),
  // so that an operator reading an error is not disturbed by an update that changed nothing.
  void SetLines(const std::vector<TargetLineText>& lines);

  QStringList Lines() const;

  // As small as SetLines allows; the window may be made larger.
  QSize sizeHint() const override;

 private:
  void FitHeight(const std::vector<TargetLineText>& lines);

  std::vector<TargetLineText> shown_;
};

}  // namespace tv::gui
