#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/dialogs.h"

namespace tv {

// Passes every message on to the operator and keeps the reports' texts, so that a step which
// reports its own problems can also be named by them in the notice.
class ReportRecorder : public Dialogs {
 public:
  explicit ReportRecorder(Dialogs& inner) : inner_(inner) {}

  Answer Message(const MessageRequest& request) override {
    if (request.buttons == Buttons::Ok) reports_.push_back(request.text);
    return inner_.Message(request);
  }
  std::optional<std::string> OpenFile(const FileOpenRequest& request) override {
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
  std::vector<std::string> reports_;
};

}  // namespace tv
