#include "win/target_list.h"

#include <algorithm>

#include "win/controls.h"
#include "win/win_text.h"

namespace tv::win {

HWND AddTargetList(HWND parent, int id, HFONT font) {
  return AddControl(parent, WC_EDITW, L"",
                    ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | WS_VSCROLL | WS_TABSTOP, id,
                    RECT{0, 0, 0, 0}, font);
}

void SetTargetLines(HWND list, const std::vector<std::string>& lines) {
  std::string joined;
  for (const auto& line : lines) joined += (joined.empty() ? "" : "\r\n") + line;
  std::wstring text = ToWide(joined);
  if (WindowText(list) != text) SetWindowTextW(list, text.c_str());
}

int TargetListHeight(HWND list, HFONT font, int minLines, int maxLines) {
  int lines = static_cast<int>(SendMessageW(list, EM_GETLINECOUNT, 0, 0));
  lines = std::clamp(lines, minLines, maxLines);
  // The frame and the edit's own margins above and below the text.
  return lines * TextSize(font, L"Xg").cy + 8;
}

}  // namespace tv::win
