#include "app/cruise_map.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tv {
namespace {

CastCheckRow Cast(const std::string& base, double latitude, double longitude) {
  CastCheckRow row;
  row.baseName = base;
  for (auto& cell : row.cells) cell.state = CheckState::Ok;
  row.qa.checked = true;
  row.qa.latitude = latitude;
  row.qa.longitude = longitude;
  return row;
}

double Distance(MapXY a, MapXY b) {
  return std::hypot(a.x - b.x, a.y - b.y);
}

TEST(CruiseMap, PointsKeepTheirBearingAndTheScaleItsMiles) {
  CruiseCheckReport report;
  // Ten miles north, then ten miles east (at 60 degrees a degree of longitude is 30 miles).
  report.rows = {Cast("1711001", 60.0, 5.0), Cast("1711002", 60.0 + 10.0 / 60, 5.0),
                 Cast("1711003", 60.0 + 10.0 / 60, 5.0 + 10.0 / 30)};
  const CruiseMapLayout map = LayOutCruiseMap(report, 900, 640);
  ASSERT_EQ(map.points.size(), 3u);
  EXPECT_EQ(map.points[0].label, "1");
  EXPECT_EQ(map.points[2].label, "3");
  const MapXY a = map.points[0].at, b = map.points[1].at, c = map.points[2].at;
  EXPECT_NEAR(a.x, b.x, 1e-6);  // north is up
  EXPECT_LT(b.y, a.y);
  EXPECT_NEAR(b.y, c.y, 1e-6);  // east is right
  EXPECT_GT(c.x, b.x);
  // A mile is as long north as east (within the projection's 1% over a few miles), and as long
  // as the scale says.
  EXPECT_NEAR(Distance(a, b) / Distance(b, c), 1.0, 0.01);
  const double scaleMiles = std::stod(map.scaleText);
  const double pixelsPerMile = (map.scaleTo.x - map.scaleFrom.x) / scaleMiles;
  EXPECT_NEAR(Distance(a, b) / pixelsPerMile, 10.0, 0.05);
  EXPECT_TRUE(map.note.empty());
  for (const auto& p : map.points) {
    EXPECT_GE(p.at.x, map.left);
    EXPECT_LE(p.at.x, map.right);
    EXPECT_GE(p.at.y, map.top);
    EXPECT_LE(p.at.y, map.bottom);
  }
  // Degrees on the axes, with their hemisphere.
  ASSERT_FALSE(map.latitudeTicks.empty());
  ASSERT_FALSE(map.longitudeTicks.empty());
  EXPECT_EQ(map.latitudeTicks.front().text.back(), 'N');
  EXPECT_EQ(map.longitudeTicks.front().text.back(), 'E');
  EXPECT_NE(map.latitudeTicks.front().text.find('\xB0'), std::string::npos);
}

TEST(CruiseMap, MarksStatesAndSetsDeckTestsApartFromTheTrack) {
  CruiseCheckReport report;
  report.rows = {Cast("1711001", -4.5, -172.2), Cast("1711002", -4.6, -172.3),
                 Cast("1711003", -4.7, -172.4), Cast("1711999", -4.8, -172.5),
                 Cast("1711005", -4.9, -172.6)};
  report.rows[1].cells[kCheckFlashZip].state = CheckState::Missing;
  report.rows[2].qa.Add(QaLevel::Error, "1711003.hdr: no NMEA Latitude line");
  report.rows[3].qa.deckTest = true;
  report.rows[4].qa.latitude.reset();  // no position: not on the map, and said
  const CruiseMapLayout map = LayOutCruiseMap(report, 600, 400);
  ASSERT_EQ(map.points.size(), 4u);
  EXPECT_EQ(map.points[0].mark, MapMark::Complete);
  EXPECT_EQ(map.points[1].mark, MapMark::Gap);
  EXPECT_EQ(map.points[2].mark, MapMark::QaError);
  EXPECT_EQ(map.points[3].mark, MapMark::DeckTest);
  EXPECT_FALSE(map.points[3].onTrack);
  EXPECT_EQ(map.note, "1 cast without a readable position in the header not on the map");
  EXPECT_EQ(map.latitudeTicks.front().text.back(), 'S');
  EXPECT_EQ(map.longitudeTicks.front().text.back(), 'W');
  // Each state its own shape or fill, so that the marks read in black and white.
  for (MapMark a : kMapMarks) {
    for (MapMark b : kMapMarks) {
      if (a != b) {
        EXPECT_NE(StyleOf(a).shape, StyleOf(b).shape);
      }
    }
  }
  // A click finds the nearest point within reach, nothing further away.
  EXPECT_EQ(PointAt(map, map.points[2].at.x + 3, map.points[2].at.y - 2), 2);
  EXPECT_EQ(PointAt(map, map.left + 1, map.top + 1), -1);
}

// Casts on one spot (a deck test where the cast before was) keep labels that can be read: each a
// line below the one before; a label with room keeps its place by its mark.
TEST(CruiseMap, LabelsOfCastsOnOneSpotDoNotOverlap) {
  CruiseCheckReport report;
  report.rows = {Cast("1711001", 33.0, -117.0), Cast("1711002", 33.1, -117.1),
                 Cast("1711003", 33.1, -117.1), Cast("1711004", 33.1, -117.1)};
  const CruiseMapLayout map = LayOutCruiseMap(report, 600, 400);
  ASSERT_EQ(map.points.size(), 4u);
  for (const MapPoint& point : {map.points[0], map.points[1]}) {
    EXPECT_DOUBLE_EQ(point.labelAt.x, point.at.x + 7);
    EXPECT_DOUBLE_EQ(point.labelAt.y, point.at.y - 6);
  }
  for (std::size_t i = 1; i < 4; ++i)
    for (std::size_t j = i + 1; j < 4; ++j)
      EXPECT_GE(std::abs(map.points[i].labelAt.y - map.points[j].labelAt.y), 12) << i << j;
}

// Many casts on one spot: the labels that find room within three lines are drawn, clear of each
// other and near their mark; the rest are left off rather than piled over the axes.
TEST(CruiseMap, LabelsWithoutRoomNearTheirMarkAreLeftOff) {
  CruiseCheckReport report;
  for (int i = 1; i <= 10; ++i)
    report.rows.push_back(
        Cast("17110" + std::string(i < 10 ? "0" : "") + std::to_string(i), 33.1, -117.1));
  const CruiseMapLayout map = LayOutCruiseMap(report, 600, 400);
  ASSERT_EQ(map.points.size(), 10u);
  std::vector<const MapPoint*> shown;
  for (const MapPoint& point : map.points) {
    if (point.label.empty()) continue;
    EXPECT_LE(point.labelAt.y - (point.at.y - 6), 3 * 12 + 0.01) << point.label;
    shown.push_back(&point);
  }
  EXPECT_EQ(shown.size(), 4u);
  for (std::size_t i = 0; i < shown.size(); ++i)
    for (std::size_t j = i + 1; j < shown.size(); ++j)
      EXPECT_GE(std::abs(shown[i]->labelAt.y - shown[j]->labelAt.y), 12) << i << j;
}

TEST(CruiseMap, ACruiseAcrossTheDateLineStaysInOnePiece) {
  CruiseCheckReport report;
  report.rows = {Cast("1711001", -17.0, 179.8), Cast("1711002", -17.0, -179.8)};
  const CruiseMapLayout map = LayOutCruiseMap(report, 900, 640);
  ASSERT_EQ(map.points.size(), 2u);
  // 0.4 degrees apart, not 359.6.
  const double scaleMiles = std::stod(map.scaleText);
  const double pixelsPerMile = (map.scaleTo.x - map.scaleFrom.x) / scaleMiles;
  const double miles = Distance(map.points[0].at, map.points[1].at) / pixelsPerMile;
  EXPECT_NEAR(miles, 0.4 * 60 * std::cos(17.0 * 3.14159265358979 / 180), 0.5);
  EXPECT_GT(map.points[1].at.x, map.points[0].at.x);
  for (const auto& tick : map.longitudeTicks) EXPECT_NE(tick.text.find('\xB0'), std::string::npos);
}

TEST(CruiseMap, NothingToPlaceSaysSo) {
  CruiseCheckReport report;
  EXPECT_EQ(LayOutCruiseMap(report, 900, 640).note, "no cast to show");
  report.rows = {Cast("1711001", 0, 0)};
  report.rows[0].qa.latitude.reset();
  const CruiseMapLayout map = LayOutCruiseMap(report, 900, 640);
  EXPECT_TRUE(map.points.empty());
  EXPECT_EQ(map.note, "no cast has a readable position in its header");
  EXPECT_EQ(map.legend.size(), std::size(kMapMarks));
}

TEST(CruiseMap, TheSvgIsStandaloneAndEscapesItsTexts) {
  CruiseCheckReport report;
  report.rows = {Cast("1711001", 32.8, -117.2), Cast("1711002", 32.9, -117.3)};
  report.rows[1].qa.deckTest = true;
  const std::string svg =
      CruiseMapSvg(LayOutCruiseMap(report, 900, 640), "Cruise <1711> & \xE9t\xE9");
  EXPECT_EQ(svg.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg ", 0), 0u);
  EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
  EXPECT_NE(svg.find("Cruise &lt;1711&gt; &amp; \xC3\xA9t\xC3\xA9"), std::string::npos);
  EXPECT_NE(svg.find("\xC2\xB0N"), std::string::npos);  // the degree sign as UTF-8
  EXPECT_EQ(svg.find("http", svg.find("xmlns") + 40), std::string::npos);  // no tiles, no links
  EXPECT_NE(svg.find(">complete<"), std::string::npos);
  EXPECT_NE(svg.find(">deck test (not on the track)<"), std::string::npos);
  EXPECT_NE(svg.find("nautical mile"), std::string::npos);
}

}  // namespace
}  // namespace tv
