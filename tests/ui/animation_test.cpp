// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "animation_clock.h"
#include "picture_button.h"
#include "sprite_animation.h"
#include "window_drawn_control.h"
#include "window_fixture.h"

#include <QPaintEvent>
#include <QWidget>

#include <utility>

// The animation clock stepped by hand: no sleeping, no timing.
class AnimationTest : public QObject {
    Q_OBJECT

private slots:
    void framesFollowTicksAcrossHideAndShow();
    void shownNotesStepOncePerTickDelivered();
    void pauseIsOneTickForHiddenNotes();
    void stillNotesStandOnTheirFirstFrame();
    void clockRunsOnlyWhileSomethingIsVisible();
    void tickRepaintsTheChangedFramesAtOnce();
    void everyChangeIsDrawnByTheWindow();
    void resetButtonLooks();
};

// Two notes on a clock whose time the test sets, hidden at first.
struct FakeClockNotes {
    qint64 now = 0;
    QWidget parent;
    AnimationClock clock{65, nullptr, [this] { return now; }};
    SpriteAnimation a{&parent}, b{&parent};

    FakeClockNotes() {
        for (SpriteAnimation* note : {&a, &b}) {
            note->setSpriteCount(8);
            note->hide();
            note->setClock(&clock);
        }
        parent.show();
    }
};

void AnimationTest::stillNotesStandOnTheirFirstFrame() {
    FakeClockNotes n;
    n.a.show();
    n.now += 3 * 65;
    for (int k = 0; k < 3; ++k)
        n.clock.tick();
    QCOMPARE(n.a.position(), 4);

    n.clock.setStill(true);
    QCOMPARE(n.a.position(), 1);
    QVERIFY(!n.clock.running());
    // Neither ticks, time, a note shown later nor a zero pause move them.
    n.now += 10 * 65;
    n.clock.tick();
    n.b.show();
    n.clock.hold();
    n.now += 2000;
    n.clock.release();
    QCOMPARE(n.a.position(), 1);
    QCOMPARE(n.b.position(), 1);
    QVERIFY(!n.clock.running());

    // Moving again, from where the count stood.
    n.clock.setStill(false);
    QVERIFY(n.clock.running());
    QCOMPARE(n.a.position(), 4);
    n.now += 65;
    n.clock.tick();
    QCOMPARE(n.a.position(), 5);
}

void AnimationTest::framesFollowTicksAcrossHideAndShow() {
    FakeClockNotes n;
    // Hidden, the frame follows the time: nobody sees it, and it costs no wake-ups.
    QList<int> seen;
    for (int k = 0; k < 17; ++k, n.now += 65)
        seen << n.a.position();
    QCOMPARE(seen, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 1, 2, 3, 4, 5, 6, 7, 8, 1}));

    // Shown for the first time after k ticks: frame (k mod 8) + 1, whatever came before.
    n.now = 65 * 29 + 10;
    n.a.show();
    QCOMPARE(n.a.position(), 29 % 8 + 1);
    // Shown, it moves one frame per tick delivered and through all eight in order.
    seen.clear();
    for (int k = 0; k < 9; ++k) {
        n.now += 65;
        n.clock.tick();
        seen << n.a.position();
    }
    QCOMPARE(seen, (QList<int>{7, 8, 1, 2, 3, 4, 5, 6, 7}));
    // Hidden again, it continues from the frame reached meanwhile, never from frame 1.
    n.a.hide();
    n.now += 65 * 3;
    n.a.show();
    QCOMPARE(n.a.position(), (38 + 3) % 8 + 1);
    QCOMPARE(n.b.position(), n.a.position());
}

void AnimationTest::shownNotesStepOncePerTickDelivered() {
    FakeClockNotes n;
    n.a.show();
    const int start = n.a.position();
    const auto steps = [&] { return (n.a.position() - start + 8) % 8; };

    // Late ticks on a busy machine: one step each, however late.
    for (qint64 late : {100, 65 * 3, 1000, 2000}) {
        n.now += late;
        n.clock.tick();
    }
    QCOMPARE(steps(), 4);
    // The zero pause holds the notes and then counts as one tick, whatever ticks arrive
    // meanwhile.
    n.clock.hold();
    for (int k = 0; k < 30; ++k) {
        n.now += 65;
        n.clock.tick();
    }
    QCOMPARE(steps(), 4);
    n.b.show(); // shown during the pause: it stands where the others stand
    QCOMPARE(n.b.position(), n.a.position());
    n.clock.release();
    QCOMPARE(steps(), 5);
    QVERIFY(n.clock.running());
}

void AnimationTest::pauseIsOneTickForHiddenNotes() {
    // With no note shown the count follows the time, but not through the pause: a note shown
    // after it stands where the ticks before it and the one tick of the pause put it.
    FakeClockNotes n;
    n.now += 65 * 5 + 10;
    n.clock.hold();
    n.now += 2000;
    QCOMPARE(n.clock.ticks(), 5);
    n.clock.release();
    QCOMPARE(n.clock.ticks(), 6);
    QVERIFY(!n.clock.running());
    n.now += 65 * 2;
    n.a.show();
    QCOMPARE(n.a.position(), 8 % 8 + 1);
}

