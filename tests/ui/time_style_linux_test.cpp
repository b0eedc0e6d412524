// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "system_time_style.h"

#include <QTest>

// On Linux the time style is that of the time category's locale, which the environment names
// the way the C library reads it; the language Qt reports follows the messages category.
class TimeStyleLinuxTest : public QObject {
    Q_OBJECT

private slots:
    void timeCategory_data();
    void timeCategory();
};

void TimeStyleLinuxTest::timeCategory_data() {
    QTest::addColumn<QByteArray>("lcAll");
    QTest::addColumn<QByteArray>("lcTime");
    QTest::addColumn<QByteArray>("lang");
    QTest::addColumn<QString>("expected");
    const QByteArray fi = "fi_FI.UTF-8", de = "de_DE.UTF-8";
    QTest::newRow("nothing set: C") << QByteArray() << QByteArray() << QByteArray() << "9:05:07";
    QTest::newRow("LANG alone") << QByteArray() << QByteArray() << fi << "9.05.07";
    QTest::newRow("LANG=C, LC_TIME=fi_FI") << QByteArray() << fi << QByteArray("C") << "9.05.07";
    QTest::newRow("LANG=fi_FI, LC_TIME=C") << QByteArray() << QByteArray("C") << fi << "9:05:07";
    QTest::newRow("LANG=fi_FI, LC_TIME=POSIX")
        << QByteArray() << QByteArray("POSIX") << fi << "9:05:07";
    QTest::newRow("LC_ALL over LC_TIME") << de << fi << QByteArray("C") << "09:05:07";
    QTest::newRow("empty LC_ALL counts as unset") << QByteArray("") << fi << de << "9.05.07";
}

void TimeStyleLinuxTest::timeCategory() {
    QFETCH(QByteArray, lcAll);
    QFETCH(QByteArray, lcTime);
    QFETCH(QByteArray, lang);
    QFETCH(QString, expected);
    const auto set = [](const char* name, const QByteArray& value) {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    };
    set("LC_ALL", lcAll);
    set("LC_TIME", lcTime);
    set("LANG", lang);
    QCOMPARE(formatTime(systemTimeStyle(), QTime(9, 5, 7)), expected);
}

QTEST_MAIN(TimeStyleLinuxTest)
#include "time_style_linux_test.moc"
