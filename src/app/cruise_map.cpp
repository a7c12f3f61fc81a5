/*
 * Lays out and draws the map of a cruise's casts. LayOutCruiseMap places each cast that has a
 * header position through a projection fitted to the casts, so that a mile is as long either way.
 * It picks each mark from the cast's state, moves labels off each other, and adds axis ticks, a
 * scale bar and a legend. The result is a CruiseMapLayout in pixels, with y growing downward.
 * CruiseMapSvg writes that layout as an SVG document, and PointAt maps a click back to a row.
 */
#include "app/cruise_map.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace tv {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kMarginLeft = 74;    // the latitudes' words
constexpr double kMarginTop = 30;     // the title
constexpr double kMarginBottom = 44;  // the longitudes' words
constexpr double kLegendWidth = 190;  // the legend, right of the plot
constexpr double kLeastSpan = 0.05;   // degrees: a single cast still gets a few miles around it

// StyleOf indexes this table by the MapMark's integer value, so the entries must stay in the
// enum's order.
constexpr MarkStyle kStyles[] = {
    {MarkShape::Circle, true, 0x2e8b3a, "complete"},
    {MarkShape::Square, false, 0xd07000, "backup gap"},
    {MarkShape::Triangle, true, 0xc02020, "QA error"},
    {MarkShape::Cross, false, 0x606060, "deck test (not on the track)"},
};

// A step of 1, 2, 2.5 or 5 times a power of ten that cuts span into about `parts`.
double NiceStep(double span, double parts) {
  // Example: span 0.37 in 5 parts gives rough 0.074 and power 0.01. Then 0.01, 0.02, 0.025 and
  // 0.05 fall short, and 0.1 is returned. The span must be positive for the logarithm.
  const double rough = span / parts;
  const double power = std::pow(10, std::floor(std::log10(rough)));
  for (double factor : {1.0, 2.0, 2.5, 5.0, 10.0})
    if (factor * power >= rough) return factor * power;
  return 10 * power;
}

std::string Number(double value, double step) {
  // Finds the fewest decimals, at most 4, at which the step is whole. Step 0.025 gives 0.025,
  // 0.25, 2.5 and then 25, so 3 decimals. The absolute value is printed because the hemisphere
  // letter carries the sign.
  int decimals = 0;
  while (decimals < 4 && std::fabs(step * std::pow(10, decimals) -
                                   std::round(step * std::pow(10, decimals))) > 1e-6)
    ++decimals;
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, std::fabs(value));
  return text;
}

std::string DegreesText(double value, double step, bool latitude) {
  // remainder takes 190 to -170, so a longitude shifted past the date line reads 170°W again.
  if (!latitude) value = std::remainder(value, 360.0);  // back into -180 to 180
  // A value that is zero but for rounding gets no hemisphere letter.
  if (std::fabs(value) < 1e-9) return "0\xB0";
  const char* hemisphere = latitude ? (value > 0 ? "N" : "S") : (value > 0 ? "E" : "W");
  return Number(value, step) + "\xB0" + hemisphere;
}

// "1711005" gives "5": the cast number after the cruise designation.
std::string CastLabel(const std::string& base) {
  // Counts up to three trailing digits. "1711005" gives "005" and then "5", and "1711000" gives
  // "0". "T12" or a three-character name is returned whole.
  std::size_t digits = 0;
  while (digits < 3 && digits < base.size() &&
         std::isdigit(static_cast<unsigned char>(base[base.size() - 1 - digits])))
    ++digits;
  if (digits < 3 || base.size() == 3) return base;
  const std::string number = base.substr(base.size() - 3);
  const std::size_t first = number.find_first_not_of('0');
  return first == std::string::npos ? "0" : number.substr(first);
}

std::string Rgb(unsigned rgb) {
  char text[8];
  // Masking to 24 bits keeps "#rrggbb" and its terminator within the 8 bytes.
  std::snprintf(text, sizeof text, "#%06x", rgb & 0xffffff);
  return text;
}

// The program's texts are bytes, one a character (Windows-1252 as the deck unit writes them, the
// degree sign 0xB0): written as UTF-8, the SVG's encoding, and escaped.
std::string Xml(const std::string& text) {
  std::string escaped;
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // A byte of 0x80 or more is written as the two-byte UTF-8 form of the code point of the same
    // value; 0xB0 becomes 0xC2 0xB0.
    if (byte >= 0x80) {
      escaped += static_cast<char>(0xC0 | (byte >> 6));
      escaped += static_cast<char>(0x80 | (byte & 0x3F));
      continue;
    }
    if (c == '&')
      escaped += "&amp;";
    else if (c == '<')
      escaped += "&lt;";
    else if (c == '>')
      escaped += "&gt;";
    else if (c == '"')
      escaped += "&quot;";
    else if (static_cast<unsigned char>(c) < 32)
      escaped += ' ';
    else
      escaped += c;
  }
  return escaped;
}

