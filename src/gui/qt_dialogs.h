#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include "platform/dialogs.h"

namespace tv {
class FileSystem;
}

namespace tv::gui {

class ProgressBox;

// Message boxes and the file-open dialog of the desktop, behind the program's Dialogs.
class QtDialogs : public Dialogs {
 public:
  // programTitle is the title of a message box that names none.
  QtDialogs(const FileSystem& files, QString programTitle);
  ~QtDialogs() override;
  QtDialogs(const QtDialogs&) = delete;
  QtDialogs& operator=(const QtDialogs&) = delete;

  // The window the boxes belong to (they are modal to it); none: application modal.
  void SetParent(QWidget* parent) { parent_ = parent; }

  Answer Message(const MessageRequest& request) override;
  std::optional<std::string> OpenFile(const FileOpenRequest& request) override;
  void ProcessEvents() override;
  // The wait for the archivers in a window of its own, not modal (see ProgressBox).
  bool ShowProgress(const WaitProgress& progress) override;
  void EndProgress() override;

  // The box of the wait while it is up, else null.
  ProgressBox* Progress() const;

 private:
  const FileSystem& files_;
  QString programTitle_;
  QPointer<QWidget> parent_;
  // Owned by parent_ when it has one; deleted by EndProgress either way.
  QPointer<ProgressBox> progress_;
};

// "all Files (*.*)|*.*" (description|pattern pairs) in Qt's form "all Files (*.*)", pairs
// joined by ";;". A description that does not show its patterns gets them appended.
QString QtFileFilter(const std::string& filter);

}  // namespace tv::gui
