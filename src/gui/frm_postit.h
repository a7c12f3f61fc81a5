#pragma once

#include <QWidget>
#include <array>
#include <vector>

#include "app/backup_window_views.h"
#include "app/window_models.h"

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tv::gui {

class TargetLines;

// The completion notice: the verdict at the top (safe, or NOT backed up, with the casts), where
// the archives, the sample log and the print file went, and what became of each target, cast by
// cast, then the targets still pending. A backup that is not complete gets no word of success:
// its title and notes say so, and the failed and pending targets stand out. A complete notice
// counts down to the moment the timer closes it.
class FrmPostIt : public QWidget, public NoticeView {
  Q_OBJECT

 public:
  explicit FrmPostIt(QWidget* parent = nullptr);

  // Shows the model: its title, its notes, the four fields and the target lines.
  void ShowNotice(const PostItWindow& model) override;
  // Comes forward when it comes up.
  void SetNoticeVisible(bool visible) override;
  bool NoticeVisible() const override { return isVisible(); }

 signals:
  // The Exit button, or the window closed by its frame.
  void exitRequested();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void Arrange(bool complete);
  std::vector<QWidget*> PartWidgets() const;

  QLabel* verdict_ = nullptr;
  QGridLayout* parts_ = nullptr;
  std::array<QLineEdit*, 4> text1_{};
  std::array<QLabel*, 4> text1Labels_{};
  // kPostItNotes, by index: true only of a complete backup.
  std::array<QLabel*, 5> notes_{};
  std::array<QLabel*, 2> incompleteNotes_{};
  QLabel* targetsHeading_ = nullptr;
  TargetLines* targets_ = nullptr;
  QLabel* countdown_ = nullptr;
  QPushButton* exit_ = nullptr;
  bool arranged_ = false;
  bool arrangedComplete_ = true;
};

}  // namespace tv::gui
