/*
 * Test helpers for window layouts. ShownChildren collects every visible descendant window by
 * passing a vector through EnumChildWindows. ClientPlace maps a control's screen rectangle into
 * its parent's client coordinates. ExpectNoOverlaps uses both to check that each shown control
 * stays inside the client area and that no two overlap.
 */
#include "layout_checks.h"

#include <gtest/gtest.h>

namespace tv::win::test {

namespace {

bool Overlap(const RECT& a, const RECT& b) {
  // Right and bottom edges are exclusive, so rectangles that only share an edge (a.right 10,
  // b.left 10) do not count as overlapping.
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

BOOL CALLBACK CollectChild(HWND child, LPARAM found) {
  if (GetWindowLongPtrW(child, GWL_STYLE) & WS_VISIBLE) {
    // The LPARAM is the vector that ShownChildren passed in. Returning TRUE keeps the enumeration
    // going.
    reinterpret_cast<std::vector<HWND>*>(found)->push_back(child);
  }
  return TRUE;
}

}  // namespace

RECT ClientPlace(HWND control) {
  RECT place{};
  GetWindowRect(control, &place);
  // The RECT is read as two POINTs, top-left and bottom-right, so both corners are mapped.
  MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&place), 2);
  return place;
}

std::vector<HWND> ShownChildren(HWND window) {
  std::vector<HWND> children;
  EnumChildWindows(window, CollectChild, reinterpret_cast<LPARAM>(&children));
  return children;
}

void ExpectNoOverlaps(HWND window, int frameId) {
  std::vector<HWND> children = ShownChildren(window);
  RECT client{};
  GetClientRect(window, &client);
  for (size_t i = 0; i < children.size(); ++i) {
    RECT a = ClientPlace(children[i]);
    int idA = GetDlgCtrlID(children[i]);
    EXPECT_TRUE(a.left >= 0 && a.top >= 0 && a.right <= client.right && a.bottom <= client.bottom)
        << "control " << idA << " leaves the window";
    for (size_t j = i + 1; j < children.size(); ++j) {
      int idB = GetDlgCtrlID(children[j]);
      // A frame holds other controls, so any pair that includes it is skipped. Its own bounds are
      // still checked above.
      if (idA == frameId || idB == frameId) continue;
      EXPECT_FALSE(Overlap(a, ClientPlace(children[j])))
          << "controls " << idA << " and " << idB << " overlap";
    }
  }
}

}  // namespace tv::win::test
