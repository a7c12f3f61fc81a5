#pragma once

#include <ostream>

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

 private:
  LineInput& in_;
  std::ostream& out_;
};

}  // namespace tv
