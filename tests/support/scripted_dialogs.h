#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/dialogs.h"

namespace tv::test {

// Answers the program's questions from a queue and records every message. A question that was
// not scripted, or an answer the box does not offer, is recorded as a problem; a test checks
// Problems() is empty at its end.
class ScriptedDialogs : public Dialogs {
 public:
  // Queue the answer to the next question (Yes/No or Retry/Cancel box).
  ScriptedDialogs& Then(Answer answer);
  // Queue the file-open dialog's result (nothing: cancelled).
  ScriptedDialogs& ThenFile(std::optional<std::string> fileName);

  Answer Message(const MessageRequest& request) override;
  std::optional<std::string> OpenFile(const FileOpenRequest& request) override;
  void ProcessEvents() override { ++eventsProcessed; }

  // Every message box shown, in order.
  std::vector<MessageRequest> messages;
  std::vector<FileOpenRequest> fileDialogs;
  int eventsProcessed = 0;

  // The texts of all messages, for quick comparisons.
  std::vector<std::string> Texts() const;
  const std::vector<std::string>& Problems() const { return problems_; }
  bool AllAnswersUsed() const { return answers_.empty() && files_.empty(); }

 private:
  std::deque<Answer> answers_;
  std::deque<std::optional<std::string>> files_;
  std::vector<std::string> problems_;
};

}  // namespace tv::test
