/*
 * Draws a cruise check report as a map and turns clicks on its points into row numbers. Every
 * paint and every click lays the map out afresh from the stored report and the widget's current
 * size, so drawing and hit-testing agree at any size with nothing cached. A click only emits
 * castClicked; the ring of the selected row changes through SetSelectedRow.
 */
#include "gui/cruise_map_view.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include "app/cruise_map.h"
#include "gui/qt_text.h"

namespace tv::gui {

namespace {

QPointF At(MapXY at) {
  return {at.x, at.y};
}
QColor Colour(unsigned rgb) {
  return QColor(QRgb(rgb));
}

void DrawMark(QPainter& painter, MapMark mark, MapXY at, double r) {
  const MarkStyle& style = StyleOf(mark);
  const QColor colour = Colour(style.rgb);
  // Filled marks get a thin black edge around their colour; open marks a 2-pixel coloured edge
  // around white.
  painter.setPen(QPen(style.filled ? QColor(Qt::black) : colour, style.filled ? 1 : 2));
  painter.setBrush(style.filled ? QBrush(colour) : QBrush(Qt::white));
  if (style.shape == MarkShape::Circle) {
    painter.drawEllipse(At(at), r, r);
    return;
  }
  const std::vector<MapXY> outline = MarkOutline(style.shape, at, r);
  if (style.shape == MarkShape::Cross) {
    // A cross is drawn from the first four outline points as two separate lines, so its outline
    // must hold at least four.
    painter.drawLine(At(outline[0]), At(outline[1]));
    painter.drawLine(At(outline[2]), At(outline[3]));
    return;
  }
  QPolygonF polygon;
  for (const MapXY& p : outline) polygon << At(p);
  painter.drawPolygon(polygon);
}

}  // namespace

CruiseMapView::CruiseMapView(QWidget* parent) : QWidget(parent) {
  setObjectName("mapCruise");
  setMinimumSize(360, 260);
  setCursor(Qt::PointingHandCursor);
}

void CruiseMapView::SetReport(const CruiseCheckReport& report) {
  report_ = report;
  // -1 matches no point's row, so no ring is drawn until a row is selected in the new report.
  selected_ = -1;
  update();
}

void CruiseMapView::SetSelectedRow(int row) {
  if (row == selected_) return;
  selected_ = row;
  update();
}

void CruiseMapView::paintEvent(QPaintEvent*) {
  const CruiseMapLayout map = LayOutCruiseMap(report_, width(), height());
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QFont font = painter.font();
  font.setPixelSize(static_cast<int>(CruiseMapLayout::kFontSize));
  painter.setFont(font);
  // Order matters: white ground, pale frame, grey grid lines, then the black frame over the grid's
  // ends, then the labels.
  painter.fillRect(rect(), Qt::white);
  const QRectF frame(map.left, map.top, map.right - map.left, map.bottom - map.top);
  painter.fillRect(frame, QColor(0xf4, 0xf8, 0xfc));
  painter.setPen(QColor(0xc8, 0xc8, 0xc8));
  for (const auto& tick : map.latitudeTicks)
    painter.drawLine(QPointF(map.left, tick.at), QPointF(map.right, tick.at));
  for (const auto& tick : map.longitudeTicks)
    painter.drawLine(QPointF(tick.at, map.top), QPointF(tick.at, map.bottom));
  painter.setPen(Qt::black);
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(frame);
  const QFontMetricsF metrics(font);
  for (const auto& tick : map.latitudeTicks) {
    const QString text = ToQt(tick.text);
    // Latitude labels end 6 pixels left of the frame; ascent/3 lowers the baseline so the text
    // sits about centred on its line (ascent 12 puts it 4 below).
    painter.drawText(
        QPointF(map.left - 6 - metrics.horizontalAdvance(text), tick.at + metrics.ascent() / 3),
        text);
  }
  for (const auto& tick : map.longitudeTicks) {
    const QString text = ToQt(tick.text);
    painter.drawText(
        QPointF(tick.at - metrics.horizontalAdvance(text) / 2, map.bottom + metrics.ascent() + 6),
        text);
  }

  QPolygonF track;
  for (const auto& point : map.points)
    if (point.onTrack) track << At(point.at);
  painter.setPen(QPen(Colour(CruiseMapLayout::kTrackRgb), 1.5));
  painter.drawPolyline(track);
  for (const auto& point : map.points) {
    DrawMark(painter, point.mark, point.at, CruiseMapLayout::kMarkRadius);
    painter.setPen(Qt::black);
    painter.drawText(QPointF(point.labelAt.x, point.labelAt.y), ToQt(point.label));
    if (static_cast<int>(point.row) == selected_) {
      painter.setPen(QPen(Qt::black, 2, Qt::DashLine));
      painter.setBrush(Qt::NoBrush);
      // The ring is 2 pixels wider than the click radius, so it encloses the whole area that
      // selects the point.
      painter.drawEllipse(At(point.at), CruiseMapLayout::kHitRadius + 2,
                          CruiseMapLayout::kHitRadius + 2);
    }
  }
  if (!map.scaleText.empty()) {
    painter.setPen(QPen(Qt::black, 2));
    const QPointF a = At(map.scaleFrom), b = At(map.scaleTo);
    // The scale bar has 4-pixel ends turned up, with its text 7 pixels above its left end.
    painter.drawPolyline(QPolygonF{{a.x(), a.y() - 4}, a, b, {b.x(), b.y() - 4}});
    painter.drawText(QPointF(a.x(), a.y() - 7), ToQt(map.scaleText));
  }
  for (const auto& entry : map.legend) {
    DrawMark(painter, entry.mark, entry.at, CruiseMapLayout::kMarkRadius);
    painter.setPen(Qt::black);
    painter.drawText(QPointF(entry.at.x + 14, entry.at.y + metrics.ascent() / 3),
                     QString::fromLatin1(StyleOf(entry.mark).label));
  }
  painter.setPen(QPen(Colour(CruiseMapLayout::kTrackRgb), 1.5));
  painter.drawLine(At(map.trackLegendFrom), At(map.trackLegendTo));
  painter.setPen(Qt::black);
  painter.drawText(QPointF(map.trackLegendTo.x + 4, map.trackLegendTo.y + metrics.ascent() / 3),
                   QString::fromLatin1(CruiseMapLayout::kTrackLabel));
  // The note sits at the frame's left edge, 6 pixels above the widget's bottom.
  if (!map.note.empty()) painter.drawText(QPointF(map.left, map.height - 6), ToQt(map.note));
}

void CruiseMapView::mousePressEvent(QMouseEvent* event) {
  const CruiseMapLayout map = LayOutCruiseMap(report_, width(), height());
  const QPointF at = event->position();
  const int row = PointAt(map, at.x(), at.y());
  // PointAt gives a negative row for a click that hits no point, and then nothing is emitted.
  if (row >= 0) emit castClicked(row);
}

}  // namespace tv::gui
