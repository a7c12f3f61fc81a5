#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <vector>

#include "platform/dialogs.h"

class QCloseEvent;
class QLabel;
class QMessageBox;
class QGridLayout;
class QProgressBar;
class QPushButton;

namespace tv::gui {

// The wait for the archivers: one row per target (its label and archive, a bar of the bytes
// written and read back, and in a column of its own what it is doing or how it ended, in plain
// words), the time waited so far, and Abandon. A window of its own and not modal: the wait goes on
// behind it, and behind the question that Abandon asks.
class ProgressBox : public QWidget {
  Q_OBJECT

 public:
  // parent, when there is one, is the window the box belongs to; hidden or not, the box shows.
  explicit ProgressBox(QWidget* parent = nullptr);

  // Shows the wait as it stands; the first call brings the box up.
  void Show(const WaitProgress& progress);

  // The operator has agreed to stop waiting.
  bool Abandoned() const { return abandoned_; }

 signals:
  void abandonAgreed();

 protected:
  // The frame's close button asks as Abandon does: the box goes only with the wait.
  void closeEvent(QCloseEvent* event) override;

 private:
  void AskToAbandon();
  // One row of widgets per target, made as the targets first appear.
  void ShowTargets(const std::vector<ProgressTarget>& targets);

  struct Row {
    QLabel* target = nullptr;
    QProgressBar* bar = nullptr;
    QLabel* state = nullptr;
  };

  QLabel* heading_ = nullptr;
  QProgressBar* overall_ = nullptr;  // done of total, shown where the wait counts its work
  QGridLayout* rows_ = nullptr;
  std::vector<Row> shownRows_;
  QLabel* elapsed_ = nullptr;
  QPushButton* abandon_ = nullptr;
  QPointer<QMessageBox> question_;
  bool shown_ = false;
  bool abandoned_ = false;
};

}  // namespace tv::gui
