// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Renders the window's pictures from the SVG sources next to this file and from the hotspot
// rectangles in the window description. Usage:
//   kelvaror_artgen <kelvaror.ui> <svg folder> <output folder> <icon sizes, as 16,32,...>
// Writes every picture at 1x and, as name@2x, rendered again from the vectors at 2x, and the
// application icon at each size.

#include "description_facts.h"
#include "stand_in_face.h"
#include "table_layout.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>
#include <QTextStream>
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

using namespace kelvaror::artwork;
using namespace Qt::StringLiterals;

namespace {

struct Paths {
    QString svgDir;
    QString outDir;
    QString svg(const QString& name) const { return svgDir + u'/' + name; }
    QString out(const QString& name, int scale, const QString& ext) const {
        return outDir + u'/' + name + (scale == 2 ? u"@2x."_s : u"."_s) + ext;
    }
};

bool fail(const QString& message) {
    QTextStream(stderr) << "kelvaror_artgen: " << message << '\n';
    return false;
}

QImage transparentImage(QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// The SVG stretched over the whole image; sprites are drawn in their final pixel grid, so
// the size each source declares is the picture's 1x size.
bool renderSvg(const QString& path, QImage& image) {
    QSvgRenderer renderer(path);
    if (!renderer.isValid())
        return fail(u"cannot read "_s + path);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    renderer.render(&painter, QRectF(QPointF(0, 0), image.size()));
    return true;
}

// The 1x size the SVG declares; empty when it cannot be read.
QSize svgSize(const QString& path) {
    const QSvgRenderer renderer(path);
    if (!renderer.isValid() || renderer.defaultSize().isEmpty()) {
        fail(u"cannot read the size of "_s + path);
        return {};
    }
    return renderer.defaultSize();
}

bool save(const QImage& image, const QString& path) {
    QImageWriter writer(path);
    if (path.endsWith(u".jpg")) {
        writer.setQuality(94);
        writer.setProgressiveScanWrite(true);
    }
    // Sprites keep straight alpha in the file; the window premultiplies when it loads them.
    const QImage stored =
        image.hasAlphaChannel() ? image.convertToFormat(QImage::Format_ARGB32) : image;
    if (!writer.write(stored))
        return fail(path + u": "_s + writer.errorString());
    return true;
}

bool renderSprite(const Paths& paths, const QString& name) {
    const QString source = paths.svg(name + u".svg"_s);
    const QSize size = svgSize(source);
    if (size.isEmpty())
        return false;
    for (int scale : {1, 2}) {
        QImage image = transparentImage(size * scale);
        if (!renderSvg(source, image) || !save(image, paths.out(name, scale, u"png"_s)))
            return false;
    }
    return true;
}

// ---- the table ---------------------------------------------------------------------------

const QColor kLineColour(0xf4, 0xee, 0xdc);
const QColor kPrintColour(0xfb, 0xf7, 0xea);

QFont tableFont(int pixelSize) {
    QFont font(QString::fromLatin1(kelvaror::kStandInFace));
    font.setStyleHint(QFont::Serif);
    font.setBold(true);
    font.setPixelSize(pixelSize);
    return font;
}

// The largest print, up to maxSize, whose ink fits the box; returns the font and the ink
// rectangle of the text when drawn at the origin.
std::pair<QFont, QRectF> fitText(const QString& text, const QSizeF& box, int maxSize) {
    for (int size = maxSize;; --size) {
        const QFont font = tableFont(size);
        const QRectF ink = QFontMetricsF(font).tightBoundingRect(text);
        if ((ink.width() <= box.width() && ink.height() <= box.height()) || size <= 5)
            return {font, ink};
    }
}

// Draws the text's ink centred on centre; rotated by angle degrees around that centre.
void drawCentred(QPainter& p, const QString& text, QPointF centre, const QSizeF& box, int maxSize,
                 double angle = 0) {
    const auto [font, ink] = fitText(text, box, maxSize);
    p.save();
    p.translate(centre);
    p.rotate(angle);
    p.setFont(font);
    p.setPen(QColor(0, 0, 0, 90));
    p.drawText(-ink.center() + QPointF(0.4, 0.6), text);
    p.setPen(kPrintColour);
    p.drawText(-ink.center(), text);
    p.restore();
}

QColor cellColour(int number, bool top) {
    if (number == 0)
        return top ? QColor(0x23, 0xa0, 0x4e) : QColor(0x15, 0x7f, 0x3a);
    if (isRedNumber(number))
        return top ? QColor(0xcc, 0x1d, 0x25) : QColor(0xa3, 0x10, 0x18);
    return top ? QColor(0x2e, 0x2c, 0x2b) : QColor(0x10, 0x10, 0x10);
}

void fillCell(QPainter& p, const QPolygonF& cell, int number) {
    const QRectF box = cell.boundingRect();
    QLinearGradient shade(box.topLeft(), box.bottomLeft());
    shade.setColorAt(0, cellColour(number, true));
    shade.setColorAt(1, cellColour(number, false));
    p.setPen(Qt::NoPen);
    p.setBrush(shade);
    p.drawPolygon(cell);
}

void drawDiamond(QPainter& p, const QPolygonF& box, const QColor& colour) {
    const QRectF r = box.boundingRect();
    const QPointF c = r.center();
    const double w = r.width() * 0.2, h = r.height() * 0.36;
    const QPolygonF diamond(
        {c + QPointF(0, -h), c + QPointF(w, 0), c + QPointF(0, h), c + QPointF(-w, 0)});
    p.setPen(QPen(kLineColour, 1.2));
    p.setBrush(colour);
    p.drawPolygon(diamond);
}

void strokeOutlines(QPainter& p, const TableLayout& t) {
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kLineColour, 1.5, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    const auto stroke = [&](const auto& polygons) {
        for (const QPolygonF& polygon : polygons)
            p.drawPolygon(polygon);
    };
    stroke(t.cells);
    stroke(t.columnBets);
    stroke(t.dozens);
    stroke(t.outsideBets);
}

QImage renderTable(const QString& backdropSvg, const TableLayout& t, int scale, bool* ok) {
    QImage image(kTableSize * scale, QImage::Format_RGB32);
    image.fill(Qt::black);
    *ok = renderSvg(backdropSvg, image);
    QPainter p(&image);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    p.scale(scale, scale);

    for (int n = kelvaror::kLowestNumber; n <= kelvaror::kHighestNumber; ++n)
        fillCell(p, t.cells[n], n);
    strokeOutlines(p, t);

    for (int n = kelvaror::kLowestNumber; n <= kelvaror::kHighestNumber; ++n) {
        // The digits stay inside the hotspot, so whatever the player reads is clickable.
        const QRectF room = t.hotspots[n]
                                .intersected(t.cells[n].boundingRect())
                                .intersected(QRectF(QPointF(0, 0), kTableSize))
                                .adjusted(2.5, 2.5, -2.5, -2.5);
        p.save();
        p.setClipRect(t.hotspots[n].adjusted(1, 1, -1, -1));
        drawCentred(p, QString::number(n), room.center(), room.size(), n == 0 ? 22 : 17);
        p.restore();
    }
    for (const QPolygonF& box : t.columnBets) {
        const QRectF r = box.boundingRect();
        drawCentred(p, u"2 to 1"_s, r.center(), QSizeF(r.height() - 5, r.width() - 8), 11, -90);
    }
    const std::array<QString, 3> dozenNames = {u"1st 12"_s, u"2nd 12"_s, u"3rd 12"_s};
    for (int d = 0; d < 3; ++d) {
        const QRectF r = t.dozens[d].boundingRect();
        drawCentred(p, dozenNames[d], r.center(), QSizeF(r.width() * 0.6, r.height() - 9), 14);
    }
    const std::array<std::pair<OutsideBet, QString>, 4> words = {
        std::pair{OutsideBet::High, u"19 to 36"_s}, std::pair{OutsideBet::Even, u"EVEN"_s},
        std::pair{OutsideBet::Odd, u"ODD"_s}, std::pair{OutsideBet::Low, u"1 to 18"_s}};
    for (const auto& [bet, word] : words) {
        const QRectF r = t.outside(bet).boundingRect();
        // Kept in the lower part of the box: the pointing hand's fingertip rests above it.
        drawCentred(p, word, r.center() + QPointF(0, 3), QSizeF(r.width() * 0.62, 9.5), 13);
    }
    drawDiamond(p, t.outside(OutsideBet::Red), cellColour(1, true));
    drawDiamond(p, t.outside(OutsideBet::Black), cellColour(2, true));
    return image;
}

bool renderTables(const Paths& paths, const TableLayout& layout) {
    for (int scale : {1, 2}) {
        bool ok = false;
        const QImage table = renderTable(paths.svg(u"table-backdrop.svg"_s), layout, scale, &ok);
        if (!ok || !save(table, paths.out(u"table"_s, scale, u"jpg"_s)))
            return false;
    }
    return true;
}

// ---- the waving bank note ---------------------------------------------------------------

constexpr QSize kNoteFrame(46, 27);

// One frame of the note fluttering: the flat note is cut into one-pixel strips, each lifted
// by a travelling sine, squeezed where the paper turns away and shaded by its slope. The left
// edge moves least, as if held there. Drawn four times over and reduced, for smooth edges.
QImage noteFrame(const QImage& flatNote, int frame, int frames, int scale) {
    constexpr int kOversample = 4;
    const double unit = scale * kOversample; // image pixels per 1x pixel
    constexpr double kNoteWidth = 37, kNoteHeight = 16, kAmplitude = 2.6, kWaves = 1.15;
    const double left = (kNoteFrame.width() - kNoteWidth) / 2;
    const double middle = kNoteFrame.height() / 2.0;
    const double phase = 2 * std::numbers::pi * frame / frames;

    QImage paper = transparentImage(kNoteFrame * unit);
    QPainter p(&paper);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const int strips = static_cast<int>(kNoteWidth * unit);
    for (int i = 0; i < strips; ++i) {
        const double u = (i + 0.5) / strips;
        const double angle = 2 * std::numbers::pi * kWaves * u - phase;
        const double reach = 0.3 + 0.7 * u;
        const double lift = kAmplitude * reach * std::sin(angle);
        const double height = kNoteHeight * (1 - 0.09 * reach * std::cos(angle));
        const QRectF strip(left * unit + i, (middle + lift - height / 2) * unit, 1, height * unit);
        const double sourceX = u * flatNote.width();
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        p.drawImage(strip, flatNote,
                    QRectF(sourceX, 0, flatNote.width() / double(strips), flatNote.height()));
        const double light = 0.28 * reach * std::cos(angle + 0.6);
        p.setCompositionMode(QPainter::CompositionMode_SourceAtop);
        p.fillRect(strip, light > 0 ? QColor(255, 255, 240, int(light * 255))
                                    : QColor(0, 30, 10, int(-light * 255)));
    }
    p.end();

    QImage shadow = paper;
    QPainter s(&shadow);
    s.setCompositionMode(QPainter::CompositionMode_SourceIn);
    s.fillRect(shadow.rect(), QColor(20, 50, 30, 46));
    s.end();

    QImage ground(kNoteFrame * unit, QImage::Format_RGB32);
    ground.fill(Qt::white);
    QPainter g(&ground);
    g.setRenderHint(QPainter::SmoothPixmapTransform);
    g.drawImage(QRectF(QPointF(0.4 * unit, 1.8 * unit), shadow.size()), shadow);
    g.drawImage(0, 0, paper);
    g.end();
    return ground.scaled(kNoteFrame * scale, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// The strip of `frames` frames, as many as the coin overlays cut it into.
bool renderNoteStrip(const Paths& paths, int frames) {
    const QString source = paths.svg(u"note.svg"_s);
    const QSize flatSize = svgSize(source);
    if (flatSize.isEmpty())
        return false;
    for (int scale : {1, 2}) {
        QImage flatNote = transparentImage(flatSize * scale);
        if (!renderSvg(source, flatNote))
            return false;
        QImage strip(kNoteFrame.width() * frames * scale, kNoteFrame.height() * scale,
                     QImage::Format_RGB32);
        QPainter p(&strip);
        for (int frame = 0; frame < frames; ++frame)
            p.drawImage(frame * kNoteFrame.width() * scale, 0,
                        noteFrame(flatNote, frame, frames, scale));
        p.end();
        if (!save(strip, paths.out(u"note-strip"_s, scale, u"png"_s)))
            return false;
    }
    return true;
}

// ---- the application icon ---------------------------------------------------------------

// The web page's background (dist/web/index.html.in), behind the maskable icon.
constexpr const char* kPageColour = "#262626";

bool renderIcons(const Paths& paths, const QList<int>& sizes) {
    const QString icons = paths.outDir + u"/icons"_s;
    QDir().mkpath(icons);
    for (int size : sizes) {
        // Below 48 pixels the detailed drawing turns to mush; a bolder one stands in.
        const QString source = paths.svg(size < 48 ? u"kelvaror-small.svg"_s : u"kelvaror.svg"_s);
        QImage image = transparentImage(QSize(size, size));
        if (!renderSvg(source, image) ||
            !save(image, icons + QStringLiteral("/kelvaror-%1.png").arg(size)))
            return false;
    }
    // The web page's icon for launchers that cut their own shape out of it (a circle, a
    // rounded square): the page's colour to every edge, the drawing inside the circle of 80 %
    // of the size that every such shape keeps, at the largest size.
    const int maskable = *std::max_element(sizes.begin(), sizes.end());
    QImage image(QSize(maskable, maskable), QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(kPageColour));
    const int drawing = maskable * 3 / 5;
    QImage inner = transparentImage(QSize(drawing, drawing));
    if (!renderSvg(paths.svg(u"kelvaror.svg"_s), inner))
        return false;
    QPainter(&image).drawImage((maskable - drawing) / 2, (maskable - drawing) / 2, inner);
    if (!save(image, icons + u"/kelvaror-maskable.png"_s))
        return false;
    const QString svgCopy = icons + u"/kelvaror.svg"_s;
    QFile::remove(svgCopy);
    if (!QFile::copy(paths.svg(u"kelvaror.svg"_s), svgCopy))
        return fail(u"cannot copy the icon to "_s + svgCopy);
    return true;
}

// "16,32,48" as sizes in pixels; empty when any of them is not a positive number.
QList<int> parseSizes(const QString& list) {
    QList<int> sizes;
    for (const QString& item : list.split(u',')) {
        bool ok = false;
        const int size = item.toInt(&ok);
        if (!ok || size <= 0)
            return {};
        sizes << size;
    }
    return sizes;
}

} // namespace

int main(int argc, char** argv) {
    // Rendering needs fonts but no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const auto iconSizes = argc == 5 ? parseSizes(QString::fromLocal8Bit(argv[4])) : QList<int>();
    if (iconSizes.isEmpty()) {
        fail(u"usage: kelvaror_artgen <kelvaror.ui> <svg folder> <output folder> "
             "<icon sizes, as 16,32,...>"_s);
        return 2;
    }
    const Paths paths{QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3])};
    QDir().mkpath(paths.outDir);

    QString error;
    const auto facts = readWindowFacts(QString::fromLocal8Bit(argv[1]), &error);
    const auto layout = facts ? layoutTable(facts->rects, &error) : std::nullopt;
    if (!layout) {
        fail(error);
        return 1;
    }
    const bool ok = renderTables(paths, *layout) && renderSprite(paths, u"hand"_s) &&
                    renderSprite(paths, u"pile"_s) && renderSprite(paths, u"reset"_s) &&
                    renderNoteStrip(paths, facts->noteFrames) && renderIcons(paths, iconSizes);
    return ok ? 0 : 1;
}
