/*
 * Drives the Program from a terminal. RunTerminal builds the dialogs and host, loads the program
 * and hands the loop to Console. On each turn Console shows the main window or the completion
 * notice and reads one line, waiting no longer than the window's timer allows; it then either
 * ticks the timer or turns the line into a button click or a field change. RunCheckCruise instead
 * runs the check with an empty input, so every question meets end of input, and then prints the
 * check window and writes the requested report files.
 */
#include "term/terminal_front_end.h"

#include <chrono>
#include <sstream>

#include "app/cruise_map.h"
#include "app/program.h"
#include "term/terminal_dialogs.h"
#include "term/terminal_windows.h"
#include "text/text_ops.h"

namespace tv {

namespace {

// A report file written whole (FileSystem::WriteWhole), so that a reader never finds half of
// it. The text ends its lines itself.
bool WriteWhole(FileSystem& files, std::ostream& out, const std::string& path,
                const std::string& text) {
  if (files.WriteWhole(path, text)) return true;
  out << "Cant write " << path << "\n";
  return false;
}

// How long the notice, or the window, waits for a line before the timer ticks.
int TickWait(const BackupWindow& window) {
  // A zero or negative interval means there is no timer, and -1 makes ReadLine wait until a line
  // or end of input comes.
  return window.TimerInterval > 0 ? window.TimerInterval : -1;
}

class Console {
 public:
  Console(Program& program, LineInput& in, std::ostream& out)
      : program_(program), in_(in), out_(out) {}

  void Run() {
    // Each turn handles one line or one timer tick; when neither window is visible the program is
    // told to quit, so the loop cannot spin with nothing to read.
    while (!program_.Ended()) {
      ShowNoticeOnce();
      if (program_.Backup().Visible) {
        MainWindowTurn();
      } else if (program_.PostIt().Visible) {
        NoticeTurn();
      } else {
        program_.Command1_Click(command1::kQuit);  // no window left to work in
      }
    }
  }

 private:
  void ShowNoticeOnce() {
    const bool visible = program_.PostIt().Visible;
    if (visible && !noticeShown_) PrintPostIt(out_, program_.PostIt());
    // Tracking visibility instead of setting a one-off flag means a notice that is hidden and
    // later shown again is printed again.
    noticeShown_ = visible;
  }

  // The notice alone: Enter or end of input is its Exit button; otherwise the timer ends it.
  void NoticeTurn() {
    std::string line;
    switch (Read("Press Enter to exit > ", line)) {
      case LineInput::Result::Timeout:
        return;
      case LineInput::Result::End:
      case LineInput::Result::Line:
        program_.PostItExit();
        return;
    }
  }

  void MainWindowTurn() {
    const BackupWindow& window = program_.Backup();
    if (!windowShown_) {
      PrintBackupWindow(out_, window);
      windowShown_ = true;
    } else if (window.RunStatus != runStatusShown_) {
      PrintRunStatus(out_, window);  // a run has ended: its result stays on the screen
    }
    runStatusShown_ = window.RunStatus;
    std::string line;
    switch (Read("> ", line)) {
      case LineInput::Result::Timeout:
        return;
      case LineInput::Result::End:
        program_.Command1_Click(command1::kQuit);
        return;
      case LineInput::Result::Line:
        Execute(line);
        return;
    }
  }

  // Reads a line after the prompt. While nobody types the window's timer ticks; the prompt
  // stays on the screen meanwhile and is not printed again.
  LineInput::Result Read(const char* prompt, std::string& line) {
    if (!prompted_) out_ << prompt << std::flush;
    prompted_ = true;
    const LineInput::Result result = in_.ReadLine(line, TickWait(program_.Backup()));
    if (result == LineInput::Result::Timeout) {
      program_.Timer1_Timer();
      // A tick that ends the program leaves the cursor after the prompt, so a line end is printed
      // before whatever follows.
      if (program_.Ended()) out_ << "\n";
      return result;
    }
    prompted_ = false;
    if (result == LineInput::Result::End) out_ << "\n";
    return result;
  }

