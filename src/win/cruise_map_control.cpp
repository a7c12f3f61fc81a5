/*
 * A child window that draws the cruise map of a Check Cruise report with GDI and reports which
 * cast row a click lands on. Each paint and each click recomputes the layout with LayOutCruiseMap
 * at the current client size, so drawing and hit testing use the same positions. The window class
 * is registered by the first construction; the object's pointer travels through the create
 * parameter into GWLP_USERDATA, where Procedure finds it. Painting goes to a memory bitmap that is
 * then copied to the window. The report is borrowed, and SetReport clears the selection.
 */
#include "win/cruise_map_control.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "app/cruise_map.h"
#include "win/win_text.h"

namespace tv::win {

namespace {

constexpr const wchar_t* kClassName = L"TidevaultCruiseMap";

// The colour is packed 0xRRGGBB, while COLORREF keeps red in its low byte: 0x336699 becomes
// RGB(0x33, 0x66, 0x99).
COLORREF Colour(unsigned rgb) {
  return RGB((rgb >> 16) & 0xff, (rgb >> 8) & 0xff, rgb & 0xff);
}
// lround takes halves away from zero: 2.5 gives 3, -2.5 gives -3.
int Px(double value) {
  return static_cast<int>(std::lround(value));
}
POINT Point(MapXY at) {
  return {Px(at.x), Px(at.y)};
}

// A pen and a brush chosen into a device context for as long as the object lives.
class PenAndBrush {
 public:
  // Members are set up in declaration order, so the pen and brush exist before they are selected;
  // without a brush colour the stock hollow brush is used and shapes are outlined only.
  PenAndBrush(HDC dc, COLORREF pen, int width, const COLORREF* brush)
      : dc_(dc),
        pen_(CreatePen(PS_SOLID, width, pen)),
        brush_(brush ? CreateSolidBrush(*brush) : static_cast<HBRUSH>(GetStockObject(NULL_BRUSH))),
        ownBrush_(brush != nullptr),
        oldPen_(SelectObject(dc, pen_)),
        oldBrush_(SelectObject(dc, brush_)) {}
  // The old objects go back into the DC before the new ones are deleted; the stock brush is never
  // deleted.
  ~PenAndBrush() {
    SelectObject(dc_, oldPen_);
    SelectObject(dc_, oldBrush_);
    DeleteObject(pen_);
    if (ownBrush_) DeleteObject(brush_);
  }
  PenAndBrush(const PenAndBrush&) = delete;
  PenAndBrush& operator=(const PenAndBrush&) = delete;

 private:
  HDC dc_;
  HPEN pen_;
  HBRUSH brush_;
  bool ownBrush_;
  HGDIOBJ oldPen_;
  HGDIOBJ oldBrush_;
};

void DrawMark(HDC dc, MapMark mark, MapXY at, double r) {
  const MarkStyle& style = StyleOf(mark);
  const COLORREF colour = Colour(style.rgb);
  const COLORREF white = RGB(255, 255, 255);
  // Filled marks get a thin black outline around their colour; hollow marks get a 2-pixel outline
  // in their colour around white.
  PenAndBrush paint(dc, style.filled ? RGB(0, 0, 0) : colour, style.filled ? 1 : 2,
                    style.filled ? &colour : &white);
  if (style.shape == MarkShape::Circle) {
    // Ellipse leaves out the right and bottom edges of its box, hence the +1.
    Ellipse(dc, Px(at.x - r), Px(at.y - r), Px(at.x + r) + 1, Px(at.y + r) + 1);
    return;
  }
  const std::vector<MapXY> outline = MarkOutline(style.shape, at, r);
  // A cross's four outline points are two separate strokes, 0 to 1 and 2 to 3, rather than a
  // polygon.
  if (style.shape == MarkShape::Cross) {
    MoveToEx(dc, Px(outline[0].x), Px(outline[0].y), nullptr);
    LineTo(dc, Px(outline[1].x), Px(outline[1].y));
    MoveToEx(dc, Px(outline[2].x), Px(outline[2].y), nullptr);
    LineTo(dc, Px(outline[3].x), Px(outline[3].y));
    return;
  }
  std::vector<POINT> corners;
  for (const MapXY& p : outline) corners.push_back(Point(p));
  Polygon(dc, corners.data(), static_cast<int>(corners.size()));
}

// Text with its reference point: align is TA_LEFT, TA_RIGHT or TA_CENTER, at the baseline.
void Text(HDC dc, double x, double y, const std::string& text, UINT align = TA_LEFT) {
  const std::wstring wide = ToWide(text);
  // The y is the baseline; callers add a third of the ascent to put the text's middle near a
  // point.
  SetTextAlign(dc, align | TA_BASELINE);
  TextOutW(dc, Px(x), Px(y), wide.c_str(), static_cast<int>(wide.size()));
}

}  // namespace

CruiseMapControl::CruiseMapControl(HWND parent, int id, HFONT font,
                                   std::function<void(int row)> clicked)
    : font_(font), clicked_(std::move(clicked)) {
  const HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(parent, GWLP_HINSTANCE));
  WNDCLASSEXW existing{};
  existing.cbSize = sizeof(existing);
  // The class is registered only once per module instance; later controls reuse it.
  if (!GetClassInfoExW(instance, kClassName, &existing)) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = &CruiseMapControl::Procedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_HAND));
    windowClass.lpszClassName = kClassName;
    RegisterClassExW(&windowClass);
  }
  // this is passed as the create parameter; the window is 10 by 10 until it is moved.
  window_ =
      CreateWindowExW(0, kClassName, L"", WS_CHILD | WS_VISIBLE | WS_BORDER, 0, 0, 10, 10, parent,
                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, this);
}

