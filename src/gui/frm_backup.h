#pragma once

#include <QWidget>
#include <array>
#include <functional>
#include <memory>

#include "app/handler_runner.h"
#include "app/window_models.h"

class QCheckBox;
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
// report and the timer that belong to it. Every handler runs in the Program; the window passes the
// operator's edits into the Program's models and shows the models again after each call.
class FrmBackup : public QWidget {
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
  void ConnectEdits();

  // Through runner_: one handler at a time, then the window shows what it left.
  void Run(const std::function<void()>& handler);
  void RunEnding(const std::function<void()>& handler);
  void SetCommandsEnabled(bool enabled);
  void ShowFields();
  void ShowWindows();
  void ShowCheckCruise();
  void CloseCheckCruise();
  void UpdateTimer();
  void EndIfDone();

  Program& program_;
  Dialogs& dialogs_;
  HandlerRunner runner_{program_, [this](bool on) { SetCommandsEnabled(on); },
                        [this] {
                          ShowFields();
                          ShowWindows();
                          UpdateTimer();
                          EndIfDone();
                        }};
  bool endReported_ = false;

  std::array<QLineEdit*, 7> text1_{};  // items 1 to 6
  std::array<QCheckBox*, 3> check1_{};
  std::array<QRadioButton*, 2> option1_{};
  QCheckBox* chkAuto_ = nullptr;
  std::array<QPushButton*, 5> command1_{};
  QPlainTextEdit* text2_ = nullptr;
  QLabel* status_ = nullptr;
  QTimer* timer1_ = nullptr;
  // A window of its own: hiding the main window leaves it up.
  std::unique_ptr<FrmPostIt> postIt_;
  std::unique_ptr<FrmCheckCruise> checkCruise_;
  // Check Cruise has run since the report window last took the Program's report.
  bool checkReportStale_ = false;
};

}  // namespace tv::gui
