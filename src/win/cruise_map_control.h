#pragma once

#include <functional>

#include "app/cruise_check_report.h"
#include "win/win_api.h"

namespace tv::win {

// The cruise map of a Check Cruise report as a child window, drawn with GDI from the layout
// that the SVG file shares (app/cruise_map.h) at the control's size. A click on a cast's point
// says which row it is.
class CruiseMapControl {
 public:
  CruiseMapControl(HWND parent, int id, HFONT font, std::function<void(int row)> clicked);
  ~CruiseMapControl();
  CruiseMapControl(const CruiseMapControl&) = delete;
  CruiseMapControl& operator=(const CruiseMapControl&) = delete;

  // The report is the owner's, and stays while the control shows it.
  void SetReport(const CruiseCheckReport* report);
  // The row drawn as selected, or -1.
  void SetSelectedRow(int row);
  int SelectedRow() const { return selected_; }
  HWND Handle() const { return window_; }
  // What a click at a point of the client area does.
  void ClickAt(int x, int y);

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void Paint(HDC dc, const RECT& client) const;

  HWND window_ = nullptr;
  HFONT font_;
  std::function<void(int)> clicked_;
  const CruiseCheckReport* report_ = nullptr;
  int selected_ = -1;
};

}  // namespace tv::win