std::string N(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
  return text;
}

std::string SvgMark(MapMark mark, MapXY at, double r) {
  const MarkStyle& style = StyleOf(mark);
  const std::string colour = Rgb(style.rgb);
  // Filled marks get their colour with a thin black outline; hollow ones get white with a 2-pixel
  // outline in their colour.
  const std::string paint = "fill=\"" + (style.filled ? colour : std::string("white")) +
                            "\" stroke=\"" + (style.filled ? std::string("black") : colour) +
                            "\" stroke-width=\"" + (style.filled ? "1" : "2") + "\"";
  if (style.shape == MarkShape::Circle)
    return "<circle cx=\"" + N(at.x) + "\" cy=\"" + N(at.y) + "\" r=\"" + N(r) + "\" " + paint +
           "/>";
  const std::vector<MapXY> outline = MarkOutline(style.shape, at, r);
  // A cross's four points are two strokes, 0 to 1 and 2 to 3, drawn as one unfilled path.
  if (style.shape == MarkShape::Cross)
    return "<path d=\"M" + N(outline[0].x) + " " + N(outline[0].y) + "L" + N(outline[1].x) + " " +
           N(outline[1].y) + "M" + N(outline[2].x) + " " + N(outline[2].y) + "L" + N(outline[3].x) +
           " " + N(outline[3].y) + "\" stroke=\"" + colour + "\" stroke-width=\"2\"/>";
  std::string points;
  for (const MapXY& p : outline) points += (points.empty() ? "" : " ") + N(p.x) + "," + N(p.y);
  return "<polygon points=\"" + points + "\" " + paint + "/>";
}

}  // namespace

const MarkStyle& StyleOf(MapMark mark) {
  return kStyles[static_cast<int>(mark)];
}

std::vector<MapXY> MarkOutline(MarkShape shape, MapXY at, double r) {
  switch (shape) {
    case MarkShape::Circle:
      break;
    case MarkShape::Square:
      return {
          {at.x - r, at.y - r}, {at.x + r, at.y - r}, {at.x + r, at.y + r}, {at.x - r, at.y + r}};
    case MarkShape::Triangle:
      // Point above the centre and a base below it, 2.2r wide.
      return {{at.x, at.y - 1.2 * r},
              {at.x + 1.1 * r, at.y + 0.8 * r},
              {at.x - 1.1 * r, at.y + 0.8 * r}};
    case MarkShape::Cross:
      return {
          {at.x - r, at.y - r}, {at.x + r, at.y + r}, {at.x - r, at.y + r}, {at.x + r, at.y - r}};
  }
  // A circle gets no points, as SvgMark draws circles without an outline.
  return {};
}

MapMark MarkOf(const CastCheckRow& row) {
  // A backup gap outranks a QA error, and a QA error outranks a deck test, so a deck test with a
  // gap shows as a gap.
  if (!row.Complete()) return MapMark::Gap;
  if (row.qa.HasError()) return MapMark::QaError;
  if (row.qa.deckTest) return MapMark::DeckTest;
  return MapMark::Complete;
}

