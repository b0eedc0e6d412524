// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "time_text.h"

#include <QTest>

class TimeTextTest : public QObject {
    Q_OBJECT

private slots:
    void localeStyles_data();
    void localeStyles();
};

void TimeTextTest::localeStyles_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QString>("expected");
    const QTime evening(21, 5, 7), morning(9, 5, 7);
    // The C locale gives nothing: colon, no leading zero.
    QTest::newRow("C, evening") << QLocale::c() << evening << "21:05:07";
    QTest::newRow("C, morning") << QLocale::c() << morning << "9:05:07";
    // German pads hours.
    QTest::newRow("de_DE pads") << QLocale(QStringLiteral("de_DE")) << morning << "09:05:07";
    // US English does not pad, and its AM/PM marker and 12-hour clock are not used.
    QTest::newRow("en_US no pad, 24 h")
        << QLocale(QStringLiteral("en_US")) << evening << "21:05:07";
    QTest::newRow("en_US morning") << QLocale(QStringLiteral("en_US")) << morning << "9:05:07";
    // Finnish separates with a full stop.
    QTest::newRow("fi_FI full stop") << QLocale(QStringLiteral("fi_FI")) << morning << "9.05.07";
    // Where the format writes words or ideographs between the fields, it has no separator.
    QTest::newRow("ja_JP ideographs") << QLocale(QStringLiteral("ja_JP")) << morning << "9:05:07";
    QTest::newRow("ko_KR syllables") << QLocale(QStringLiteral("ko_KR")) << morning << "9:05:07";
    QTest::newRow("fr_CA quoted letters")
        << QLocale(QStringLiteral("fr_CA")) << morning << "09:05:07";
    QTest::newRow("midnight") << QLocale(QStringLiteral("de_DE")) << QTime(0, 0, 0) << "00:00:00";
}

void TimeTextTest::localeStyles() {
    QFETCH(QLocale, locale);
    QFETCH(QTime, time);
    QFETCH(QString, expected);
    QCOMPARE(formatTime(timeStyleOf(locale), time), expected);
}

QTEST_MAIN(TimeTextTest)
#include "time_text_test.moc"
