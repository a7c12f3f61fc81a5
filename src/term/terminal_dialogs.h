#pragma once

#include <ostream>
#include <string>

#include "platform/dialogs.h"
#include "term/line_input.h"

namespace tv {

// Message boxes and the file-open dialog as lines of text. A report is printed and does not
// wait; a question reads its answer ("y", "yes", "n", "no", "r", "retry", "c", "cancel", any
// case) and asks again on anything else; end of input answers No or Cancel.
class TerminalDialogs : public Dialogs {
 public:
  TerminalDialogs(LineInput& in, std::ostream& out) : in_(in), out_(out) {}

  Answer Message(const MessageRequest& request) override;
  // Reads a path, as a drive path (D:\1711SR\1711005.hex) or a host path; an empty line or
  // end of input cancels.
  std::optional<std::string> OpenFile(const FileOpenRequest& request) override;
  void ProcessEvents() override;
  // One line per archive as it ends, and every few seconds a row for each archive still
  // running (ProgressRow). The wait is
  // never abandoned here: end of input is how scripts run the program, and Ctrl+C ends the
  // program and its archivers at once, as a power loss would.
  bool ShowProgress(const WaitProgress& progress) override;
  void EndProgress() override { waiting_ = false; }

 private:
  LineInput& in_;
  std::ostream& out_;
  bool waiting_ = false;
  int lastStatusSecond_ = 0;
};

// A target's row of the progress as text: its label, a bar of its bytes written and read back
// ("[#####...............]", "?" while its size is not known) and its state in plain words.
std::string ProgressRow(const ProgressTarget& target);

}  // namespace tv
