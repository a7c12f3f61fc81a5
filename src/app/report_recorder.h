#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/dialogs.h"

namespace tv {

// Passes every message on to the operator and keeps the reports' texts, so that a step which
// reports its own problems can also be named by them in the notice.
//
// Quiet, it is the person as a retry of pending targets meets them: nobody. A retry asks no
// question that was answered when the target was first tried, and its problems are said once,
// on the notice, not in a box each: messages are kept and not shown, questions are answered No
// (or Cancel), and only the progress of the wait reaches the window.
class ReportRecorder : public Dialogs {
 public:
  enum class Mode { PassOn, Quiet };
  explicit ReportRecorder(Dialogs& inner, Mode mode = Mode::PassOn) : inner_(inner), mode_(mode) {}

  Answer Message(const MessageRequest& request) override {
    if (mode_ == Mode::PassOn) {
      if (request.buttons == Buttons::Ok) reports_.push_back(request.text);
      return inner_.Message(request);
    }
    reports_.push_back(request.text);
    if (request.buttons == Buttons::YesNo) return Answer::No;
    return request.buttons == Buttons::RetryCancel ? Answer::Cancel : Answer::Ok;
  }
  std::optional<std::string> OpenFile(const FileOpenRequest& request) override {
    if (mode_ == Mode::Quiet) return std::nullopt;
    return inner_.OpenFile(request);
  }
  void ProcessEvents() override { inner_.ProcessEvents(); }
  bool ShowProgress(const WaitProgress& progress) override { return inner_.ShowProgress(progress); }
  void EndProgress() override { inner_.EndProgress(); }

  const std::vector<std::string>& Reports() const { return reports_; }
  // The first report that starts with one of the beginnings, else the last report, else empty.
  std::string ReportStartingWith(std::initializer_list<const char*> beginnings) const {
    for (const auto& report : reports_)
      for (const char* beginning : beginnings)
        if (report.rfind(beginning, 0) == 0) return report;
    return "";
  }

 private:
  Dialogs& inner_;
  Mode mode_;
  std::vector<std::string> reports_;
};

}  // namespace tv
