#pragma once

#include <string>

#include "platform/dialogs.h"

namespace tv {

// Passes every message on to the operator and keeps the last report's text, so that a step
// which reports its own problems can also be named by them in the notice.
class ReportRecorder : public Dialogs {
 public:
  explicit ReportRecorder(Dialogs& inner) : inner_(inner) {}

  Answer Message(const MessageRequest& request) override {
    if (request.buttons == Buttons::Ok) lastReport_ = request.text;
    return inner_.Message(request);
  }
  std::optional<std::string> OpenFile(const FileOpenRequest& request) override {
    return inner_.OpenFile(request);
  }
  void ProcessEvents() override { inner_.ProcessEvents(); }
  bool ShowProgress(const WaitProgress& progress) override {
    return inner_.ShowProgress(progress);
  }
  void EndProgress() override { inner_.EndProgress(); }

  const std::string& LastReport() const { return lastReport_; }

 private:
  Dialogs& inner_;
  std::string lastReport_;
};

}  // namespace tv
