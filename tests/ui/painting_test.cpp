// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "control_names.h"
#include "picture_button.h"
#include "picture_control.h"
#include "sprite_animation.h"
#include "window_fixture.h"

#include <QImage>

#include <algorithm>

// What the window really paints, read back from a grab of the whole window.
class PaintingTest : public QObject {
    Q_OBJECT

private slots:
    void overlayDrawsAFrameUnscaledWithTableAtItsSides();
    void pictureTakenAwayIsNoLongerDrawn();
    void handIsDrawnOverTheOverlayItCovers();
    void pictureShapeHoldsEveryVisiblePixel();
    void resetButtonLooksAreTheGlyphInPlace();
    // Qt Test takes a slot whose name ends in _data as the table for the slot named without that
    // ending. It runs first, and the test then runs once for each row, with a new WindowFixture
    // each time.
    void repaintingPartOfTheWindowDrawsWhatAFullPaintDraws_data();
    void repaintingPartOfTheWindowDrawsWhatAFullPaintDraws();
    void enlargedWindowShowsItsColourAndWhatWasCutOff_data();
    void enlargedWindowShowsItsColourAndWhatWasCutOff();

private:
    // One pixel format for all grabs lets two of them, or a grab and a picture from the resources,
    // be compared with ==: QImages of different formats are unequal even when they look alike. The
    // rectangle is in window coordinates, so pixel (0, 0) of the result is its top-left corner.
    static QImage grab(const WindowFixture& f, const QRect& r) {
        return f.window->grab(r).toImage().convertToFormat(QImage::Format_RGB32);
    }
};

// The overlay is 56 columns wide and a frame 46, which leaves five columns on each side, 0 to 4
// and 51 to 55. There the bare table, grabbed before the click, must still show. A frame stretched
// to the overlay's width would spill into them.
void PaintingTest::overlayDrawsAFrameUnscaledWithTableAtItsSides() {
    WindowFixture f;
    const QRect note = f.rectOf(QStringLiteral("dollaro5"));
    const QImage table = grab(f, note);
    f.clickNumber(5);
    const QImage shown = grab(f, note);

    QImage strip(QStringLiteral(":/artwork/note-strip.png"));
    QVERIFY(!strip.isNull());
    strip = strip.convertToFormat(QImage::Format_RGB32);
    // The strip holds eight frames side by side, so frame k starts at column k * 46: frame 3, for
    // example, covers columns 138 to 183.
    const int frameWidth = strip.width() / 8;
    QCOMPARE(frameWidth, 46);

    for (int y = 0; y < note.height(); ++y) {
        for (int x : {0, 1, 2, 3, 4, 51, 52, 53, 54, 55})
            QCOMPARE(shown.pixel(x, y), table.pixel(x, y));
    }
    // Columns 5..50 hold exactly one of the eight frames, pixel for pixel.
    int matching = -1;
    // Which frame is up is left open: the first one that matches ends the search, and matching
    // stays -1 if none does.
    for (int frame = 0; frame < 8 && matching < 0; ++frame) {
        const QImage expected = strip.copy(frame * frameWidth, 0, frameWidth, strip.height());
        // QImage's == compares sizes too, so this also requires the note to be as tall as the
        // strip.
        if (shown.copy(5, 0, frameWidth, note.height()) == expected)
            matching = frame;
    }
    QVERIFY2(matching >= 0, "the note is not an unscaled frame of the strip");
}

void PaintingTest::pictureTakenAwayIsNoLongerDrawn() {
    // The window draws its pictures itself: one deleted must leave what lay beneath it.
    WindowFixture f;
    // The rectangle is taken now because the control can no longer be looked up once it is
    // deleted.
    const QRect note = f.rectOf(QStringLiteral("dollaro5"));
    const QImage table = grab(f, note);
    f.clickNumber(5);
    // Without this check the last comparison would also pass if the note had never been drawn.
    QVERIFY(grab(f, note) != table);
    // Deleting a child widget takes it out of its parent's list of children, so the window will
    // not delete it a second time.
    delete f.control(QStringLiteral("dollaro5"));
    QCOMPARE(grab(f, note), table);
}

