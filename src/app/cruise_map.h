#pragma once

#include <string>
#include <vector>

#include "app/cruise_check_report.h"

namespace tv {

// The cruise on a map: each cast at its header position, the track in cast order, a mark per
// state, degrees on the axes, a scale in nautical miles and a legend. The geometry is laid out
// here once; the SVG writer and both windows only draw what the layout holds.

// A cast's state on the map, in the order of precedence: a gap in the backup outweighs the rest.
enum class MapMark { Complete, Gap, QaError, DeckTest };
inline constexpr MapMark kMapMarks[] = {MapMark::Complete, MapMark::Gap, MapMark::QaError,
                                        MapMark::DeckTest};

// How a mark is drawn so that it reads in black and white: its shape and whether it is filled
// tell the states apart, the colour helps.
enum class MarkShape { Circle, Square, Triangle, Cross };
struct MarkStyle {
  MarkShape shape;
  bool filled;
  unsigned rgb;       // 0xRRGGBB
  const char* label;  // the legend's words
};
const MarkStyle& StyleOf(MapMark mark);

struct MapXY {
  double x = 0, y = 0;
};

// The outline of a mark of radius r at a point: the corners of a square or a triangle, the two
// strokes of a cross (four points, two lines); empty for a circle.
std::vector<MapXY> MarkOutline(MarkShape shape, MapXY at, double r);

struct MapPoint {
  std::size_t row = 0;  // the report's row
  std::string label;    // the cast number: 1711005 gives "5"
  MapXY at;
  MapMark mark = MapMark::Complete;
  bool onTrack = true;  // deck tests stand apart from the track
  // Where its label starts (the text's baseline): up and to the right of the mark, and lower
  // where the label of a cast just before stands there (a deck test where the last cast was).
  MapXY labelAt;
};

struct MapTick {
  double at = 0;     // x for the longitude axis, y for the latitude axis
  std::string text;  // "32.5°N", "117.25°W", the degree sign as the byte 0xB0
};

struct MapLegendEntry {
  MapMark mark;
  MapXY at;  // the mark's centre; the words stand to its right
};

struct CruiseMapLayout {
  double width = 0, height = 0;
  double left = 0, top = 0, right = 0, bottom = 0;  // the plot's frame
  std::vector<MapPoint> points;                     // in cast order
  std::vector<MapTick> longitudeTicks, latitudeTicks;
  MapXY scaleFrom, scaleTo;  // the scale bar, on the plot's lower left
  std::string scaleText;     // "20 nautical miles"
  std::vector<MapLegendEntry> legend;
  MapXY trackLegendFrom, trackLegendTo;  // the legend's line for the track
  std::string note;  // "3 casts without a readable position are not on the map", or why empty

  static constexpr double kMarkRadius = 5;
  static constexpr double kHitRadius = 9;
  static constexpr double kFontSize = 11;
  static constexpr unsigned kTrackRgb = 0x3060a0;
  static constexpr const char* kTrackLabel = "track in cast order";
};

MapMark MarkOf(const CastCheckRow& row);

// The layout of the report's casts on a drawing area of width by height pixels.
CruiseMapLayout LayOutCruiseMap(const CruiseCheckReport& report, double width, double height);

// The report row of the point at (x, y), or -1 when no point is that near.
int PointAt(const CruiseMapLayout& layout, double x, double y);

// The layout as a standalone SVG document.
std::string CruiseMapSvg(const CruiseMapLayout& layout, const std::string& title);

}  // namespace tv
