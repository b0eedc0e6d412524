#pragma once

#include <QHash>
#include <QPolygonF>
#include <QRect>
#include <QString>
#include <array>
#include <optional>

namespace kelvaror::artwork {

// The table picture is drawn 24 pixels above the window's client area, so a window point
// (x, y) is the picture point (x, y + 24).
inline constexpr QPoint kTablePictureOffset{0, 24};
inline constexpr QSize kTableSize{585, 376};

// The even-money bets below the dozens, in the order they appear from left to right.
enum class OutsideBet { High, Even, Red, Black, Odd, Low };

// The betting layout in table picture coordinates (1x), derived from the window's hotspots so
// the painted cells always sit under the rectangles the player clicks.
struct TableLayout {
    std::array<QRectF, 37> hotspots;      // hotspots[n]: where a click means number n
    std::array<QPolygonF, 37> cells;      // cells[n]: number n's painted cell
    std::array<QPolygonF, 3> columnBets;  // "2 to 1" beside the top, middle and bottom row
    std::array<QPolygonF, 3> dozens;      // 1st, 2nd, 3rd twelve
    std::array<QPolygonF, 6> outsideBets; // indexed by OutsideBet

    const QPolygonF& outside(OutsideBet bet) const { return outsideBets[static_cast<int>(bet)]; }
};

// Builds the layout from the widget rectangles of the window description (the hotspots are
// the widgets button0 .. button36). Fails, with *error set, when a hotspot is missing.
std::optional<TableLayout> layoutTable(const QHash<QString, QRect>& widgets,
                                       QString* error = nullptr);

// True for the numbers printed on red; the others but zero are black.
bool isRedNumber(int number);

} // namespace kelvaror::artwork
