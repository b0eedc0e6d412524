// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The window's state handed from one window to a new one, as a reloaded web page does.
#include "held_pause.h"
#include "texts.h"
#include "window_fixture.h"
#include "window_state.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>

using kelvaror::AdviceState;

// Clicks one window into a state, reads that state as a WindowState, passes it through toJson and
// fromJson, and gives the result to the window of a second fixture. Both fixtures stay alive,
// because the old window is then played on beside the new one and must keep matching it. A state
// taken while the zero pause holds is marked resetPending, and giving it ends in a finished reset.
// Further tests count the handled signal and feed fromJson texts with a single field spoilt, which
// it must refuse.
class WindowStateTest : public QObject {
    Q_OBJECT

private slots:
    void newWindowShowsWhatTheOldShowed_data();
    void newWindowShowsWhatTheOldShowed();
    void takenDuringZeroPauseComesBackReset();
    void eachHandlerSaysItRan();
    void readsOnlyWhatThisBuildCanShow_data();
    void readsOnlyWhatThisBuildCanShow();
};

namespace {

// The names come in the order of toggledControls, not of the clicks, so two windows showing the
// same controls give equal lists.
QStringList shownControls(const WindowFixture& f) {
    QStringList shown;
    for (const std::string& name : kelvaror::AdviceEngine::toggledControls())
        if (f.shown(QString::fromStdString(name)))
            shown.append(QString::fromStdString(name));
    return shown;
}

} // namespace

void WindowStateTest::newWindowShowsWhatTheOldShowed_data() {
    QTest::addColumn<QList<int>>("clicks");
    QTest::addColumn<int>("next"); // a click after the hand-over, to play on
    QTest::newRow("fresh") << QList<int>{} << 7;
    QTest::newRow("one number") << QList<int>{7} << 5;
    QTest::newRow("bet low") << QList<int>{5, 7} << 9;
    QTest::newRow("spin again") << QList<int>{5, 8} << 3;
    QTest::newRow("shortcut") << QList<int>{25} << 4;
    // The fixture's free pause runs the reset at once, so this state is taken after the reset,
    // with nothing pending.
    QTest::newRow("after a reset") << QList<int>{5, 7, 0} << 9;
}

void WindowStateTest::newWindowShowsWhatTheOldShowed() {
    QFETCH(QList<int>, clicks);
    QFETCH(int, next);
    WindowFixture old;
    for (int n : clicks)
        old.clickNumber(n);
    const WindowState taken = WindowState::of(*old.window);
    QVERIFY(!taken.resetPending);
    const auto read = WindowState::fromJson(taken.toJson());
    // A refused text gives an empty optional; this check must come before the dereference below.
    QVERIFY(read);
    QCOMPARE(*read, taken);

    WindowFixture fresh;
    read->giveTo(*fresh.window);
    QCOMPARE(fresh.state, old.state);
    // Compared whole, time included: the text itself has to be carried over, since one written
    // anew could show a later second.
    QCOMPARE(fresh.message(), old.message());
    QCOMPARE(shownControls(fresh), shownControls(old));
    // Both play on alike, the message's time aside.
    old.clickNumber(next);
    fresh.clickNumber(next);
    QCOMPARE(fresh.state, old.state);
    QCOMPARE(shownControls(fresh), shownControls(old));
    // The two clicks may fall in different seconds. Dropping the first two space-separated fields
    // turns "Time: 9:05:07 Please Bet..." into "Please Bet...".
    QCOMPARE(fresh.message().section(' ', 2), old.message().section(' ', 2));
}

void WindowStateTest::takenDuringZeroPauseComesBackReset() {
    WindowFixture old(WindowFixture::ZeroPause::Real);
    old.clickNumber(7);
    old.clickNumber(0);
    // The state must be taken while the reset is still to come; with the free pause it would
    // already be done.
    QVERIFY(old.window->zeroPause().holding());
    const auto read = WindowState::fromJson(WindowState::of(*old.window).toJson());
    QVERIFY(read && read->resetPending);

    WindowFixture fresh;
    // Gives the new window something to clear. Untouched, it would have an empty state and no
    // shown controls even if giveTo did nothing.
    fresh.clickNumber(5);
    read->giveTo(*fresh.window);
    QCOMPARE(fresh.state, AdviceState{});
    QVERIFY(shownControls(fresh).isEmpty());
    QVERIFY(fresh.message().startsWith(QString::fromLatin1(kelvaror::texts::kTimePrefix)));
    QVERIFY(fresh.message().endsWith(QString::fromLatin1(kelvaror::texts::kResetDone)));
}

