#pragma once

#include <array>
#include <functional>

#include "app/window_models.h"
#include "win/controls.h"
#include "win/win_api.h"

namespace tv::win {

// The completion notice: where the archives, the sample log and the print file went, and what
// the operator does next. Its Exit button and its close box ask to end the program.
class FrmPostIt {
 public:
  FrmPostIt(HINSTANCE instance, std::function<void()> exitRequested);
  ~FrmPostIt();
  FrmPostIt(const FrmPostIt&) = delete;
  FrmPostIt& operator=(const FrmPostIt&) = delete;

  void ShowFields(const PostItWindow& model);
  void SetVisible(bool visible);
  bool IsVisible() const { return IsWindowVisible(window_) != FALSE; }
  HWND Handle() const { return window_; }

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
  void BuildControls();

  std::function<void()> exitRequested_;
  Fonts fonts_;
  HWND window_ = nullptr;
  std::array<HWND, 4> text1_{};
};

}  // namespace tv::win
