// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "artwork_loader.h"

#include <QImage>
#include <QTest>

using namespace Qt::StringLiterals;

// The rendering drawn for a screen's density, whether the program carries a picture as PNG and
// packed pixels (the desktop) or as packed pixels alone (the web page).
class ArtworkLoaderTest : public QObject {
    Q_OBJECT

private slots:
    void drawsTheRenderingForTheDensity_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<qreal>("dpr");
        QTest::addColumn<QString>("drawn");
        const QString both = u":/artwork/reset.png"_s;
        // No PNG is expected under this path, so these rows exercise the packed pixels, still
        // measured against the PNG in the artwork folder.
        const QString packedOnly = u":/packed-only/reset.png"_s;
        const QString once = u":/artwork/reset.png"_s;
        const QString twice = u":/artwork/reset@2x.png"_s;
        QTest::newRow("both, 1x") << both << 1.0 << once;
        QTest::newRow("both, 2x") << both << 2.0 << twice;
        QTest::newRow("packed only, 1x") << packedOnly << 1.0 << once;
        // This row and the next pin the switch between renderings: 1.49 still draws the single
        // one, 1.5 already the double one.
        QTest::newRow("packed only, below 1.5") << packedOnly << 1.49 << once;
        QTest::newRow("packed only, from 1.5") << packedOnly << 1.5 << twice;
        QTest::newRow("packed only, 2x") << packedOnly << 2.0 << twice;
    }
    void drawsTheRenderingForTheDensity() {
        QFETCH(QString, path);
        QFETCH(qreal, dpr);
        QFETCH(QString, drawn);
        const QPixmap pixmap = loadArtwork(path, dpr);
        QVERIFY(!pixmap.isNull());
        // Qt takes a ratio of 2 from the @2x in the file name, so at a density of 1.5 the pixmap
        // must report 2, not 1.5.
        const QImage expected = QImage(drawn).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QCOMPARE(pixmap.devicePixelRatio(), expected.devicePixelRatio());
        // QImage equality also compares formats, so both sides are brought to the same one first.
        QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QCOMPARE(image, expected);
    }

    // Failure is reported as a null pixmap at either density.
    void aMissingPictureIsNull() {
        for (const qreal dpr : {1.0, 2.0})
            QVERIFY(loadArtwork(u":/packed-only/hand.png"_s, dpr).isNull());
    }
};

QTEST_MAIN(ArtworkLoaderTest)
#include "artwork_loader_test.moc"