namespace {

// Each label up and to the right of its mark; one that would stand on the label of one of the
// casts just before goes a line lower, until it stands clear. Only the last few are compared:
// casts on one spot follow each other. A label that finds no room within a few lines is left
// off, rather than drawn far from its mark over the axes: its cast is in the table, and a
// click on the mark selects it.
void PlaceLabels(std::vector<MapPoint>& points) {
  constexpr std::size_t kCompared = 16;
  constexpr double kLine = 12, kWide = 16;
  constexpr int kMostLinesDown = 3;
  for (std::size_t i = 0; i < points.size(); ++i) {
    // The label starts 7 pixels right of the mark and 6 above it, since y grows downward.
    MapXY at{points[i].at.x + 7, points[i].at.y - 6};
    // Only the 16 labels before this one are compared, or all of them when there are fewer.
    const std::size_t first = i > kCompared ? i - kCompared : 0;
    int linesDown = 0;
    // Each move means a rescan, as the new line may stand on another label. Every overlap within a
    // pass counts as a line.
    for (bool clear = false; !clear && linesDown <= kMostLinesDown;) {
      clear = true;
      for (std::size_t j = first; j < i; ++j) {
        const MapXY other = points[j].labelAt;
        if (points[j].label.empty()) continue;
        if (std::abs(other.x - at.x) < kWide && std::abs(other.y - at.y) < kLine) {
          at.y = other.y + kLine;
          clear = false;
          ++linesDown;
        }
      }
    }
    points[i].labelAt = at;
    // Four or more moves clear the label; labelAt is still set, and cleared labels are skipped by
    // the later comparisons.
    if (linesDown > kMostLinesDown) points[i].label.clear();
  }
}

// An index into report.rows and its position; FitProjection may shift the longitude past 180.
struct Placed {
  std::size_t row;
  double latitude, longitude;
};

// The plot's projection: the casts' box centred in the frame, a mile as long either way.
struct Projection {
  double middleLatitude = 0, middleLongitude = 0;
  double shrink = 1;     // a degree of longitude against one of latitude
  double perDegree = 1;  // pixels per degree of latitude
  double centreX = 0, centreY = 0;
  // Latitude is subtracted, so north is up on a plot whose y grows downward.
  MapXY operator()(double latitude, double longitude) const {
    return MapXY{centreX + (longitude - middleLongitude) * shrink * perDegree,
                 centreY - (latitude - middleLatitude) * perDegree};
  }
};

// The frame and legend of a map of the given size, with nothing placed yet.
CruiseMapLayout EmptyMap(double width, double height) {
  CruiseMapLayout map;
  map.width = width;
  map.height = height;
  map.left = kMarginLeft;
  map.top = kMarginTop;
  // The frame keeps at least 40 pixels either way, however small the map is; the legend sits right
  // of it.
  map.right = std::max(map.left + 40, width - kLegendWidth);
  map.bottom = std::max(map.top + 40, height - kMarginBottom);
  for (std::size_t i = 0; i < std::size(kMapMarks); ++i)
    map.legend.push_back({kMapMarks[i], {map.right + 24, map.top + 14 + 22.0 * i}});
  const double trackY = map.top + 14 + 22.0 * std::size(kMapMarks);
  map.trackLegendFrom = {map.right + 14, trackY};
  map.trackLegendTo = {map.right + 34, trackY};
  return map;
}

// Fits the casts into the frame; a cruise across the date line has its west longitudes taken
// past 180 east.
Projection FitProjection(std::vector<Placed>& placed, const CruiseMapLayout& map) {
  double west = 180, east = -180;
  for (const auto& p : placed)
    west = std::min(west, p.longitude), east = std::max(east, p.longitude);
  // Example: casts at 179 and -179 span 358 degrees, so -179 becomes 181 and the span is 2.
  if (east - west > 180)
    for (auto& p : placed)
      if (p.longitude < 0) p.longitude += 360;

  double south = 90, north = -90;
  // West starts at 360, as longitudes may now exceed 180.
  west = 360, east = -180;
  for (const auto& p : placed) {
    south = std::min(south, p.latitude);
    north = std::max(north, p.latitude);
    west = std::min(west, p.longitude);
    east = std::max(east, p.longitude);
  }
  Projection to;
  to.middleLatitude = (south + north) / 2;
  to.middleLongitude = (west + east) / 2;
  // Longitude is shortened by the cosine of the latitude, so that a mile is as long either way.
  to.shrink = std::max(0.05, std::cos(to.middleLatitude * kPi / 180));
  // Each span is at least kLeastSpan and gets 15% room; a single cast gives 0.0575 degrees each
  // way.
  const double spanX = std::max(kLeastSpan, (east - west) * to.shrink) * 1.15;
  const double spanY = std::max(kLeastSpan, north - south) * 1.15;
  // The smaller scale of the two wins, so that both spans fit the frame.
  to.perDegree = std::min((map.right - map.left) / spanX, (map.bottom - map.top) / spanY);
  to.centreX = (map.left + map.right) / 2;
  to.centreY = (map.top + map.bottom) / 2;
  return to;
}

// The axes: a tick at each round degree value inside the frame.
void AddAxes(CruiseMapLayout& map, const Projection& to) {
  // Half the frame's height and width, in degrees.
  const double halfLatitude = (map.bottom - map.top) / 2 / to.perDegree;
  const double halfLongitude = (map.right - map.left) / 2 / (to.perDegree * to.shrink);
  const double latitudeStep = NiceStep(2 * halfLatitude, 5);
  const double longitudeStep = NiceStep(2 * halfLongitude, 5);
  // Ticks start at the first multiple of the step at or above the frame's edge. With a middle of
  // 10.3, half 0.5 and step 0.25, 9.8 / 0.25 = 39.2 rounds up to 40, giving ticks at 10.0, 10.25,
  // 10.5 and 10.75.
  for (double v = std::ceil((to.middleLatitude - halfLatitude) / latitudeStep) * latitudeStep;
       v <= to.middleLatitude + halfLatitude; v += latitudeStep)
    map.latitudeTicks.push_back({to(v, to.middleLongitude).y, DegreesText(v, latitudeStep, true)});
  for (double v = std::ceil((to.middleLongitude - halfLongitude) / longitudeStep) * longitudeStep;
       v <= to.middleLongitude + halfLongitude; v += longitudeStep)
    map.longitudeTicks.push_back(
        {to(to.middleLatitude, v).x, DegreesText(v, longitudeStep, false)});
}

// The scale: a round number of nautical miles (a minute of latitude each), about a quarter of
// the plot wide.
void AddScale(CruiseMapLayout& map, const Projection& to) {
  // Sixty minutes to the degree, and a nautical mile to the minute.
  const double perMile = to.perDegree / 60;
  // Example: with a frame 600 pixels wide and 50 pixels a mile, a quarter is 3 miles. NiceStep
  // gives 5, so the bar is 250 pixels. A step of 2.5 miles is rounded to 3.
  double miles = NiceStep((map.right - map.left) / 4 / perMile, 1);
  if (miles >= 1) miles = std::round(miles);
  map.scaleFrom = {map.left + 14, map.bottom - 16};
  map.scaleTo = {map.scaleFrom.x + miles * perMile, map.scaleFrom.y};
  char text[48];
  // %g drops trailing zeros, so 0.5 prints as "0.5 nautical miles".
  std::snprintf(text, sizeof text, "%g nautical %s", miles, miles == 1 ? "mile" : "miles");
  map.scaleText = text;
}

}  // namespace

