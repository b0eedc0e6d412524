// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "artwork_icons.h"
#include "description_facts.h"
#include "table_layout.h"
#include "widget_geometry.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <array>
#include <cmath>
#include <set>

using namespace kelvaror::artwork;
using namespace Qt::StringLiterals;

namespace {

QString artwork(const QString& name, int scale) {
    const qsizetype dot = name.lastIndexOf(u'.');
    return u":/artwork/"_s + (scale == 2 ? name.left(dot) + u"@2x"_s + name.mid(dot) : name);
}

// A picture that cannot be read comes back null, for the caller's checks to catch; the others are
// brought to one pixel format.
QImage load(const QString& path) {
    QImage image(path);
    return image.isNull() ? image : image.convertToFormat(QImage::Format_ARGB32);
}

// A failed check leaves only this helper. The calling test is marked as failed but, by default,
// goes on with its next statement.
void checkIcon(const QImage& icon, int size) {
    QCOMPARE(icon.size(), QSize(size, size));
    QCOMPARE(qAlpha(icon.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(icon.pixel(size - 1, 0)), 0);
    int opaque = 0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            opaque += qAlpha(icon.pixel(x, y)) == 255;
    // At 24 px this asks for more than 192 of the 576 pixels to be fully opaque.
    QVERIFY2(opaque > size * size / 3,
             qPrintable(QStringLiteral("%1 px: %2").arg(size).arg(opaque)));
}

// Written down here rather than taken from the generator, so a slip there shows up.
const std::set<int> kRed = {1, 3, 5, 7, 9, 12, 14, 16, 18, 19, 21, 23, 25, 27, 30, 32, 34, 36};

// The red must be more than twice each other channel: (180, 60, 50) passes, while (180, 100, 50)
// fails because 180 is not above 200.
bool isRed(QRgb c) {
    return qRed(c) > 120 && qRed(c) > 2 * qGreen(c) && qRed(c) > 2 * qBlue(c);
}
// Judged by the brightest channel, so a dark but strongly tinted pixel passes too.
bool isBlack(QRgb c) {
    return std::max({qRed(c), qGreen(c), qBlue(c)}) < 72;
}
// Zero's green is brighter than the felt around the layout.
bool isZeroGreen(QRgb c) {
    return qGreen(c) > 110 && qGreen(c) > qRed(c) + 50 && qGreen(c) > qBlue(c) + 20;
}
// Looser than isZeroGreen in each of its limits, so zero's green passes here as well; only
// isZeroGreen tells the two apart.
bool isFelt(QRgb c) {
    return qGreen(c) > qRed(c) + 25 && qGreen(c) > qBlue(c) + 10 && qGreen(c) > 50;
}
// The print and the lines on the table are near-white.
bool isPrint(QRgb c) {
    return std::min({qRed(c), qGreen(c), qBlue(c)}) > 160;
}

// Takes the shortest distance from p to the polygon's edges, the closing edge from the last point
// to the first included. It is never negative, so it does not tell inside from outside.
double distanceToEdges(const QPolygonF& polygon, QPointF p) {
    double best = 1e9;
    for (qsizetype i = 0; i < polygon.size(); ++i) {
        const QPointF a = polygon[i], b = polygon[(i + 1) % polygon.size()];
        const QPointF ab = b - a;
        // t is how far along the edge the nearest point lies, held to the edge's own ends. For the
        // edge (0,0) to (10,0) and the point (13,4), 1.3 becomes 1 and the distance is 5.
        const double t =
            std::clamp(QPointF::dotProduct(p - a, ab) / QPointF::dotProduct(ab, ab), 0.0, 1.0);
        const QPointF d = p - (a + t * ab);
        best = std::min(best, std::hypot(d.x(), d.y()));
    }
    return best;
}

// Where the horizontal line at y crosses the polygon's edges, left and right of x.
std::pair<double, double> crossings(const QPolygonF& polygon, double x, double y) {
    // These values are returned unchanged on a side where no edge is crossed.
    double left = -1e9, right = 1e9;
    for (qsizetype i = 0; i < polygon.size(); ++i) {
        const QPointF a = polygon[i], b = polygon[(i + 1) % polygon.size()];
        // A positive product means that both ends lie on the same side of the line. A level edge
        // is skipped as well, since the next step would divide by zero.
        if ((a.y() - y) * (b.y() - y) > 0 || a.y() == b.y())
            continue;
        // For an edge from (0,0) to (10,20) and y = 5 this gives 5 / 20 * 10 = 2.5. Of several
        // crossings on one side, the one nearest to x is kept.
        const double cx = a.x() + (y - a.y()) / (b.y() - a.y()) * (b.x() - a.x());
        if (cx <= x)
            left = std::max(left, cx);
        else
            right = std::min(right, cx);
    }
    return {left, right};
}

// A window description shaped as kelvaror.ui is, cut to what the window's facts come from:
// the window, its message area and two notes, one holding a widget of its own. Each
// {placeholder, text} pair in `changes` replaces a part of it.
QString description(const QList<std::pair<QString, QString>>& changes) {
    // The message text holds quotes, a percent sign and a backslash on purpose: windowFacts checks
    // that they come back unchanged.
    QString text = uR"(<?xml version="1.0" encoding="UTF-8"?>
<ui version="4.0">
 <class>Tkelvaror</class>
 <widget class="QWidget" name="kelvaror">
  @WINDOW@
  <widget class="StaticText" name="messaggi">
   <property name="geometry"><rect><x>1</x><y>2</y><width>30</width><height>40</height></rect></property>
   <property name="text"><string notr="true">Say "5%" \ then</string></property>
   @FACE@
   <property name="emPixels"><number>17</number></property>
   <property name="bold"><bool>true</bool></property>
  </widget>
  <widget class="SpriteAnimation" name="dollaro1">
   <property name="spriteCount"><number>6</number></property>
   <property name="animSpeed"><number>40</number></property>
  </widget>
  <widget class="SpriteAnimation" name="dollaro2">
   <property name="spriteCount"><number>6</number></property>
   <property name="animSpeed"><number>@PERIOD@</number></property>
   <widget class="QWidget" name="inside"/>
  </widget>
 </widget>
</ui>
@END@)"_s;
    // The text each placeholder gets when a test does not change it; these defaults make a
    // description that is read without error.
    QList<std::pair<QString, QString>> parts{
        {u"@WINDOW@"_s, u"<property name=\"geometry\"><rect><x>10</x><y>-20</y><width>300</width>"
                        "<height>200</height></rect></property>"_s},
        {u"@FACE@"_s, u"<property name=\"fontFace\"><string>Some Face</string></property>"_s},
        {u"@PERIOD@"_s, u"40"_s},
        {u"@END@"_s, QString()}};
    // An empty replacement takes the part out altogether. A placeholder that is not in the list
    // above is ignored without a word, so a misspelt one tests the unchanged description.
    for (const auto& [placeholder, replacement] : changes)
        for (auto& part : parts)
            if (part.first == placeholder)
                part.second = replacement;
    for (const auto& [placeholder, replacement] : parts)
        text.replace(placeholder, replacement);
    return text;
}

// The layout is in pixels of the 1x picture; this takes its shapes to the pixels of the picture
// under test.
QPolygonF scaled(const QPolygonF& polygon, int scale) {
    QPolygonF result;
    for (const QPointF& p : polygon)
        result << p * scale;
    return result;
}

} // namespace

