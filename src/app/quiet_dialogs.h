#pragma once

#include <string>
#include <vector>

#include "platform/dialogs.h"

namespace tv {

// The person as a retry of pending targets meets them: nobody. A retry asks no question that
// was answered when the target was first tried, and its problems are said once, on the notice,
// not in a box each: reports are kept, questions are answered No (or Cancel), and only the
// progress of the wait reaches the window.
class QuietDialogs : public Dialogs {
 public:
  explicit QuietDialogs(Dialogs& inner) : inner_(inner) {}

  Answer Message(const MessageRequest& request) override {
    reports_.push_back(request.text);
    switch (request.buttons) {
      case Buttons::YesNo:
        return Answer::No;
      case Buttons::RetryCancel:
        return Answer::Cancel;
      case Buttons::Ok:
        break;
    }
    return Answer::Ok;
  }
  std::optional<std::string> OpenFile(const FileOpenRequest& /*request*/) override {
    return std::nullopt;
  }
  void ProcessEvents() override { inner_.ProcessEvents(); }
  bool ShowProgress(const WaitProgress& progress) override { return inner_.ShowProgress(progress); }
  void EndProgress() override { inner_.EndProgress(); }

  const std::vector<std::string>& Reports() const { return reports_; }

 private:
  Dialogs& inner_;
  std::vector<std::string> reports_;
};

}  // namespace tv
