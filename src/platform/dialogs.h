#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tv {

// The buttons a message box offers.
enum class Buttons { Ok, YesNo, RetryCancel };

// The button the operator pressed.
enum class Answer { Ok, Yes, No, Retry, Cancel };

struct MessageRequest {
  std::string text;
  Buttons buttons = Buttons::Ok;
  bool critical = false;  // the critical (stop) icon
  std::string title;      // empty: the program's own title
};

struct FileOpenRequest {
  std::string filter;            // "all Files (*.*)|*.*"
  std::string initialDirectory;  // as the operator writes paths (D:\1711SR\)
  std::string title;
};

// The answer of a box closed without one of its buttons (Escape, the window's close box, the end
// of the terminal's input): its negative button, so nothing goes ahead that was not agreed to.
inline Answer ClosedBoxAnswer(Buttons buttons) {
  switch (buttons) {
    case Buttons::YesNo:
      return Answer::No;
    case Buttons::RetryCancel:
      return Answer::Cancel;
    case Buttons::Ok:
      break;
  }
  return Answer::Ok;
}

// One target the program waits for while its archives are written and checked.
struct ProgressTarget {
  std::string label;  // "Local zip", "Flash drive zip", "Cruise zip"
  std::string path;   // the archive as the operator writes paths (C:\TEMP\1711001.zip)
  bool running = true;
  // In plain words: "writing", "testing", "copying the verified archive"; once ended
  // "verified (7 files)" or the failure.
  std::string state;
  // The archive's size in bytes (0 while it is not known: 7za is still writing it), and how
  // much of it has been written to the target and read back from it.
  std::uint64_t size = 0;
  std::uint64_t written = 0;
  std::uint64_t readBack = 0;
};

// How far a target's bytes have come, in thousandths: writing is the first half and the read
// back the second; -1 while the size is not known.
inline int ProgressPerMille(const ProgressTarget& target) {
  if (target.size == 0) return -1;
  const std::uint64_t done = target.written + target.readBack;
  const std::uint64_t whole = 2 * target.size;
  return static_cast<int>(std::min<std::uint64_t>(done, whole) * 1000 / whole);
}

// The wait for the archivers, as it stands: shown while it lasts, in the window or as lines.
struct WaitProgress {
  std::string title;  // "Verifying the backup of 1711001"
  std::vector<ProgressTarget> targets;
  int elapsedSeconds = 0;
  // The target that has just ended with this call, or -1: a terminal prints its line then.
  int justEnded = -1;
  // Where the wait counts its work (the casts of Check Cruise): done of total; total 0 where it
  // does not.
  int done = 0;
  int total = 0;
};

// Everything the program asks of a person: message boxes, the file-open dialog, and a chance
// for the window to handle pending events during long work. Each front end implements it;
// tests script it.
class Dialogs {
 public:
  virtual ~Dialogs() = default;
  virtual Answer Message(const MessageRequest& request) = 0;
  // The chosen file's full name, or nothing when the operator cancels.
  virtual std::optional<std::string> OpenFile(const FileOpenRequest& request) = 0;
  virtual void ProcessEvents() = 0;

  // Shows the wait for the archivers, or brings it up to date, and lets the window handle its
  // events. False when the operator has asked to abandon the wait. Called every few tenths of
  // a second while the wait lasts; EndProgress closes what it showed.
  virtual bool ShowProgress(const WaitProgress& /*progress*/) {
    ProcessEvents();
    return true;
  }
  virtual void EndProgress() {}

  // A report with an OK button only.
  void Report(const std::string& text, const std::string& title = "", bool critical = false) {
    Message({text, Buttons::Ok, critical, title});
  }
  bool AskYesNo(const std::string& text, const std::string& title = "", bool critical = false) {
    return Message({text, Buttons::YesNo, critical, title}) == Answer::Yes;
  }
};

}  // namespace tv
