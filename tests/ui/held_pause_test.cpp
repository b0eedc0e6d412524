// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The pause after a click on zero, on the real window with its own pause of 2000 ms.
#include "animation_clock.h"
#include "held_pause.h"
#include "texts.h"
#include "window_fixture.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPaintEvent>

using kelvaror::AdviceState;

class HeldPauseTest : public QObject {
    Q_OBJECT

private slots:
    void holdsClicksAndNotesThenResets();
};

// Counts the paint events a widget gets.
struct PaintCount : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

void HeldPauseTest::holdsClicksAndNotesThenResets() {
    WindowFixture f(WindowFixture::ZeroPause::Real);
    auto* note7 = f.control<SpriteAnimation>(QStringLiteral("dollaro7"));
    f.clickNumber(7);
    QVERIFY(note7->isVisible());

    // Whether a shown note was told of each tick from the click on zero on.
    QList<bool> tickWhileShown;
    QObject::connect(&f.window->animationClock(), &AnimationClock::ticked,
                     [&] { tickWhileShown << note7->isVisible(); });
    QElapsedTimer since;
    since.start();
    f.clickNumber(0);
    // The handler has returned: the message is up and the reset waits.
    QVERIFY(f.window->zeroPause().holding());
    QCOMPARE(f.message(), QString::fromLatin1(kelvaror::texts::kZeroFound));
    QCOMPARE(f.state, (AdviceState{7, 0, 0, 0}));
    // The window goes on painting: what is uncovered meanwhile is drawn again.
    PaintCount count;
    f.window->installEventFilter(&count);
    f.window->update(f.window->messaggi()->geometry());
    QTRY_VERIFY(count.paints > 0);
    // The note stays drawn, standing still at the frame it reached.
    const qint64 ticksHeld = f.window->animationClock().ticks();
    QTest::qWait(200);
    QVERIFY(note7->isVisible());
    QCOMPARE(f.window->animationClock().ticks(), ticksHeld);
    const QRect frame = note7->frameRect().translated(note7->pos());
    const QImage strip =
        QImage(QStringLiteral(":/artwork/note-strip.png")).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(f.window->grab(frame).toImage().convertToFormat(QImage::Format_RGB32),
             strip.copy((note7->position() - 1) * frame.width(), 0, frame.width(), frame.height()));
    // Clicks now, from the pointer and from a screen reader's press, are taken only once the
    // pause is over, after the reset, in the order they came.
    f.clickNumber(5);
    f.control<StaticText>(QStringLiteral("button8"))->click();
    QCOMPARE(f.state, (AdviceState{7, 0, 0, 0}));
    QVERIFY(!f.shown(QStringLiteral("dollaro5")));

    QTRY_VERIFY_WITH_TIMEOUT(!f.window->zeroPause().holding(), 5000);
    QVERIFY(since.elapsed() >= 2000);
    QVERIFY(!note7->isVisible());
    // The pause's one tick fell on hidden notes: the note over 7 was not drawn one frame on
    // before the reset hid it.
    QVERIFY(!tickWhileShown.contains(true));
    QCOMPARE(f.state.NUMERO1, 5);
    QCOMPARE(f.state.NUMERO2, 8);
    QVERIFY(f.shown(QStringLiteral("dollaro5")) && f.shown(QStringLiteral("dollaro8")));

    // Without a pause, clicks are taken at once again.
    f.window->engine().TastoresetClick(nullptr);
    f.clickNumber(7);
    QCOMPARE(f.state, (AdviceState{7, 0, 0, 0}));
}

QTEST_MAIN(HeldPauseTest)
#include "held_pause_test.moc"
