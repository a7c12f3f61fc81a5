#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace tv::gui::test {

// Runs `act` on the next modal window once it is up. A modal box runs its own event loop, so
// the test must act from a timer; this one looks every 10 ms for as long as it takes: a busy
// machine may take seconds to show the box, and a watcher that gave up would leave it open for
// good. A test whose box never comes fails on its own checks, or on the suite's time limit.
// attemptsLeft >= 0 bounds the looks, for a test that wants that.
inline void WhenModal(std::function<void(QWidget*)> act, int attemptsLeft = -1) {
  QTimer::singleShot(10, [act = std::move(act), attemptsLeft]() mutable {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal->isVisible()) {
      act(modal);
    } else if (attemptsLeft != 0) {
      WhenModal(std::move(act), attemptsLeft > 0 ? attemptsLeft - 1 : -1);
    }
  });
}

}  // namespace tv::gui::test