void PaintingTest::handIsDrawnOverTheOverlayItCovers() {
    WindowFixture f;
    f.clickNumber(1);
    f.clickNumber(3); // (1, 3): bet low, so the right-hand pointer shows over the note on 1
    QVERIFY(f.shown(QStringLiteral("dollaro1")) && f.shown(QStringLiteral("Tmanoqui1")));
    const QImage hand =
        QImage(QStringLiteral(":/artwork/hand.png")).convertToFormat(QImage::Format_ARGB32);
    const QPoint handAt = f.rectOf(QStringLiteral("Tmanoqui1")).topLeft();
    const QRect note = f.rectOf(QStringLiteral("dollaro1"));
    // The whole window is grabbed so that x and y below are window coordinates; only the hand's
    // own pixels need shifting, by handAt.
    const QImage window = grab(f, f.window->rect());
    int checked = 0;
    for (int y = note.top(); y <= note.bottom(); ++y) {
        // These are the 46 columns the note's frame fills. In the margins beside it the hand would
        // lie over bare table, which proves nothing about the order of drawing.
        for (int x = note.left() + 5; x <= note.left() + 50; ++x) {
            const QRgb h = hand.pixel(x - handAt.x(), y - handAt.y());
            // A half-transparent pixel of the hand is blended with what lies under it, so only
            // fully opaque ones have a colour known beforehand.
            if (qAlpha(h) != 255)
                continue;
            QCOMPARE(window.pixel(x, y) & 0xffffff, h & 0xffffff);
            ++checked;
        }
    }
    // The loop passes without comparing anything if the two pictures do not meet, so a minimum of
    // compared pixels is required.
    QVERIFY2(checked > 50, "the hand does not cross the note over 1");
}

void PaintingTest::pictureShapeHoldsEveryVisiblePixel() {
    // A shown picture is repainted only inside its shape: a pixel of it left outside would
    // never be drawn. Every picture that shows with a pointer (1, 3 low; 30 high).
    WindowFixture f;
    f.clickNumber(1);
    f.clickNumber(3);
    f.window->engine().TastoresetClick(nullptr);
    f.clickNumber(30);
    for (const char* name : {"Tmanoqui1", "Tsoldi1", "Tmanoqui2", "Tsoldi2"}) {
        auto* picture = f.control<PictureControl>(QString::fromLatin1(name));
        const QImage pixels = QImage(picture->picture()).convertToFormat(QImage::Format_ARGB32);
        // In Qt an empty mask means that none is set, and the widget's shape is then its full
        // rectangle.
        const QRegion shape =
            picture->mask().isEmpty() ? QRegion(picture->rect()) : picture->mask();
        int visible = 0;
        // Only the part of the picture that fits in the control is looked at; the rest falls
        // outside the widget whatever its shape.
        for (int y = 0; y < std::min(pixels.height(), picture->height()); ++y)
            for (int x = 0; x < std::min(pixels.width(), picture->width()); ++x)
                if (qAlpha(pixels.pixel(x, y)) != 0) {
                    // Any alpha above 0 counts as visible, so faint edge pixels must lie inside
                    // the shape too.
                    ++visible;
                    QVERIFY2(shape.contains(QPoint(x, y)),
                             qPrintable(QStringLiteral("%1 at %2,%3").arg(name).arg(x).arg(y)));
                }
        QVERIFY2(visible > 0, name);
    }
}