void AnimationTest::clockRunsOnlyWhileSomethingIsVisible() {
    QWidget parent;
    AnimationClock clock(65);
    SpriteAnimation a(&parent), b(&parent);
    a.hide();
    b.hide();
    a.setClock(&clock);
    b.setClock(&clock);
    parent.show();
    QVERIFY(!clock.running());
    a.show();
    QVERIFY(clock.running());
    b.show();
    a.hide();
    QVERIFY(clock.running());
    b.hide();
    QVERIFY(!clock.running());

    // In the window: nothing animates at start; a selected number starts it, the reset
    // stops it again.
    WindowFixture f;
    QVERIFY(!f.window->animationClock().running());
    f.clickNumber(7);
    QVERIFY(f.window->animationClock().running());
    f.window->engine().TastoresetClick(nullptr);
    QVERIFY(!f.window->animationClock().running());
}

// The paint events a widget gets and the update requests posted to it.
struct RepaintLog : QObject {
    QList<QRegion> painted;
    int updateRequests = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            painted << static_cast<QPaintEvent*>(event)->region();
        else if (event->type() == QEvent::UpdateRequest)
            ++updateRequests;
        return false;
    }
};

void AnimationTest::tickRepaintsTheChangedFramesAtOnce() {
    WindowFixture f;
    f.clickNumber(5);
    f.clickNumber(7);
    QCoreApplication::sendPostedEvents(); // what the clicks changed is painted by now
    RepaintLog log;
    f.window->installEventFilter(&log);

    f.window->animationClock().tick();
    // Within the tick, one paint of the window, of both frames and nothing else...
    QRegion frames;
    for (int n : {5, 7}) {
        const auto* note =
            f.control<SpriteAnimation>(QString::fromStdString(kelvaror::overlayName(n)));
        frames += note->frameRect().translated(note->pos());
    }
    QCOMPARE(log.painted.size(), 1);
    QCOMPARE(log.painted.first(), frames);
    // ...and nothing posted for the event loop to wake up for (the request that painted them
    // was sent, not posted).
    const int sent = log.updateRequests;
    QCoreApplication::sendPostedEvents();
    QCOMPARE(log.updateRequests, sent);
    QCOMPARE(log.painted.size(), 1);
}

void AnimationTest::everyChangeIsDrawnByTheWindow() {
    // A note shown, a hand shown, the reset button pressed: the window repaints each of them,
    // and no picture ever paints itself.
    WindowFixture f;
    QCoreApplication::sendPostedEvents();
    RepaintLog window, pictures;
    f.window->installEventFilter(&window);
    for (auto* picture : f.window->findChildren<WindowDrawnControl*>(Qt::FindDirectChildrenOnly))
        picture->installEventFilter(&pictures);
    const QRect button = f.rectOf(QStringLiteral("Tastoreset"));
    const auto repainted = [&](const QRect& area) {
        QCoreApplication::sendPostedEvents();
        QRegion all;
        for (const QRegion& r : std::exchange(window.painted, {}))
            all += r;
        return all.contains(area);
    };
    f.clickNumber(1);
    QVERIFY(repainted(f.control<SpriteAnimation>(QStringLiteral("dollaro1"))
                          ->frameRect()
                          .translated(f.rectOf(QStringLiteral("dollaro1")).topLeft())));
    f.clickNumber(3);
    QVERIFY(repainted(f.control(QStringLiteral("Tmanoqui1"))
                          ->mask()
                          .boundingRect()
                          .translated(f.rectOf(QStringLiteral("Tmanoqui1")).topLeft())));
    QTest::mousePress(f.handle(), Qt::LeftButton, {}, button.center());
    QVERIFY(repainted(button.adjusted(5, 5, -5, -5)));
    QTest::mouseRelease(f.handle(), Qt::LeftButton, {}, button.center());
    QVERIFY(repainted(f.rectOf(QStringLiteral("dollaro1"))));
    QVERIFY(pictures.painted.isEmpty());
}

void AnimationTest::resetButtonLooks() {
    WindowFixture f;
    auto* button = f.control<PictureButton>(QStringLiteral("Tastoreset"));
    using Look = PictureButton::Look;
    QWindow* w = f.handle();
    const QPoint inside = button->geometry().center();
    const QPoint outside = inside + QPoint(0, -80);
    QCOMPARE(button->look(), Look::Normal);

    QTest::mousePress(w, Qt::LeftButton, {}, inside);
    QCOMPARE(button->look(), Look::Pressed);
    QCOMPARE(button->glyphOrigin() - QPoint(0, 1),
             QPoint((80 - 70) / 2, (66 - 58) / 2)); // one pixel lower, not sideways
    QTest::mouseMove(w, outside);
    QCOMPARE(button->look(), Look::Normal);
    QTest::mouseMove(w, inside);
    QCOMPARE(button->look(), Look::Hover);
    QTest::mouseMove(w, outside);
    QTest::mouseRelease(w, Qt::LeftButton, {}, outside);
    QCOMPARE(button->look(), Look::Normal);
    QVERIFY(f.message().startsWith(QStringLiteral("Spin"))); // no reset ran

    QTest::mousePress(w, Qt::LeftButton, {}, inside);
    QTest::mouseRelease(w, Qt::LeftButton, {}, inside);
    QCOMPARE(button->look(), Look::Hover);
    QVERIFY(f.message().endsWith(QStringLiteral(" Kelvaro Has Been Resetted!")));
}

QTEST_MAIN(AnimationTest)
#include "animation_test.moc"
