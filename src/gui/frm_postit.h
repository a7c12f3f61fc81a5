#pragma once

#include <QWidget>
#include <array>

#include "app/window_models.h"

class QLineEdit;
class QPushButton;

namespace tv::gui {

// The completion notice: where the archives, the sample log and the print file went.
class FrmPostIt : public QWidget {
  Q_OBJECT

 public:
  explicit FrmPostIt(QWidget* parent = nullptr);

  // Fills the four fields from the model.
  void ShowFields(const PostItWindow& model);

 signals:
  // The Exit button, or the window closed by its frame.
  void exitRequested();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  std::array<QLineEdit*, 4> text1_{};
  QPushButton* exit_ = nullptr;
};

}  // namespace tv::gui