void PaintingTest::resetButtonLooksAreTheGlyphInPlace() {
    WindowFixture f;
    auto* button = f.control<PictureButton>(QStringLiteral("Tastoreset"));
    const QRect r = button->geometry();
    // Where the glyph is fully opaque, the window shows the glyph itself.
    const QImage glyph =
        QImage(QStringLiteral(":/artwork/reset.png")).convertToFormat(QImage::Format_ARGB32);
    // Tells whether the glyph stands in the shot with its top-left corner at origin. Only its
    // fully opaque pixels are compared, as the others take on some of the button's background.
    auto glyphAt = [&](const QImage& shot, QPoint origin) {
        for (int y = 0; y < glyph.height(); ++y)
            for (int x = 0; x < glyph.width(); ++x) {
                const QRgb g = glyph.pixel(x, y);
                if (qAlpha(g) == 255 &&
                    (shot.pixel(origin.x() + x, origin.y() + y) & 0xffffff) != (g & 0xffffff))
                    return false;
            }
        return true;
    };
    const QImage normal = grab(f, r);
    QVERIFY(glyphAt(normal, QPoint(5, 4)));

    QTest::mouseMove(f.handle(), r.center());
    const QImage hover = grab(f, r);
    QCOMPARE(hover, normal);

    QTest::mousePress(f.handle(), Qt::LeftButton, {}, r.center());
    const QImage pressed = grab(f, r);
    // Pressed, the glyph sits one pixel lower than at rest: (5, 5) instead of (5, 4).
    QVERIFY(glyphAt(pressed, QPoint(5, 5)));
    QVERIFY(pressed != normal);
    QTest::mouseRelease(f.handle(), Qt::LeftButton, {}, r.center());
    // The release falls inside the button, so it ends a full click; the look must be back to
    // normal right after it.
    QCOMPARE(grab(f, r), normal);
}

void PaintingTest::repaintingPartOfTheWindowDrawsWhatAFullPaintDraws_data() {
    // What a tick repaints is a note's frame, and the window skips what lies under the frame:
    // it must still draw everything above it, and everything around it when the area reaches
    // beyond the frame.
    QTest::addColumn<QList<int>>("clicked");
    QTest::addColumn<int>("note");
    QTest::addColumn<bool>("wholeOverlay"); // the overlay's rectangle, not the frame's
    QTest::addColumn<qreal>("scale");
    QTest::newRow("a frame") << QList<int>{5} << 5 << false << 1.0;
    QTest::newRow("a frame at 2x") << QList<int>{5} << 5 << false << 2.0;
    QTest::newRow("the whole overlay") << QList<int>{5} << 5 << true << 1.0;
    QTest::newRow("a frame under the hand") << QList<int>{1, 3} << 1 << false << 1.0;
    QTest::newRow("a frame under the hand at 2x") << QList<int>{1, 3} << 1 << false << 2.0;
}

void PaintingTest::repaintingPartOfTheWindowDrawsWhatAFullPaintDraws() {
    QFETCH(QList<int>, clicked);
    QFETCH(int, note);
    QFETCH(bool, wholeOverlay);
    QFETCH(qreal, scale);
    WindowFixture f;
    for (int n : clicked)
        f.clickNumber(n);
    const auto* overlay =
        f.control<SpriteAnimation>(QString::fromStdString(kelvaror::overlayName(note)));
    QVERIFY(overlay->isVisible());
    // frameRect() is relative to the overlay, while render() below takes window coordinates, hence
    // the shift by the overlay's position.
    const QRect area =
        wholeOverlay ? overlay->geometry() : overlay->frameRect().translated(overlay->pos());

    auto render = [&](const QRegion& region) {
        QImage image(f.window->size() * scale, QImage::Format_RGB32);
        image.setDevicePixelRatio(scale);
        image.fill(Qt::magenta); // shows through wherever nothing is drawn
        // render() puts the top-left corner of the region's bounds at the given offset. Passing
        // that same corner keeps each pixel where it lies in the window, so the partial and the
        // full image can be cut at the same place.
        f.window->render(&image, region.boundingRect().topLeft(), region);
        return image;
    };
    const QImage full = render(f.window->rect());
    const QImage part = render(area);
    // QImage::copy() counts device pixels, not logical ones: at scale 2 a frame 46 wide is 92
    // pixels wide in the image.
    const QRect device(area.topLeft() * scale, area.size() * scale);
    QCOMPARE(part.copy(device), full.copy(device));
}

