// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window_fixture.h"

#include <QSignalSpy>
#include <QStyleHints>

// Presses sent through the platform path with explicit timestamps, so Qt's own double-click
// synthesis runs exactly as it does for a real pointer.
class ClickRuleTest : public QObject {
    Q_OBJECT

private slots:
    void quickPresses_data();
    void quickPresses();
    void otherButtonsRaiseNothing();
};

struct Press {
    int afterMs; // since the previous press
    QPoint at;
};

// Hotspot 5 spans x 464 to 488, y 216 to 239. Its first click shows the note over 5, whose
// left end (x 456 to 463) no hotspot covers.
constexpr QPoint kFive{476, 228};
constexpr QPoint kFiveLeftEdge{464, 228};
constexpr QPoint kNoteLeftEnd{463, 228};

void ClickRuleTest::quickPresses_data() {
    const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    QTest::addColumn<QList<Press>>("presses");
    QTest::addColumn<int>("clicks"); // on 5
    QTest::newRow("one press") << QList<Press>{{0, kFive}} << 1;
    QTest::newRow("double click") << QList<Press>{{0, kFive}, {100, kFive}} << 1;
    QTest::newRow("triple click") << QList<Press>{{0, kFive}, {100, kFive}, {100, kFive}} << 2;
    QTest::newRow("four quick presses")
        << QList<Press>{{0, kFive}, {80, kFive}, {80, kFive}, {80, kFive}} << 2;
    QTest::newRow("slower than the interval")
        << QList<Press>{{0, kFive}, {interval + 50, kFive}} << 2;
    QTest::newRow("at the interval") << QList<Press>{{0, kFive}, {interval, kFive}} << 1;
    QTest::newRow("3 px apart") << QList<Press>{{0, kFive}, {100, kFive + QPoint(3, -3)}} << 1;
    QTest::newRow("4 px apart across")
        << QList<Press>{{0, kFive}, {100, kFive + QPoint(4, 0)}} << 2;
    QTest::newRow("4 px apart down") << QList<Press>{{0, kFive}, {100, kFive + QPoint(0, 4)}} << 2;
    // The previous press was on the note, a picture, one pixel away: the press on 5 after it
    // pairs with nothing and clicks.
    QTest::newRow("a press on another control between")
        << QList<Press>{{0, kFiveLeftEdge}, {100, kNoteLeftEnd}, {100, kFiveLeftEdge}} << 2;
}

void ClickRuleTest::quickPresses() {
    QFETCH(QList<Press>, presses);
    QFETCH(int, clicks);
    WindowFixture f;
    auto* hotspot = f.control<StaticText>(QStringLiteral("button5"));
    QCOMPARE(hotspot->geometry(), QRect(464, 216, 25, 24));
    QSignalSpy spy(hotspot, &StaticText::clicked);
    QWindow* w = f.handle();
    static int clock = 1000000; // later than anything QTest has sent
    clock += 100000;
    for (const Press& p : presses) {
        clock += p.afterMs;
        if (p.at == kNoteLeftEnd) // the row means the shown note, not the table beside it
            QCOMPARE(f.window->childAt(p.at)->objectName(), QStringLiteral("dollaro5"));
        const QPointF global = w->mapToGlobal(QPointF(p.at));
        qt_handleMouseEvent(w, p.at, global, Qt::LeftButton, Qt::LeftButton,
                            QEvent::MouseButtonPress, {}, clock);
        qt_handleMouseEvent(w, p.at, global, Qt::NoButton, Qt::LeftButton,
                            QEvent::MouseButtonRelease, {}, clock + 1);
        QCoreApplication::processEvents();
    }
    QCOMPARE(spy.count(), clicks);
    // Two clicks on 5 make a pair of odd numbers that adds up to 10: bet low.
    if (clicks == 2)
        QCOMPARE(f.state, (kelvaror::AdviceState{5, 5, 10, 1}));
}

void ClickRuleTest::otherButtonsRaiseNothing() {
    WindowFixture f;
    for (Qt::MouseButton b : {Qt::RightButton, Qt::MiddleButton}) {
        QTest::mouseClick(f.handle(), b, {}, f.rectOf(QStringLiteral("button7")).center());
        QTest::mouseClick(f.handle(), b, {}, f.rectOf(QStringLiteral("Tastoreset")).center());
    }
    QCOMPARE(f.state, kelvaror::AdviceState{});
    QVERIFY(f.message().startsWith(QStringLiteral("Spin")));
}

QTEST_MAIN(ClickRuleTest)
#include "click_rule_test.moc"