// Checks the finished pictures pixel by pixel, the table against the layout worked out from the
// window description, and then the reading of that description itself. Qt Test runs initTestCase
// first and skips the other tests if it fails, so they can rely on the layout, rectangles and
// table pictures it stores, which they only read. A function whose name ends in _data supplies the
// rows, and the function it is named after runs once for each row.
class ArtworkTest : public QObject {
    Q_OBJECT

    TableLayout layout_;
    // By widget name, in window coordinates at 1x; adding layout_.pictureOffset gives the place in
    // the table picture.
    QHash<QString, QRect> widgets_;
    // The index is the scale itself, 1 or 2, so entry 0 stays a null image.
    std::array<QImage, 3> tables_; // by scale

private slots:
    void initTestCase() {
        QString error;
        widgets_ = readWidgetGeometry(QStringLiteral(KELVAROR_UI_FILE), &error);
        const auto layout = layoutTable(widgets_, &error);
        // Ends the function before an empty layout could be dereferenced below.
        QVERIFY2(layout, qPrintable(error));
        layout_ = *layout;
        // Decoded once here, because the numbers test alone goes over these pictures in 74 rows.
        for (int scale : {1, 2})
            tables_[scale] = load(artwork(u"table.jpg"_s, scale));
    }

    void sizes_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("alpha");
        QTest::newRow("table") << u"table.jpg"_s << QSize(585, 376) << false;
        QTest::newRow("hand") << u"hand.png"_s << QSize(160, 239) << true;
        QTest::newRow("pile") << u"pile.png"_s << QSize(114, 86) << true;
        // The width is eight frames of 46 pixels, the size noteStrip cuts the strip into.
        QTest::newRow("note strip") << u"note-strip.png"_s << QSize(368, 27) << false;
        QTest::newRow("reset") << u"reset.png"_s << QSize(70, 58) << true;
    }

    // Every picture is in the resources at 1x and at 2x, twice as wide and high.
    void sizes() {
        QFETCH(QString, name);
        QFETCH(QSize, size);
        QFETCH(bool, alpha);
        for (int scale : {1, 2}) {
            // Opened directly and not through load(), whose conversion gives an alpha channel to
            // each picture it reads and would make the alpha check below meaningless.
            const QImage image(artwork(name, scale));
            QVERIFY2(!image.isNull(), qPrintable(artwork(name, scale)));
            QCOMPARE(image.size(), size * scale);
            QCOMPARE(image.hasAlphaChannel(), alpha);
        }
    }

    void tableIsProgressiveJpeg() {
        for (int scale : {1, 2}) {
            QFile file(artwork(u"table.jpg"_s, scale));
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray data = file.readAll();
            // FF D8 opens a JPEG file, and FF C2 marks the frame header of a progressive one.
            // Searching the whole file for the marker works because coded image data follows an FF
            // byte with a stuffed zero, so FF C2 does not arise there by chance.
            QVERIFY(data.startsWith("\xFF\xD8"));
            QVERIFY2(data.contains("\xFF\xC2"), "no progressive frame header");
        }
    }

    void icons_data() {
        QTest::addColumn<int>("size");
        // The rows come from the shared list of sizes, so a size added there is tested without a
        // change here.
        for (int size : kIconSizes)
            QTest::addRow("%d px", size) << size;
    }

    // Square, transparent in the corners, and mostly drawn on.
    void icons() {
        QFETCH(int, size);
        checkIcon(load(QStringLiteral(":/artwork/icons/kelvaror-%1.png").arg(size)), size);
    }

    // The scalable icon, which desktops draw at sizes of their own, renders like the others.
    void scalableIcon() {
        QSvgRenderer svg(u":/artwork/icons/kelvaror.svg"_s);
        QVERIFY(svg.isValid());
        QCOMPARE(svg.defaultSize().width(), svg.defaultSize().height());
        for (int size : {24, 96, 512}) {
            QImage icon(size, size, QImage::Format_ARGB32);
            // A new QImage holds undefined pixels; without this the transparent corners could not
            // be checked.
            icon.fill(Qt::transparent);
            QPainter painter(&icon);
            svg.render(&painter);
            // Finishes the painting before the pixels are read.
            painter.end();
            checkIcon(icon, size);
        }
    }

    void spriteAlpha_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("box"); // at 1x: the only place the sprite may draw
        QTest::addColumn<bool>("antialiased");
        QTest::addColumn<int>("scale");
        for (int scale : {1, 2}) {
            // A QRect made from two points includes both of them, so the hand's box is 70 by 145
            // pixels.
            QTest::addRow("hand %dx", scale)
                << u"hand.png"_s << QRect(QPoint(63, 79), QPoint(132, 223)) << false << scale;
            QTest::addRow("pile %dx", scale)
                << u"pile.png"_s << QRect(QPoint(8, 11), QPoint(105, 72)) << false << scale;
            QTest::addRow("reset %dx", scale)
                << u"reset.png"_s << QRect(QPoint(1, 3), QPoint(67, 55)) << true << scale;
        }
    }

    // Nothing outside the box, not even a faint edge pixel, and the opaque part spreads over
    // most of the box (the window places the sprites by these boxes).
    void spriteAlpha() {
        QFETCH(QString, name);
        QFETCH(QRect, box);
        QFETCH(bool, antialiased);
        QFETCH(int, scale);
        const QImage image = load(artwork(name, scale));
        // The size is scaled, not the bottom right corner. At 2x the hand's box starts at x = 126
        // and is 140 wide, so it ends at 265; doubling the corner 132 would give 264 and lose a
        // column.
        const QRect allowed(box.topLeft() * scale, box.size() * scale);
        QRect opaque;
        int partial = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const int a = qAlpha(image.pixel(x, y));
                if (a > 0 && !allowed.contains(x, y))
                    QFAIL(qPrintable(QStringLiteral("alpha %1 at (%2, %3)").arg(a).arg(x).arg(y)));
                // Grows the bounding box of the pixels that are at least half opaque, starting
                // from a null rectangle.
                if (a >= 128)
                    opaque |= QRect(x, y, 1, 1);
                partial += a > 0 && a < 255;
            }
        // For the hand at 1x this means at least 60 of 70 columns and, below, 124 of 145 rows.
        QVERIFY2(opaque.width() >= allowed.width() * 0.85, qPrintable(name));
        QVERIFY2(opaque.height() >= allowed.height() * 0.85, qPrintable(name));
        // Smoothed pixels lie along the outline, whose length grows with the scale and not with
        // its square, so the limit goes from 20 to 40.
        if (antialiased)
            QVERIFY(partial > 20 * scale);
    }

    void fingertip_data() {
        QTest::addColumn<int>("scale");
        QTest::addColumn<QPoint>("tip");
        QTest::newRow("1x") << 1 << QPoint(78, 223);
        // Pixel (78, 223) covers columns 156 and 157 and rows 446 and 447 at 2x; the tip is the
        // lower right of those four.
        QTest::newRow("2x") << 2 << QPoint(157, 447);
    }

    // The fingertip is the lowest opaque pixel of its column; the hand leaves the bottom
    // five rows (ten at 2x) clear.
    void fingertip() {
        QFETCH(int, scale);
        QFETCH(QPoint, tip);
        const QImage hand = load(artwork(u"hand.png"_s, scale));
        QVERIFY(qAlpha(hand.pixel(tip)) >= 128);
        for (int y = tip.y() + 1; y < hand.height(); ++y)
            QVERIFY2(qAlpha(hand.pixel(tip.x(), y)) < 128, qPrintable(QString::number(y)));
        // At 1x the picture is 239 rows high, so rows 234 to 238 must be fully transparent.
        for (int y = hand.height() - 5 * scale; y < hand.height(); ++y)
            for (int x = 0; x < hand.width(); ++x)
                QCOMPARE(qAlpha(hand.pixel(x, y)), 0);
    }

    void noteStrip_data() {
        QTest::addColumn<int>("scale");
        QTest::newRow("1x") << 1;
        QTest::newRow("2x") << 2;
    }

    // Eight opaque frames of a green note on white; the step from the last frame back to the
    // first is no bigger a jump than the steps in between, so the loop does not stutter.
    void noteStrip() {
        QFETCH(int, scale);
        const QImage strip = load(artwork(u"note-strip.png"_s, scale));
        const QSize frame(46 * scale, 27 * scale);
        std::vector<QImage> frames;
        for (int f = 0; f < 8; ++f)
            frames.push_back(strip.copy(QRect(QPoint(f * frame.width(), 0), frame)));
        for (const QImage& image : frames) {
            int green = 0;
            for (int y = 0; y < frame.height(); ++y)
                for (int x = 0; x < frame.width(); ++x) {
                    const QRgb c = image.pixel(x, y);
                    QCOMPARE(qAlpha(c), 255);
                    green += qGreen(c) > qRed(c) + 20 && qGreen(c) > qBlue(c) + 20;
                }
            // At 1x a frame has 1242 pixels, so at least 311 of them must be green.
            QVERIFY(green > frame.width() * frame.height() / 4);
            QCOMPARE(image.pixel(0, 0), qRgb(255, 255, 255));
            QCOMPARE(image.pixel(frame.width() - 1, frame.height() - 1), qRgb(255, 255, 255));
        }
        // Adds up how much the grey value changes at each pixel, as a measure of how big a step
        // between two frames looks.
        const auto difference = [&](const QImage& a, const QImage& b) {
            double sum = 0;
            for (int y = 0; y < frame.height(); ++y)
                for (int x = 0; x < frame.width(); ++x)
                    sum += std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y)));
            return sum;
        };
        std::vector<double> steps;
        // The remainder pairs the last frame with the first, so the last entry is the step that
        // closes the loop.
        for (int f = 0; f < 8; ++f)
            steps.push_back(difference(frames[f], frames[(f + 1) % 8]));
        const auto [smallest, largest] = std::minmax_element(steps.begin(), steps.end());
        // Has to hold before the ratios below mean anything, since they are multiples of the
        // smallest step.
        QVERIFY2(*smallest > 0, "two frames are the same");
        // With a smallest step of 1000, the closing step may reach 1600. The check after this one
        // covers it as well; testing it first makes a stutter in the loop report its own two
        // values.
        QVERIFY2(steps.back() <= *smallest * 1.6,
                 qPrintable(QStringLiteral("%1 vs %2").arg(steps.back()).arg(*smallest)));
        QVERIFY(*largest <= *smallest * 1.6);
    }

    void numbers_data() {
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("scale");
        for (int scale : {1, 2})
            for (int n = 0; n <= 36; ++n)
                QTest::addRow("%d at %dx", n, scale) << n << scale;
    }

    // The hotspot the player clicks lies on the number's colour, the number is printed
    // inside it, and nothing of it spills into the rest of the cell.
    void numbers() {
        QFETCH(int, number);
        QFETCH(int, scale);
        const QImage& table = tables_[scale];
        // Picks the colour test for the whole cell from the number: zero is green, those in kRed
        // are red and the rest are black.
        const auto colourOk = number == 0 ? isZeroGreen : kRed.count(number) ? isRed : isBlack;

        const QRect rect = widgets_.value(QStringLiteral("button%1").arg(number));
        // An unknown name gives an empty rectangle, which would leave no pixels to take a share of
        // below.
        QVERIFY(!rect.isEmpty());
        const QRect hotspot(rect.translated(layout_.pictureOffset).topLeft() * scale,
                            rect.size() * scale);
        // Clipped to the picture because pixels may only be read inside it.
        const QRect visible = hotspot & table.rect();
        int onColour = 0, print = 0, printInside = 0;
        // Print within three pixels (six at 2x) of the hotspot's border does not count as lying
        // inside it.
        const QRect inside = hotspot.adjusted(3 * scale, 3 * scale, -3 * scale, -3 * scale);
        for (int y = visible.top(); y <= visible.bottom(); ++y)
            for (int x = visible.left(); x <= visible.right(); ++x) {
                const QRgb c = table.pixel(x, y);
                if (isPrint(c)) {
                    ++print;
                    printInside += inside.contains(x, y);
                } else {
                    onColour += colourOk(c);
                }
            }
        // The share is taken of the pixels that are not print: with 900 visible pixels, 100 of
        // them print and 640 of the right colour, it is 640 / 800 = 0.8, which passes.
        const double share = double(onColour) / (visible.width() * visible.height() - print);
        QVERIFY2(share >= 0.75, qPrintable(QStringLiteral("%1 on colour").arg(share)));
        // The area of the print grows with the square of the scale, so 12 pixels at 1x become 48
        // at 2x.
        QVERIFY2(printInside >= 12 * scale * scale, qPrintable(QString::number(printInside)));

        const QPolygonF cell = scaled(layout_.cells[number], scale);
        // Whole pixels that enclose the cell, so that the loops miss none of it; pixels outside
        // its outline are sorted out one by one.
        const QRect around = cell.boundingRect().toAlignedRect() & table.rect();
        for (int y = around.top(); y <= around.bottom(); ++y)
            for (int x = around.left(); x <= around.right(); ++x) {
                // Pixels are judged by their centre, since the polygon's coordinates run along
                // pixel corners.
                const QPointF centre(x + 0.5, y + 0.5);
                // Left out are the hotspot, checked above, whatever lies outside the cell, and a
                // band along its edges where the dividing lines would count as print.
                if (hotspot.contains(x, y) || !cell.containsPoint(centre, Qt::OddEvenFill) ||
                    distanceToEdges(cell, centre) < 3 * scale)
                    continue;
                QVERIFY2(
                    !isPrint(table.pixel(x, y)),
                    qPrintable(
                        QStringLiteral("print outside the hotspot at (%1, %2)").arg(x).arg(y)));
                QVERIFY2(colourOk(table.pixel(x, y)),
                         qPrintable(QStringLiteral("wrong colour at (%1, %2)").arg(x).arg(y)));
            }
    }

    void fingertipsOnTable_data() {
        QTest::addColumn<QPoint>("window"); // where the hand's fingertip lands
        // An OutsideBet as an int, used below as the index into the layout's boxes.
        QTest::addColumn<int>("bet");
        QTest::addColumn<int>("scale");
        for (int scale : {1, 2}) {
            QTest::addRow("1 to 18 %dx", scale)
                << QPoint(509, 303) << int(OutsideBet::Low) << scale;
            QTest::addRow("19 to 36 %dx", scale)
                << QPoint(62, 303) << int(OutsideBet::High) << scale;
        }
    }

    // The fingertip rests on the plain felt of its box, and the box drawn around it is the
    // one the layout names: the first lines met going left, right and up are its edges.
    void fingertipsOnTable() {
        QFETCH(QPoint, window);
        QFETCH(int, bet);
        QFETCH(int, scale);
        const QImage& table = tables_[scale];
        const QPolygonF box = scaled(layout_.outsideBets[bet], scale);
        // The offset is in 1x pixels, so it is added before scaling.
        const QPoint p = (window + layout_.pictureOffset) * scale;
        QVERIFY(box.containsPoint(QPointF(p) + QPointF(0.5, 0.5), Qt::OddEvenFill));
        // The eight neighbours must be felt too, so a tip that only just misses a line or the
        // print fails.
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                QVERIFY(isFelt(table.pixel(p + QPoint(dx, dy))));

        // Steps one pixel at a time from the fingertip to the first near-white pixel. If it meets
        // none, it returns the first point outside the picture.
        const auto firstLine = [&](QPoint step) {
            QPoint q = p;
            while (table.rect().contains(q) && !isPrint(table.pixel(q)))
                q += step;
            return q;
        };
        // The side edges are worked out at the fingertip's own height, so the check also holds for
        // a box whose sides are not upright.
        const auto [left, right] = crossings(box, p.x() + 0.5, p.y() + 0.5);
        // Leaves room for the width of the drawn line: 2.5 pixels at 1x and 5 at 2x.
        const double tolerance = 2.5 * scale;
        QVERIFY2(std::abs(firstLine({-1, 0}).x() + 0.5 - left) <= tolerance,
                 qPrintable(QStringLiteral("%1 vs %2").arg(firstLine({-1, 0}).x()).arg(left)));
        QVERIFY2(std::abs(firstLine({1, 0}).x() + 0.5 - right) <= tolerance,
                 qPrintable(QStringLiteral("%1 vs %2").arg(firstLine({1, 0}).x()).arg(right)));
        QVERIFY(std::abs(firstLine({0, -1}).y() + 0.5 - box.boundingRect().top()) <= tolerance);
    }

    void diamonds_data() {
        QTest::addColumn<int>("bet");
        QTest::newRow("red") << int(OutsideBet::Red);
        QTest::newRow("black") << int(OutsideBet::Black);
    }

    void diamonds() {
        QFETCH(int, bet);
        // Read from the 1x picture because the layout is in its pixels and needs no scaling there.
        const QRgb centre =
            tables_[1].pixel(layout_.outsideBets[bet].boundingRect().center().toPoint());
        QVERIFY(bet == int(OutsideBet::Red) ? isRed(centre) : isBlack(centre));
    }

    void windowFacts_data() {
        using Changes = QList<std::pair<QString, QString>>;
        QTest::addColumn<Changes>("changes");
        QTest::addColumn<QString>("fault"); // what the error names; empty: the facts are read
        QTest::newRow("as described") << Changes{} << QString();
        // Only the second note's period is replaced; the first keeps its 40.
        QTest::newRow("notes disagree on their period")
            << Changes{{u"@PERIOD@"_s, u"41"_s}} << u"animSpeed"_s;
        QTest::newRow("a period that is no number")
            << Changes{{u"@PERIOD@"_s, u"soon"_s}} << u"animSpeed"_s;
        QTest::newRow("a message with no face")
            << Changes{{u"@FACE@"_s, QString()}} << u"messaggi"_s;
        QTest::newRow("a window with no geometry")
            << Changes{{u"@WINDOW@"_s, QString()}} << u"kelvaror"_s;
        QTest::newRow("not well formed")
            << Changes{{u"@END@"_s, u"<widget>"_s}} << u"window.ui:24:"_s;
    }

    // What the build takes from the description (kelvaror_control_map writes it): every fact
    // as the description gives it, the controls counted one level deep, and a description the
    // window could not be built from refused with the reason.
    void windowFacts() {
        using Changes = QList<std::pair<QString, QString>>;
        QFETCH(Changes, changes);
        QFETCH(QString, fault);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(u"window.ui"_s);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(description(changes).toUtf8()) > 0);
        // Writes out what is still buffered, since the reader is given only the path.
        file.close();

        QString error;
        const auto facts = readWindowFacts(path, &error);
        // A refused description must give both no facts and an error that names the cause, so a
        // refusal for another reason fails the row.
        if (!fault.isEmpty()) {
            QVERIFY(!facts);
            QVERIFY2(error.contains(fault), qPrintable(error));
            return;
        }
        QVERIFY2(facts, qPrintable(error));
        QCOMPARE(facts->window, QRect(10, -20, 300, 200));
        // The message area and the two notes; the widget inside the second note lies one level
        // deeper and does not count.
        QCOMPARE(facts->controlCount, 3);
        QCOMPARE(facts->noteFrames, 6);
        QCOMPARE(facts->notePeriodMs, 40);
        QCOMPARE(facts->messageFace, u"Some Face"_s);
        QCOMPARE(facts->messagePixelSize, 17);
        QVERIFY(facts->messageBold);
        QCOMPARE(facts->messageBox, QRect(1, 2, 30, 40));
        QCOMPARE(facts->messageText, u"Say \"5%\" \\ then"_s);
        // The message box must be the same whether it is read from its own field or looked up by
        // the control's name.
        QCOMPARE(facts->rects.value(u"messaggi"_s), facts->messageBox);
    }
};

// Starts without a window system connection: reading pictures and painting on a QImage need no
// display.
QTEST_GUILESS_MAIN(ArtworkTest)
#include "artwork_test.moc"