void WindowStateTest::eachHandlerSaysItRan() {
    WindowFixture f(WindowFixture::ZeroPause::Real);
    QSignalSpy handled(f.window.get(), &Tkelvaror::handled);
    f.clickNumber(7);
    QCOMPARE(handled.count(), 1);
    // The zero handler, then the reset that ends its pause.
    f.clickNumber(0);
    // Counted right after the click, before the event loop can end the pause, so the second signal
    // is the zero handler's alone.
    QCOMPARE(handled.count(), 2);
    // The pause runs in real time; this wait keeps the event loop turning so that it can end.
    QTRY_COMPARE_WITH_TIMEOUT(handled.count(), 3, 10000);
    QVERIFY(!f.window->zeroPause().holding());
    // A handler that fails part-way has still changed what it changed before.
    f.window->setFailureReporter([](const QString&) {});
    f.window->port().setPause(
        [](int, const std::function<void()>&) { throw std::runtime_error("no pause"); });
    f.clickNumber(0);
    QCOMPARE(handled.count(), 4);
}

void WindowStateTest::readsOnlyWhatThisBuildCanShow_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("taken");
    const QJsonObject good{{"version", 1},
                           {"NUMERO1", 7},
                           {"NUMERO2", 0},
                           {"RISULTATO", 0},
                           {"TEST", 0},
                           {"message", "m"},
                           {"shown", QJsonArray{"dollaro7"}}};
    // The good state with one field changed, or left out when `value` is undefined.
    const auto with = [&good](const char* field, const QJsonValue& value) {
        // Works on a copy, so each row differs from the good state in one field and a wrong answer
        // points at that field.
        QJsonObject json = good;
        if (value.isUndefined())
            json.remove(QLatin1String(field));
        else
            json.insert(QLatin1String(field), value);
        return QJsonDocument(json).toJson();
    };
    QTest::newRow("well formed") << QJsonDocument(good).toJson() << true;
    QTest::newRow("not JSON") << QByteArray(R"({"version":1,)") << false;
    QTest::newRow("an array") << QByteArray("[1]") << false;
    QTest::newRow("no version") << with("version", QJsonValue::Undefined) << false;
    QTest::newRow("another version") << with("version", 2) << false;
    QTest::newRow("no list of shown controls") << with("shown", QJsonValue::Undefined) << false;
    // The window does have a control of this name, but the engine does not toggle it.
    QTest::newRow("a control the engine never shows")
        << with("shown", QJsonArray{"sfondo"}) << false;
    QTest::newRow("a control twice") << with("shown", QJsonArray{"dollaro7", "dollaro7"}) << false;
    QTest::newRow("a number off the table") << with("NUMERO1", 37) << false;
    QTest::newRow("a shortcut number as a pair's") << with("NUMERO2", 25) << false;
    // Cutting the fraction off would give 7, a valid number, so the value has to be refused before
    // any rounding.
    QTest::newRow("a fraction") << with("NUMERO1", 7.5) << false;
    QTest::newRow("a sum past the table") << with("RISULTATO", 40) << false;
    QTest::newRow("TEST neither 0 nor 1") << with("TEST", 2) << false;
    QTest::newRow("a message of another kind") << with("message", 5) << false;
    // The type is right here; only the length gives it away.
    QTest::newRow("a message no window writes")
        << with("message", QString(5000, QLatin1Char('x'))) << false;
}

void WindowStateTest::readsOnlyWhatThisBuildCanShow() {
    QFETCH(QByteArray, text);
    QFETCH(bool, taken);
    QCOMPARE(WindowState::fromJson(text).has_value(), taken);
}

QTEST_MAIN(WindowStateTest)
#include "window_state_test.moc"
