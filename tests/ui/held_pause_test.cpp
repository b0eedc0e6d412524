// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The pause a web page takes after a click on zero, which cannot block: run here on the real
// window, offscreen, in place of the desktop's blocking one.
#include "animation_clock.h"
#include "held_pause.h"
#include "texts.h"
#include "window_fixture.h"

#include <QElapsedTimer>
#include <QImage>

using kelvaror::AdviceState;

class HeldPauseTest : public QObject {
    Q_OBJECT

private slots:
    void holdsClicksAndNotesThenResets();
};

void HeldPauseTest::holdsClicksAndNotesThenResets() {
    WindowFixture f;
    auto* held = new HeldPause(*f.window);
    constexpr int kPauseMs = 2000;
    int pauseAsked = 0;
    f.window->port().setPause([&](int ms, std::function<void()> resume) {
        pauseAsked = ms;
        held->start(400, std::move(resume)); // the length is the pause's own; kept short here
    });
    auto* note7 = f.control<SpriteAnimation>(QStringLiteral("dollaro7"));
    f.clickNumber(7);
    QVERIFY(note7->isVisible());

    QElapsedTimer since;
    since.start();
    f.clickNumber(0);
    // The handler has returned: the message is up and the reset waits.
    QCOMPARE(pauseAsked, kPauseMs);
    QVERIFY(held->holding());
    QCOMPARE(f.message(), QString::fromLatin1(kelvaror::texts::kZeroFound));
    QCOMPARE(f.state, (AdviceState{7, 0, 0, 0}));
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
    // A click now is taken only once the pause is over, after the reset.
    f.clickNumber(5);
    QCOMPARE(f.state, (AdviceState{7, 0, 0, 0}));
    QVERIFY(!f.shown(QStringLiteral("dollaro5")));

    QTRY_VERIFY_WITH_TIMEOUT(!held->holding(), 5000);
    QVERIFY(since.elapsed() >= 400);
    QVERIFY(f.message().endsWith(QString::fromLatin1(kelvaror::texts::kResetDone)));
    QVERIFY(!note7->isVisible());
    QCOMPARE(f.state, (AdviceState{5, 0, 0, 0}));
    QVERIFY(f.shown(QStringLiteral("dollaro5")));

    // Without a pause, clicks are taken at once again.
    f.clickNumber(7);
    QCOMPARE(f.state, (AdviceState{5, 7, 12, 1}));
}

QTEST_MAIN(HeldPauseTest)
#include "held_pause_test.moc"