  void Execute(const std::string& line) {
    std::istringstream words(line);
    std::string command;
    words >> command;
    command = Lower(command);
    BackupWindow& window = program_.Backup();
    if (command.empty()) return;
    if (command == "cfg") return program_.Command1_Click(command1::kCreateOrUpdateCfg);
    if (command == "quit") return program_.Command1_Click(command1::kQuit);
    if (command == "zip" || command == "batch") {
      program_.Command1_Click(command == "zip" ? command1::kZipBackup : command1::kBatchBackup);
      if (!program_.Ended())
        out_ << "  3 Cast Number:          " << window.Text1[text1::kCastNumber] << "\n";
      return;
    }
    if (command == "show") return PrintBackupWindow(out_, window);
    if (command == "help") return PrintHelp(out_);
    if (command == "exit" && program_.PostIt().Visible) return program_.PostItExit();
    if (command == "set") {
      int field = 0;
      // A missing number, or a field outside text1::kFirst to text1::kLast, falls through to the
      // other commands and ends in Not understood; only the one space after the number is dropped,
      // so any further leading spaces stay in the field.
      if (words >> field && field >= text1::kFirst && field <= text1::kLast) {
        std::string text;
        std::getline(words, text);
        if (!text.empty() && text.front() == ' ') text.erase(0, 1);
        window.Text1[field] = text;
        return;
      }
    }
    std::string value;
    // A bare "check" runs Check Cruise; std::ws skips trailing blanks, so "check " counts as bare,
    // while "check 1 on" goes on to the check-box form below.
    if (command == "check" && !(words >> std::ws).good()) {
      program_.Command1_Click(command1::kCheckCruise);
      return PrintCheckWindowOnce();
    }
    if (command == "mend") {
      program_.BackUpAgain();
      return PrintCheckWindowOnce();
    }
    if (command == "check") {
      int box = -1;
      if (words >> box >> value && box >= 0 && box < check1::kCount &&
          OnOff(Lower(value), window.Check1[box]))
        return;
    }
    if (command == "order" && words >> value) {
      value = Lower(value);
      if (value == "deep" || value == "shallow") {
        window.Option1 = value == "deep" ? option1::kDeep : option1::kShallow;
        return;
      }
    }
    if (command == "auto" && words >> value && OnOff(Lower(value), window.chkAuto)) return;
    out_ << "Not understood: " << Trim(line) << " (type help)\n";
  }

  void PrintCheckWindowOnce() {
    CheckCruiseWindow& check = program_.CheckWindow();
    if (!check.Visible) return;
    PrintCheckWindow(out_, check);
    check.Visible = false;  // printed: the terminal's window is closed
  }

  // Only the exact words on and off are accepted; anything else leaves target as it was and
  // returns false.
  static bool OnOff(const std::string& value, bool& target) {
    if (value != "on" && value != "off") return false;
    target = value == "on";
    return true;
  }

  Program& program_;
  LineInput& in_;
  std::ostream& out_;
  bool windowShown_ = false;
  bool noticeShown_ = false;
  bool prompted_ = false;
  std::string runStatusShown_;
};

}  // namespace

int RunTerminal(FileSystem& files, ProcessLauncher& launcher, const Clock& clock, LineInput& in,
                std::ostream& out, const std::string& settingsPath) {
  TerminalDialogs dialogs(in, out);
  Host host{files, launcher, clock, dialogs};
  Program program(host, settingsPath);
  // The program's progress lines are printed and flushed as they come, so they appear while a run
  // is still going.
  program.SetProgressListener([&out](const std::string& line) {
    out << line << "\n" << std::flush;
  });

  program.Load();
  Console(program, in, out).Run();
  return program.ExitStatus();
}

int RunCheckCruise(FileSystem& files, ProcessLauncher& launcher, const Clock& clock,
                   std::ostream& out, const std::string& csvPath, const std::string& mapPath,
                   bool mend, const std::string& settingsPath) {
  std::istringstream nothing;
  StreamInput noAnswers(nothing);  // end of input: every question answers No or Cancel
  TerminalDialogs dialogs(noAnswers, out);
  Host host{files, launcher, clock, dialogs};
  Program program(host, settingsPath);
  program.CheckCruiseAlone(mend);
  // When the check did not get as far as opening its window, there is no report to print or write,
  // and the program's status is returned unchanged.
  if (!program.CheckWindow().Visible) return program.ExitStatus();
  const CruiseCheckReport& report = program.CheckWindow().Report;
  PrintCheckWindow(out, program.CheckWindow());
  bool written = true;
  // WriteWhole is called before && written, so the map is still written after the CSV failed;
  // written ends false if either write failed.
  if (!csvPath.empty()) written = WriteWhole(files, out, csvPath, report.Csv()) && written;
  if (!mapPath.empty())
    written = WriteWhole(files, out, mapPath,
                         CruiseMapSvg(LayOutCruiseMap(report, kMapFileWidth, kMapFileHeight),
                                      report.Heading())) &&
              written;
  if (written) return program.ExitStatus();
  // A failed write turns an otherwise normal result into kExitInternalError but never hides a gap
  // or QA status that the check returned.
  return program.ExitStatus() == kExitNormal ? kExitInternalError : program.ExitStatus();
}

}  // namespace tv