void PaintingTest::enlargedWindowShowsItsColourAndWhatWasCutOff_data() {
    QTest::addColumn<QList<int>>("clicked");
    QTest::addColumn<QStringList>("pictures"); // shown, with parts the stored size cuts off
    QTest::newRow("at start") << QList<int>{} << QStringList{};
    QTest::newRow("5 then 7") << QList<int>{5, 7}
                              << QStringList{QStringLiteral("Tmanoqui1"),
                                             QStringLiteral("Tsoldi1")};
}

void PaintingTest::enlargedWindowShowsItsColourAndWhatWasCutOff() {
    // Beyond the table the window's own colour shows, and the pictures the stored size cut
    // off are drawn over it where they now lie inside the window.
    QFETCH(QList<int>, clicked);
    QFETCH(QStringList, pictures);
    WindowFixture f;
    for (int n : clicked)
        f.clickNumber(n);
    f.window->resize(800, 600);
    const QImage shot = grab(f, f.window->rect());
    const QRgb colour = f.window->palette().color(QPalette::Window).rgb();
    const QImage tablePicture(QStringLiteral(":/artwork/table.jpg"));
    // The position comes from the control but the size from the picture file, so this is the area
    // the table's picture covers at its own size.
    const QRect table(f.rectOf(QStringLiteral("sfondo")).topLeft(), tablePicture.size());
    // QRect's right() and bottom() are the last column and row inside it, so this leaves at least
    // one column and one row beyond the table.
    QVERIFY(table.right() < 800 && table.bottom() < 600);

    // Starts as everything outside the table and shrinks by each picture once that is checked.
    // What is left at the end must be plain window colour.
    QRegion beyond = QRegion(f.window->rect()) - table;
    int opaque = 0;
    for (const QString& name : pictures) {
        auto* picture = f.control<PictureControl>(name);
        QVERIFY(picture->isVisible());
        const QImage pixels = QImage(picture->picture()).convertToFormat(QImage::Format_ARGB32);
        const QRegion uncovered = QRegion(picture->geometry()) & beyond;
        // A picture lying wholly on the table would leave nothing to check here.
        QVERIFY2(!uncovered.isEmpty(), qPrintable(name));
        for (const QRect& r : uncovered)
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x) {
                    const QPoint p = QPoint(x, y) - picture->pos();
                    // Where the control is larger than its picture, the spot counts as transparent
                    // and the window's colour is expected.
                    const QRgb pixel = pixels.rect().contains(p) ? pixels.pixel(p) : 0;
                    if (qAlpha(pixel) != 0 && qAlpha(pixel) != 255)
                        continue; // blended: what is under it is checked where none is
                    const QRgb expected = qAlpha(pixel) == 255 ? pixel : colour;
                    opaque += qAlpha(pixel) == 255;
                    QVERIFY2((shot.pixel(x, y) & 0xffffff) == (expected & 0xffffff),
                             qPrintable(QStringLiteral("%1 at %2,%3").arg(name).arg(x).arg(y)));
                }
        // The whole rectangle goes, transparent parts included, since those were checked above.
        // Where two pictures overlap, the spot is therefore checked once, against the one listed
        // first.
        beyond -= picture->geometry();
    }
    // At least one opaque pixel must have been compared, or the pictures might not be drawn at all
    // beyond the table. The row without pictures is exempt.
    QVERIFY(pictures.isEmpty() || opaque > 0);
    for (const QRect& r : beyond)
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                QVERIFY2((shot.pixel(x, y) & 0xffffff) == (colour & 0xffffff),
                         qPrintable(QStringLiteral("%1,%2: %3 not %4")
                                        .arg(x)
                                        .arg(y)
                                        .arg(shot.pixel(x, y), 0, 16)
                                        .arg(colour, 0, 16)));
}

// Widgets need a QApplication, which this main function creates before it runs the slots. The moc
// output is included below because the Q_OBJECT class is defined in this source file and not in a
// header.
QTEST_MAIN(PaintingTest)
#include "painting_test.moc"
