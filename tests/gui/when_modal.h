#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace tv::gui::test {

// Runs `act` on the next modal window once it is up. A modal box runs its own event loop, so
// the test must act from a timer; this one looks every 10 ms and gives up after 5 s (the test
// then sees the box unanswered by its own checks).
inline void WhenModal(std::function<void(QWidget*)> act, int attemptsLeft = 500) {
  QTimer::singleShot(10, [act = std::move(act), attemptsLeft]() mutable {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal->isVisible()) {
      act(modal);
    } else if (attemptsLeft > 0) {
      WhenModal(std::move(act), attemptsLeft - 1);
    }
  });
}

}  // namespace tv::gui::test