CruiseMapLayout LayOutCruiseMap(const CruiseCheckReport& report, double width, double height) {
  CruiseMapLayout map = EmptyMap(width, height);
  std::vector<Placed> placed;
  for (std::size_t i = 0; i < report.rows.size(); ++i) {
    const CastQa& qa = report.rows[i].qa;
    // A cast needs both coordinates to be placed; the kept index i lets each point name its row.
    if (qa.latitude && qa.longitude) placed.push_back({i, *qa.latitude, *qa.longitude});
  }
  const std::size_t unplaced = report.rows.size() - placed.size();
  // With nothing placed, the layout keeps only the frame, the legend and the note: no ticks, and
  // no scale text, so no scale bar is drawn.
  if (placed.empty()) {
    map.note =
        report.rows.empty() ? "no cast to show" : "no cast has a readable position in its header";
    return map;
  }
  if (unplaced > 0)
    map.note = std::to_string(unplaced) + (unplaced == 1 ? " cast" : " casts") +
               " without a readable position in the header not on the map";

  const Projection to = FitProjection(placed, map);
  for (const auto& p : placed) {
    const CastCheckRow& row = report.rows[p.row];
    map.points.push_back({p.row, CastLabel(row.baseName), to(p.latitude, p.longitude), MarkOf(row),
                          !row.qa.deckTest, MapXY{}});
  }
  PlaceLabels(map.points);
  AddAxes(map, to);
  AddScale(map, to);
  return map;
}

int PointAt(const CruiseMapLayout& layout, double x, double y) {
  int found = -1;
  double nearest = CruiseMapLayout::kHitRadius * CruiseMapLayout::kHitRadius;
  for (const auto& point : layout.points) {
    const double d = (point.at.x - x) * (point.at.x - x) + (point.at.y - y) * (point.at.y - y);
    // The nearest mark within kHitRadius wins. On a tie, the later point wins, which is the one
    // drawn on top. With none in reach, the result is -1.
    if (d <= nearest) {
      nearest = d;
      found = static_cast<int>(point.row);
    }
  }
  return found;
}