CruiseMapControl::~CruiseMapControl() {
  // Clearing the user data sends any later message to DefWindowProcW instead of to a destroyed
  // object.
  if (window_ != nullptr) SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
}

void CruiseMapControl::SetReport(const CruiseCheckReport* report) {
  report_ = report;
  // The selection is reset because row numbers belong to the previous report.
  selected_ = -1;
  InvalidateRect(window_, nullptr, FALSE);
}

void CruiseMapControl::SetSelectedRow(int row) {
  // The window is repainted only when the selection changes.
  if (row == selected_) return;
  selected_ = row;
  InvalidateRect(window_, nullptr, FALSE);
}

void CruiseMapControl::ClickAt(int x, int y) {
  if (report_ == nullptr) return;
  RECT client{};
  GetClientRect(window_, &client);
  const CruiseMapLayout map = LayOutCruiseMap(*report_, client.right, client.bottom);
  // PointAt gives a negative row when no point is hit; the callback runs only for a real row and
  // only when one was given.
  const int row = PointAt(map, x, y);
  if (row >= 0 && clicked_) clicked_(row);
}

LRESULT CALLBACK CruiseMapControl::Procedure(HWND window, UINT message, WPARAM wParam,
                                             LPARAM lParam) {
  // WM_NCCREATE comes before the other creation messages, so the pointer is stored early; messages
  // that arrive before it find null and go to DefWindowProcW.
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* self = reinterpret_cast<CruiseMapControl*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  switch (message) {
    case WM_ERASEBKGND:
      return 1;  // the whole map is painted at once, from a bitmap
    case WM_SIZE:
      // The whole window is repainted on resize because the layout depends on the size.
      InvalidateRect(window, nullptr, FALSE);
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT paint{};
      HDC dc = BeginPaint(window, &paint);
      RECT client{};
      GetClientRect(window, &client);
      // Drawn off the screen first: no flicker while the window is sized.
      HDC memory = CreateCompatibleDC(dc);
      // Width and height are kept at 1 or more for a window with no client area.
      HBITMAP bitmap = CreateCompatibleBitmap(dc, std::max<LONG>(1, client.right),
                                              std::max<LONG>(1, client.bottom));
      HGDIOBJ old = SelectObject(memory, bitmap);
      self->Paint(memory, client);
      // The whole client area is copied, not just the part that needs painting.
      BitBlt(dc, 0, 0, client.right, client.bottom, memory, 0, 0, SRCCOPY);
      SelectObject(memory, old);
      DeleteObject(bitmap);
      DeleteDC(memory);
      EndPaint(window, &paint);
      return 0;
    }
    case WM_LBUTTONDOWN:
      // The cast to short keeps negative coordinates negative.
      self->ClickAt(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
      return 0;
    default:
      break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

void CruiseMapControl::Paint(HDC dc, const RECT& client) const {
  HBRUSH white = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  // The background is cleared even when there is no report to draw.
  FillRect(dc, &client, white);
  if (report_ == nullptr) return;
  const CruiseMapLayout map = LayOutCruiseMap(*report_, client.right, client.bottom);
  HGDIOBJ oldFont = SelectObject(dc, font_);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(0, 0, 0));
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  // With an ascent of 12, labels sit 4 pixels lower than the y they name.
  const double third = metrics.tmAscent / 3.0;

  const COLORREF water = RGB(0xf4, 0xf8, 0xfc);
  {
    PenAndBrush frame(dc, RGB(0, 0, 0), 1, &water);
    // Rectangle leaves out its right and bottom edges; the +1 puts the frame on map.right and
    // map.bottom.
    Rectangle(dc, Px(map.left), Px(map.top), Px(map.right) + 1, Px(map.bottom) + 1);
  }
  {
    PenAndBrush grid(dc, RGB(0xc8, 0xc8, 0xc8), 1, nullptr);
    for (const auto& tick : map.latitudeTicks) {
      // Grid lines start one pixel inside the frame and LineTo stops short of its end point, so
      // the black border is never drawn over.
      MoveToEx(dc, Px(map.left) + 1, Px(tick.at), nullptr);
      LineTo(dc, Px(map.right), Px(tick.at));
    }
    for (const auto& tick : map.longitudeTicks) {
      MoveToEx(dc, Px(tick.at), Px(map.top) + 1, nullptr);
      LineTo(dc, Px(tick.at), Px(map.bottom));
    }
  }
  for (const auto& tick : map.latitudeTicks)
    Text(dc, map.left - 6, tick.at + third, tick.text, TA_RIGHT);
  for (const auto& tick : map.longitudeTicks)
    Text(dc, tick.at, map.bottom + metrics.tmAscent + 6, tick.text, TA_CENTER);

  std::vector<POINT> track;
  for (const auto& point : map.points)
    if (point.onTrack) track.push_back(Point(point.at));
  if (track.size() > 1) {
    PenAndBrush line(dc, Colour(CruiseMapLayout::kTrackRgb), 2, nullptr);
    Polyline(dc, track.data(), static_cast<int>(track.size()));
  }
  // Marks are drawn after the track so that they sit on top of it, and the selection ring after
  // its mark.
  for (const auto& point : map.points) {
    DrawMark(dc, point.mark, point.at, CruiseMapLayout::kMarkRadius);
    Text(dc, point.labelAt.x, point.labelAt.y, point.label);
    if (static_cast<int>(point.row) == selected_) {
      PenAndBrush ring(dc, RGB(0, 0, 0), 2, nullptr);
      // The ring is drawn just outside the radius a click may land in.
      const double r = CruiseMapLayout::kHitRadius + 2;
      Ellipse(dc, Px(point.at.x - r), Px(point.at.y - r), Px(point.at.x + r), Px(point.at.y + r));
    }
  }
  if (!map.scaleText.empty()) {
    PenAndBrush bar(dc, RGB(0, 0, 0), 2, nullptr);
    // The scale bar is drawn as a bracket whose ends rise 4 pixels; its text sits above its left
    // end.
    const POINT scale[] = {{Px(map.scaleFrom.x), Px(map.scaleFrom.y - 4)},
                           Point(map.scaleFrom),
                           Point(map.scaleTo),
                           {Px(map.scaleTo.x), Px(map.scaleTo.y - 4)}};
    Polyline(dc, scale, 4);
    Text(dc, map.scaleFrom.x, map.scaleFrom.y - 7, map.scaleText);
  }
  for (const auto& entry : map.legend) {
    DrawMark(dc, entry.mark, entry.at, CruiseMapLayout::kMarkRadius);
    // Each legend entry shows its mark with the style's label 14 pixels to the right.
    Text(dc, entry.at.x + 14, entry.at.y + third, StyleOf(entry.mark).label);
  }
  {
    // A sample of the track line for the legend, in the track's own pen.
    PenAndBrush line(dc, Colour(CruiseMapLayout::kTrackRgb), 2, nullptr);
    MoveToEx(dc, Px(map.trackLegendFrom.x), Px(map.trackLegendFrom.y), nullptr);
    LineTo(dc, Px(map.trackLegendTo.x), Px(map.trackLegendTo.y));
  }
  Text(dc, map.trackLegendTo.x + 4, map.trackLegendTo.y + third, CruiseMapLayout::kTrackLabel);
  // The note sits 6 pixels above the bottom of the layout, at the frame's left edge.
  if (!map.note.empty()) Text(dc, map.left, map.height - 6, map.note);
  // The control's font is taken out of the DC before the bitmap's DC is deleted.
  SelectObject(dc, oldFont);
}

}  // namespace tv::win
