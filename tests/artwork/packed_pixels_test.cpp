// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "artwork_icons.h"
#include "packed_pixels.h"

#include <QDirIterator>
#include <QImage>
#include <QRegularExpression>
#include <QResource>
#include <QTest>

#include <algorithm>

using namespace kelvaror::artwork;
using namespace Qt::StringLiterals;

namespace {

// Every painted picture is packed, and of the icon sizes those the window hands the window
// system: the program never reads the others.
bool packedByTheBuild(const QString& png) {
    static const QRegularExpression icon(u"/icons/kelvaror-(\\d+)\\.png$"_s);
    const QRegularExpressionMatch match = icon.match(png);
    return !match.hasMatch() || std::ranges::count(kWindowIconSizes, match.captured(1).toInt()) > 0;
}

} // namespace

// The window draws the packed copies of the pictures, not the PNGs the tests and the installed
// icons use: the two must hold the same pixels, and a broken copy must read as no picture.
class PackedPixelsTest : public QObject {
    Q_OBJECT

private slots:
    void everyPictureHasTheSamePixelsPacked_data() {
        QTest::addColumn<QString>("png");
        int count = 0;
        for (QDirIterator it(u":/artwork"_s, {u"*.png"_s}, QDir::Files,
                             QDirIterator::Subdirectories);
             it.hasNext(); ++count) {
            const QString png = it.next();
            if (packedByTheBuild(png))
                QTest::newRow(qPrintable(png)) << png;
        }
        QVERIFY(count > 0);
    }
    void everyPictureHasTheSamePixelsPacked() {
        QFETCH(QString, png);
        const QResource packed(png.chopped(4) + u".pixels"_s);
        QVERIFY2(packed.isValid(), "no packed copy");
        QCOMPARE(packed.compressionAlgorithm(), QResource::NoCompression);
        const QImage view = viewPackedPixels(
            QByteArrayView(reinterpret_cast<const char*>(packed.data()), packed.size()));
        QVERIFY(!view.isNull());
        // Drawn as stored: opaque pictures stay opaque, the painted ones are premultiplied
        // and the icons keep straight alpha for the window system.
        const QImage source(png);
        const bool icon = png.contains(u"/icons/"_s);
        const QImage::Format expected = !source.hasAlphaChannel() ? QImage::Format_RGB32
                                        : icon                    ? QImage::Format_ARGB32
                                               : QImage::Format_ARGB32_Premultiplied;
        QCOMPARE(view.format(), expected);
        QImage pixels = source.convertToFormat(expected);
        pixels.setDevicePixelRatio(1); // QImage takes it from "@2x"; the window sets it itself
        QCOMPARE(view, pixels);
        // Shared with the program's own mapping, not copied.
        QCOMPARE(static_cast<const void*>(view.constBits()),
                 static_cast<const void*>(packed.data() + kPackedHeaderSize));
    }

    void brokenCopiesReadAsNoPicture_data() {
        QImage image(3, 2, QImage::Format_ARGB32_Premultiplied);
        image.fill(0x80402010);
        const QByteArray good = packPixels(image);
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("offset"); // from an aligned buffer
        QTest::newRow("well formed") << good << 0;
        QTest::newRow("empty") << QByteArray() << 0;
        QTest::newRow("header only") << good.left(kPackedHeaderSize) << 0;
        QTest::newRow("one byte short") << good.chopped(1) << 0;
        QTest::newRow("one byte over") << good + '\0' << 0;
        QTest::newRow("other magic") << QByteArray(good).replace(0, 4, "KPX2") << 0;
        QTest::newRow("no width") << QByteArray(good).replace(4, 4, QByteArray(4, '\0')) << 0;
        QTest::newRow("8-bit format")
            << QByteArray(good).replace(12, 4, QByteArray("\x03\0\0\0", 4)) << 0;
        QTest::newRow("huge height, 32-bit overflow")
            << QByteArray(good).replace(8, 4, QByteArray("\0\0\0\x80", 4)) << 0;
        QTest::newRow("pixels not aligned") << good << 1;
    }
    void brokenCopiesReadAsNoPicture() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, offset);
        QByteArray buffer(offset + bytes.size() + 8, '\0');
        const qsizetype aligned =
            (8 - reinterpret_cast<quintptr>(buffer.constData()) % 8) % 8 + offset;
        buffer.replace(aligned, bytes.size(), bytes);
        const QImage view =
            viewPackedPixels(QByteArrayView(buffer.constData() + aligned, bytes.size()));
        const bool wellFormed = QByteArray(QTest::currentDataTag()) == "well formed";
        QCOMPARE(view.isNull(), !wellFormed);
        if (wellFormed)
            QCOMPARE(view.pixel(2, 1), 0x80402010u);
    }
};

QTEST_MAIN(PackedPixelsTest)
#include "packed_pixels_test.moc"
