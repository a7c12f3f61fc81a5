#pragma once

#include <string>
#include <vector>

#include "win/win_api.h"

namespace tv::win::test {

// A control's place in its parent's client area.
RECT ClientPlace(HWND control);

// The child controls of a window that are shown (WS_VISIBLE), whether or not the window is.
std::vector<HWND> ShownChildren(HWND window);

// Every shown control lies inside the window and over no other one (except the frame frameId,
// which holds controls).
void ExpectNoOverlaps(HWND window, int frameId);

}  // namespace tv::win::test
