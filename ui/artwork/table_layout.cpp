// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "table_layout.h"

#include "control_names.h"

#include <algorithm>
#include <vector>

namespace kelvaror::artwork {

namespace {

constexpr int kColumns = 12; // column c holds 3c+1 (top), 3c+2, 3c+3 (bottom); c = 0 is right-most
constexpr int kRows = 3;
constexpr double kEdgeMargin = 2.0;   // between the outer hotspot edges and the table's lines
constexpr double kDozenHeight = 24.0; // rows below the numbers, in picture pixels
constexpr double kOutsideHeight = 26.0;
constexpr double kColumnBetLeft = 4.0;    // left end of the "2 to 1" boxes at the top row
constexpr double kColumnBetSlant = -0.03; // the far end of the table, barely slanted

// A column line x = a + slope * y: the hotspots were placed by hand on a table seen in
// perspective, so the lines between columns lean and are fitted rather than taken from one row.
struct Line {
    double a = 0;
    double slope = 0;
    double x(double y) const { return a + slope * y; }
};

Line fitLine(const std::vector<QPointF>& points) {
    double sy = 0, sx = 0, syy = 0, sxy = 0;
    for (const QPointF& p : points) {
        sy += p.y();
        sx += p.x();
        syy += p.y() * p.y();
        sxy += p.x() * p.y();
    }
    const double n = static_cast<double>(points.size());
    const double denominator = n * syy - sy * sy;
    if (denominator == 0)
        return {sx / n, 0};
    const double slope = (n * sxy - sx * sy) / denominator;
    return {(sx - slope * sy) / n, slope};
}

// The value a quarter of the way into the sorted values: one stray hotspot (like 1's, taller
// than its neighbours) should not move a whole row.
double quartile(std::vector<double> values, bool upper) {
    std::sort(values.begin(), values.end());
    const std::size_t i = values.size() / 4;
    return upper ? values[values.size() - 1 - i] : values[i];
}

QPolygonF quad(const Line& left, const Line& right, double top, double bottom) {
    return QPolygonF({QPointF(left.x(top), top), QPointF(right.x(top), top),
                      QPointF(right.x(bottom), bottom), QPointF(left.x(bottom), bottom)});
}

} // namespace

bool isRedNumber(int number) {
    static constexpr std::array<int, 18> red = {1,  3,  5,  7,  9,  12, 14, 16, 18,
                                                19, 21, 23, 25, 27, 30, 32, 34, 36};
    return std::find(red.begin(), red.end(), number) != red.end();
}

std::optional<TableLayout> layoutTable(const QHash<QString, QRect>& widgets, QString* error) {
    const auto rectOf = [&](const QString& name) -> std::optional<QRect> {
        const auto it = widgets.find(name);
        if (it == widgets.end() || it->isEmpty()) {
            if (error)
                *error = QStringLiteral("no control %1 in the window description").arg(name);
            return std::nullopt;
        }
        return *it;
    };
    TableLayout layout;
    const auto picture = rectOf(QString::fromLatin1(kTableName));
    if (!picture)
        return std::nullopt;
    layout.pictureOffset = -picture->topLeft();
    for (int n = kLowestNumber; n <= kHighestNumber; ++n) {
        const auto hotspot = rectOf(QString::fromStdString(hotspotName(n)));
        if (!hotspot)
            return std::nullopt;
        layout.hotspots[n] = QRectF(hotspot->translated(layout.pictureOffset));
    }
    const auto spot = [&](int column, int row) -> const QRectF& {
        return layout.hotspots[3 * column + row + 1];
    };

    // Horizontal lines: rows[r] is the top of row r, rows[3] the bottom of the numbers.
    std::array<double, kRows + 1> rows{};
    for (int r = 0; r < kRows; ++r) {
        std::vector<double> tops, bottoms;
        for (int c = 0; c < kColumns; ++c) {
            tops.push_back(spot(c, r).top());
            bottoms.push_back(spot(c, r).bottom());
        }
        const double top = quartile(tops, false);
        const double bottom = quartile(bottoms, true);
        rows[r] = r == 0 ? top - kEdgeMargin : (rows[r] + top) / 2;
        rows[r + 1] = r == kRows - 1 ? bottom + kEdgeMargin : bottom;
    }
    const auto rowCentre = [&](int r) { return (rows[r] + rows[r + 1]) / 2; };

    // columnLines[k] runs between column k - 1 (right) and column k (left); [0] borders zero,
    // [12] the "2 to 1" boxes.
    std::array<Line, kColumns + 1> columnLines;
    for (int k = 0; k <= kColumns; ++k) {
        std::vector<QPointF> points;
        for (int r = 0; r < kRows; ++r) {
            double x = 0;
            if (k == 0)
                x = (spot(0, r).right() + layout.hotspots[0].left()) / 2;
            else if (k == kColumns)
                x = spot(kColumns - 1, r).left() - kEdgeMargin - 1;
            else
                x = (spot(k, r).right() + spot(k - 1, r).left()) / 2;
            points.emplace_back(x, rowCentre(r));
        }
        columnLines[k] = fitLine(points);
    }

    for (int c = 0; c < kColumns; ++c)
        for (int r = 0; r < kRows; ++r)
            layout.cells[3 * c + r + 1] =
                quad(columnLines[c + 1], columnLines[c], rows[r], rows[r + 1]);
    // Zero runs on past the picture's right edge: the table is wider than the window.
    const Line beyondRightEdge{kTableSize.width() + 20.0, 0};
    layout.cells[0] = quad(columnLines[0], beyondRightEdge, rows[0], rows[kRows]);

    const Line columnBetLeft{kColumnBetLeft - kColumnBetSlant * rows[0], kColumnBetSlant};
    for (int r = 0; r < kRows; ++r)
        layout.columnBets[r] = quad(columnBetLeft, columnLines[kColumns], rows[r], rows[r + 1]);

    const double dozensBottom = rows[kRows] + kDozenHeight;
    for (int d = 0; d < 3; ++d)
        layout.dozens[d] =
            quad(columnLines[4 * d + 4], columnLines[4 * d], rows[kRows], dozensBottom);

    // Each even-money box sits under two columns: Low under the right-most two, High under
    // the left-most two.
    constexpr std::array<OutsideBet, 6> rightToLeft = {OutsideBet::Low,   OutsideBet::Odd,
                                                       OutsideBet::Black, OutsideBet::Red,
                                                       OutsideBet::Even,  OutsideBet::High};
    for (int i = 0; i < 6; ++i)
        layout.outsideBets[static_cast<int>(rightToLeft[i])] =
            quad(columnLines[2 * i + 2], columnLines[2 * i], dozensBottom,
                 dozensBottom + kOutsideHeight);
    return layout;
}

} // namespace kelvaror::artwork
