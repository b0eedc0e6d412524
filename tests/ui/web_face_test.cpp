// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The web page has no face but the one it compiles in, cut to the characters its texts use
// (cmake/KelvarorWeb.cmake): a character outside the cut draws as an empty box in the browser
// and nowhere else. Every text the window can show must be drawable with the cut face, and
// the time in every locale's style wherever the whole face draws it.

#include "time_text.h"
#include "window_fixture.h"

#include <QFile>
#include <QRawFont>
#include <QTest>

#include <functional>

namespace {

// The characters of text the face has no glyph for, as "U+XXXX" codes.
QStringList missingFrom(const QRawFont& face, const QString& text) {
    QStringList missing;
    for (const uint c : text.toUcs4())
        if (!face.supportsCharacter(c))
            missing << QStringLiteral("U+%1").arg(c, 4, 16, QLatin1Char('0')).toUpper();
    missing.removeDuplicates();
    return missing;
}

} // namespace

class WebFaceTest : public QObject {
    Q_OBJECT

    QRawFont face;
    QRawFont wholeFace;

private slots:
    void initTestCase();
    void messages_data();
    void messages();
    void timeInEveryLocale();
};

void WebFaceTest::initTestCase() {
    QFile file(QStringLiteral(KELVAROR_WEB_FACE));
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
    face.loadFromData(file.readAll(), 23, QFont::PreferDefaultHinting);
    QVERIFY(face.isValid());
    wholeFace.loadFromFile(QStringLiteral(KELVAROR_WHOLE_FACE), 23, QFont::PreferDefaultHinting);
    QVERIFY(wholeFace.isValid());
}

void WebFaceTest::messages_data() {
    using Clicks = std::function<void(WindowFixture&)>;
    QTest::addColumn<Clicks>("clicks");
    QTest::newRow("instructions") << Clicks([](WindowFixture&) {});
    QTest::newRow("bet low") << Clicks([](WindowFixture& f) {
        f.clickNumber(5);
        f.clickNumber(7);
    });
    QTest::newRow("bet high") << Clicks([](WindowFixture& f) { f.clickNumber(25); });
    QTest::newRow("spin again") << Clicks([](WindowFixture& f) {
        f.clickNumber(1);
        f.clickNumber(2);
    });
    QTest::newRow("zero") << Clicks([](WindowFixture& f) { f.clickNumber(0); });
    QTest::newRow("reset") << Clicks(
        [](WindowFixture& f) { f.clickAt(f.rectOf(QStringLiteral("Tastoreset")).center()); });
}

void WebFaceTest::messages() {
    QFETCH(std::function<void(WindowFixture&)>, clicks);
    // The zero message stays while the pause holds it.
    WindowFixture f(WindowFixture::ZeroPause::Real);
    const QString before = f.message();
    clicks(f);
    const QString message = f.message();
    if (QByteArray(QTest::currentDataTag()) != "instructions")
        QVERIFY2(message != before, qPrintable(message));
    QVERIFY2(missingFrom(face, message).isEmpty(),
             qPrintable(message + QStringLiteral(": ") + missingFrom(face, message).join(u' ')));
}

void WebFaceTest::timeInEveryLocale() {
    QStringList faults;
    for (const QLocale& locale : QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript,
                                                          QLocale::AnyTerritory)) {
        const QString time = formatTime(timeStyleOf(locale), QTime(9, 5, 7));
        QStringList missing = missingFrom(face, time);
        for (const QString& code : missingFrom(wholeFace, time))
            missing.removeAll(code);
        if (!missing.isEmpty())
            faults << locale.name() + QStringLiteral(" ") + time + QStringLiteral(" ") +
                          missing.join(u' ');
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
}

QTEST_MAIN(WebFaceTest)
#include "web_face_test.moc"
