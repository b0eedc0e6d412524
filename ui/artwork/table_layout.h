// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "numbers.h"

#include <QHash>
#include <QPolygonF>
#include <QRect>
#include <QString>
#include <array>
#include <optional>

namespace kelvaror::artwork {

inline constexpr QSize kTableSize{585, 376};

// The even-money bets below the dozens, in the order they appear from left to right.
enum class OutsideBet { High, Even, Red, Black, Odd, Low };

// The betting layout in table picture coordinates (1x), derived from the window's hotspots so
// the painted cells always sit under the rectangles the player clicks.
struct TableLayout {
    // Where the window description places the table picture (the control sfondo): a window
    // point p is the picture point p + pictureOffset.
    QPoint pictureOffset;
    std::array<QRectF, kNumberCount> hotspots; // hotspots[n]: where a click means number n
    std::array<QPolygonF, kNumberCount> cells; // cells[n]: number n's painted cell
    std::array<QPolygonF, 3> columnBets;       // "2 to 1" beside the top, middle and bottom row
    std::array<QPolygonF, 3> dozens;           // 1st, 2nd, 3rd twelve
    std::array<QPolygonF, 6> outsideBets;      // indexed by OutsideBet

    const QPolygonF& outside(OutsideBet bet) const { return outsideBets[static_cast<int>(bet)]; }
};

// Builds the layout from the widget rectangles of the window description: the hotspots
// button0 .. button36 and the table picture sfondo. Fails, with *error set, when one is
// missing.
std::optional<TableLayout> layoutTable(const QHash<QString, QRect>& widgets,
                                       QString* error = nullptr);

// True for the numbers printed on red; the others but zero are black.
bool isRedNumber(int number);

} // namespace kelvaror::artwork