std::string CruiseMapSvg(const CruiseMapLayout& map, const std::string& title) {
  const double font = CruiseMapLayout::kFontSize;
  // Elements are written back to front: background, title, frame, grid, track, marks with their
  // labels, scale, legend and note.
  std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + N(map.width) + "\" height=\"" +
         N(map.height) + "\" viewBox=\"0 0 " + N(map.width) + " " + N(map.height) +
         "\" font-family=\"sans-serif\" font-size=\"" + N(font) + "\">\n";
  svg += "<title>" + Xml(title) + "</title>\n";
  svg += "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
  svg += "<text x=\"" + N(map.left) + "\" y=\"" + N(map.top - 10) + "\" font-size=\"" +
         N(font + 2) + "\" font-weight=\"bold\">" + Xml(title) + "</text>\n";
  const std::string frame = "x=\"" + N(map.left) + "\" y=\"" + N(map.top) + "\" width=\"" +
                            N(map.right - map.left) + "\" height=\"" + N(map.bottom - map.top) +
                            "\"";
  svg += "<rect " + frame + " fill=\"#f4f8fc\" stroke=\"black\"/>\n";
  for (const auto& tick : map.latitudeTicks) {
    svg += "<line x1=\"" + N(map.left) + "\" y1=\"" + N(tick.at) + "\" x2=\"" + N(map.right) +
           "\" y2=\"" + N(tick.at) + "\" stroke=\"#c8c8c8\"/>\n";
    // The third of the font size moves the baseline so that the text stands centred on its line.
    svg += "<text x=\"" + N(map.left - 6) + "\" y=\"" + N(tick.at + font / 3) +
           "\" text-anchor=\"end\">" + Xml(tick.text) + "</text>\n";
  }
  for (const auto& tick : map.longitudeTicks) {
    svg += "<line x1=\"" + N(tick.at) + "\" y1=\"" + N(map.top) + "\" x2=\"" + N(tick.at) +
           "\" y2=\"" + N(map.bottom) + "\" stroke=\"#c8c8c8\"/>\n";
    svg += "<text x=\"" + N(tick.at) + "\" y=\"" + N(map.bottom + font + 6) +
           "\" text-anchor=\"middle\">" + Xml(tick.text) + "</text>\n";
  }
  std::string track;
  // The track joins the on-track marks in row order.
  for (const auto& point : map.points)
    if (point.onTrack) track += (track.empty() ? "" : " ") + N(point.at.x) + "," + N(point.at.y);
  if (!track.empty())
    svg += "<polyline points=\"" + track + "\" fill=\"none\" stroke=\"" +
           Rgb(CruiseMapLayout::kTrackRgb) + "\" stroke-width=\"1.5\"/>\n";
  for (const auto& point : map.points) {
    svg += SvgMark(point.mark, point.at, CruiseMapLayout::kMarkRadius) + "\n";
    svg += "<text x=\"" + N(point.labelAt.x) + "\" y=\"" + N(point.labelAt.y) + "\">" +
           Xml(point.label) + "</text>\n";
  }
  if (!map.scaleText.empty()) {
    const MapXY a = map.scaleFrom, b = map.scaleTo;
    // The scale bar is drawn with end ticks 4 pixels high.
    svg += "<path d=\"M" + N(a.x) + " " + N(a.y - 4) + "V" + N(a.y) + "H" + N(b.x) + "V" +
           N(b.y - 4) + "\" fill=\"none\" stroke=\"black\" stroke-width=\"2\"/>\n";
    svg +=
        "<text x=\"" + N(a.x) + "\" y=\"" + N(a.y - 7) + "\">" + Xml(map.scaleText) + "</text>\n";
  }
  for (const auto& entry : map.legend) {
    svg += SvgMark(entry.mark, entry.at, CruiseMapLayout::kMarkRadius) + "\n";
    svg += "<text x=\"" + N(entry.at.x + 14) + "\" y=\"" + N(entry.at.y + font / 3) + "\">" +
           Xml(StyleOf(entry.mark).label) + "</text>\n";
  }
  svg += "<line x1=\"" + N(map.trackLegendFrom.x) + "\" y1=\"" + N(map.trackLegendFrom.y) +
         "\" x2=\"" + N(map.trackLegendTo.x) + "\" y2=\"" + N(map.trackLegendTo.y) +
         "\" stroke=\"" + Rgb(CruiseMapLayout::kTrackRgb) + "\" stroke-width=\"1.5\"/>\n";
  svg += "<text x=\"" + N(map.trackLegendTo.x + 4) + "\" y=\"" + N(map.trackLegendTo.y + font / 3) +
         "\">" + CruiseMapLayout::kTrackLabel + "</text>\n";
  if (!map.note.empty())
    svg += "<text x=\"" + N(map.left) + "\" y=\"" + N(map.height - 6) + "\">" + Xml(map.note) +
           "</text>\n";
  return svg + "</svg>\n";
}

}  // namespace tv
