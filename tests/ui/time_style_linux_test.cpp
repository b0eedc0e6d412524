// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "system_time_style.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include <utility>

// On Linux the time style is that of the time category's locale, which the environment names
// the way the C library reads it; the language Qt reports follows the messages category.
class TimeStyleLinuxTest : public QObject {
    Q_OBJECT

private slots:
    void timeCategory_data();
    void timeCategory();
    void manualExamples();
};

namespace {

void setLocaleVariables(const QByteArray& lcAll, const QByteArray& lcTime, const QByteArray& lang) {
    const auto set = [](const char* name, const QByteArray& value) {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    };
    set("LC_ALL", lcAll);
    set("LC_TIME", lcTime);
    set("LANG", lang);
}

QString nineFiveSeven() {
    return formatTime(systemTimeStyle(), QTime(9, 5, 7));
}

} // namespace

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
    setLocaleVariables(lcAll, lcTime, lang);
    QCOMPARE(nineFiveSeven(), expected);
}

void TimeStyleLinuxTest::manualExamples() {
    // kelvaror(6) shows 9:05:07 as a few locales write it, and as the C locale does: each
    // example must be what the program writes with that locale named in LC_ALL.
    QFile manual(QStringLiteral(KELVAROR_MANUAL));
    QVERIFY(manual.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString text = QString::fromUtf8(manual.readAll());
    const QString time = QStringLiteral("([0-9]{1,2}\\W[0-9]{2}\\W[0-9]{2})");
    QList<std::pair<QByteArray, QString>> examples;
    const QRegularExpression named(QStringLiteral("\\b([a-z]{2}_[A-Z]{2}): ") + time);
    for (const QRegularExpressionMatch& match : named.globalMatch(text))
        examples.append({match.captured(1).toLatin1() + ".UTF-8", match.captured(2)});
    const QRegularExpressionMatch c =
        QRegularExpression(QStringLiteral("the C locale, the time reads ") + time).match(text);
    QVERIFY2(c.hasMatch(), "the manual gives no time for the C locale");
    examples.append({"C", c.captured(1)});
    QVERIFY(examples.size() >= 3);
    for (const auto& [locale, written] : examples) {
        setLocaleVariables(locale, QByteArray(), QByteArray());
        QVERIFY2(nineFiveSeven() == written,
                 qPrintable(QStringLiteral("%1 writes %2, the manual says %3")
                                .arg(QString::fromLatin1(locale), nineFiveSeven(), written)));
    }
}

QTEST_MAIN(TimeStyleLinuxTest)
#include "time_style_linux_test.moc"
