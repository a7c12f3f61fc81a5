#pragma once

#include <QPlainTextEdit>
#include <QString>
#include <QStringList>
#include <vector>

namespace tv::gui {

// One line of a target list; a failed one is set in bold and red, and its text says FAILED so
// that it reads in black and white too.
struct TargetLineText {
  QString text;
  bool failed = false;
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
