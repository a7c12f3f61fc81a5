#pragma once

#include <QWidget>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "app/backup_window_presenter.h"
#include "app/window_models.h"

class QCheckBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTimer;

namespace tv {
class Dialogs;
class Program;
}  // namespace tv

namespace tv::gui {

class FrmCheckCruise;
class FrmPostIt;

// The main window: the settings as fields, the five commands, and the notice, the Check Cruise
// report and the timer that belong to it, as Qt widgets. The presenter holds the rules: the
// window forwards the operator's actions to it and shows what it is told.
class FrmBackup : public QWidget, private BackupWindowView {
  Q_OBJECT

 public:
  // dialogs is the one the Program asks through; the window lets it handle pending events
  // while the batch backup reports progress.
  FrmBackup(Program& program, Dialogs& dialogs, QWidget* parent = nullptr);
  ~FrmBackup() override;

  // The load handler: start-up and, in automatic mode, the whole backup.
  void Load();

  FrmPostIt& PostIt() { return *postIt_; }
  FrmCheckCruise& CheckCruise() { return *checkCruise_; }
  QTimer& Timer1() { return *timer1_; }

 signals:
  // The Program has ended; the application leaves its event loop with this status as well.
  void ended(int status);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildControls();
  // The heading above the read-only Text2 (added too); returned for the window's layout.
  QWidget* AddHeading();
  // Each makes its part of the window and returns its layout.
  QGridLayout* AddSettingsFields();
  QHBoxLayout* AddBottleOrder();
  QHBoxLayout* AddCommands();
  void ConnectEdits();

  // BackupWindowView
  void ShowForm(const BackupForm& form) override;
  void SetMainVisible(bool visible) override { setVisible(visible); }
  bool MainVisible() const override { return isVisible(); }
  void SetTimer1(int interval) override;

  void ShowRunStatus(const NoticeLine& line);

  std::array<QLineEdit*, text1::kLast + 1> text1_{};  // items kFirst to kLast
  std::array<QCheckBox*, check1::kCount> check1_{};
  std::array<QRadioButton*, option1::kCount> option1_{};
  QCheckBox* chkAuto_ = nullptr;
  std::array<QPushButton*, command1::kCount> command1_{};
  QPlainTextEdit* text2_ = nullptr;
  QLabel* status_ = nullptr;
  QLabel* runStatus_ = nullptr;
  QTimer* timer1_ = nullptr;
  // A window of its own: hiding the main window leaves it up.
  std::unique_ptr<FrmPostIt> postIt_;
  std::unique_ptr<FrmCheckCruise> checkCruise_;
  // Made once the widgets stand; goes first.
  std::unique_ptr<BackupWindowPresenter> presenter_;
};

}  // namespace tv::gui
