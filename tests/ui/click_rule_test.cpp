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
    int dx;
    int dy;
};

void ClickRuleTest::quickPresses_data() {
    const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    QTest::addColumn<QList<Press>>("presses");
    QTest::addColumn<int>("clicks");
    QTest::newRow("one press") << QList<Press>{{0, 0, 0}} << 1;
    QTest::newRow("double click") << QList<Press>{{0, 0, 0}, {100, 0, 0}} << 1;
    QTest::newRow("triple click") << QList<Press>{{0, 0, 0}, {100, 0, 0}, {100, 0, 0}} << 2;
    QTest::newRow("four quick presses")
        << QList<Press>{{0, 0, 0}, {80, 0, 0}, {80, 0, 0}, {80, 0, 0}} << 2;
    QTest::newRow("slower than the interval")
        << QList<Press>{{0, 0, 0}, {interval + 50, 0, 0}} << 2;
    QTest::newRow("at the interval") << QList<Press>{{0, 0, 0}, {interval, 0, 0}} << 1;
    QTest::newRow("3 px apart") << QList<Press>{{0, 0, 0}, {100, 3, -3}} << 1;
    QTest::newRow("4 px apart across") << QList<Press>{{0, 0, 0}, {100, 4, 0}} << 2;
    QTest::newRow("4 px apart down") << QList<Press>{{0, 0, 0}, {100, 0, 4}} << 2;
}

void ClickRuleTest::quickPresses() {
    QFETCH(QList<Press>, presses);
    QFETCH(int, clicks);
    WindowFixture f;
    auto* hotspot = f.control<StaticText>(QStringLiteral("button11"));
    QSignalSpy spy(hotspot, &StaticText::clicked);
    QWindow* w = f.handle();
    QPoint pos = hotspot->geometry().center();
    static int clock = 1000000; // later than anything QTest has sent
    clock += 100000;
    for (const Press& p : presses) {
        clock += p.afterMs;
        pos += QPoint(p.dx, p.dy);
        const QPointF global = w->mapToGlobal(pos);
        qt_handleMouseEvent(w, pos, global, Qt::LeftButton, Qt::LeftButton,
                            QEvent::MouseButtonPress, {}, clock);
        qt_handleMouseEvent(w, pos, global, Qt::NoButton, Qt::LeftButton,
                            QEvent::MouseButtonRelease, {}, clock + 1);
        QCoreApplication::processEvents();
    }
    QCOMPARE(spy.count(), clicks);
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
