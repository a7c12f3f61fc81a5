/*
 * Serves the program's dialogs from two queues, filled in order by Then and ThenFile, and records
 * every request it is given. A box with only Ok takes nothing from the queue. A question with no
 * answer left, or an answer its buttons do not offer, is logged in problems_ and gets the
 * closed-box answer. A file dialog with nothing queued is logged and returns nothing.
 */
#include "support/scripted_dialogs.h"

namespace tv::test {

ScriptedDialogs& ScriptedDialogs::Then(Answer answer) {
  answers_.push_back(answer);
  return *this;
}

ScriptedDialogs& ScriptedDialogs::ThenFile(std::optional<std::string> fileName) {
  files_.push_back(std::move(fileName));
  return *this;
}

Answer ScriptedDialogs::Message(const MessageRequest& request) {
  messages.push_back(request);
  if (request.buttons == Buttons::Ok) return Answer::Ok;
  Answer fallback = ClosedBoxAnswer(request.buttons);
  if (answers_.empty()) {
    problems_.push_back("unscripted question: " + request.text);
    return fallback;
  }
  Answer answer = answers_.front();
  answers_.pop_front();
  // Any box that is not YesNo is checked against Retry and Cancel.
  bool offered = request.buttons == Buttons::YesNo
                     ? (answer == Answer::Yes || answer == Answer::No)
                     : (answer == Answer::Retry || answer == Answer::Cancel);
  // The wrong answer has already left the queue, so each later answer still goes to the next
  // question.
  if (!offered) {
    problems_.push_back("answer not offered by the box: " + request.text);
    return fallback;
  }
  return answer;
}

std::optional<std::string> ScriptedDialogs::OpenFile(const FileOpenRequest& request) {
  fileDialogs.push_back(request);
  if (files_.empty()) {
    problems_.push_back("unscripted file dialog: " + request.title);
    return std::nullopt;
  }
  auto result = files_.front();
  files_.pop_front();
  return result;
}

std::vector<std::string> ScriptedDialogs::Texts() const {
  std::vector<std::string> texts;
  for (const auto& m : messages) texts.push_back(m.text);
  return texts;
}

}  // namespace tv::test
