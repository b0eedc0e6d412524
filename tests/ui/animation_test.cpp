// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "animation_clock.h"
#include "picture_button.h"
#include "sprite_animation.h"
#include "window_fixture.h"

#include <QWidget>

// The animation clock stepped by hand: no sleeping, no timing.
class AnimationTest : public QObject {
    Q_OBJECT

private slots:
    void framesFollowTicksAcrossHideAndShow();
    void clockRunsOnlyWhileSomethingIsVisible();
    void resetButtonLooks();
};

void AnimationTest::framesFollowTicksAcrossHideAndShow() {
    qint64 now = 0;
    QWidget parent;
    AnimationClock clock(65, [&] { return now; });
    SpriteAnimation a(&parent), b(&parent);
    a.setSpriteCount(8);
    b.setSpriteCount(8);
    a.hide();
    b.hide();
    a.setClock(&clock);
    b.setClock(&clock);
    parent.show();

    QList<int> seen;
    for (int k = 0; k < 17; ++k, now += 65)
        seen << a.position();
    QCOMPARE(seen, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 1, 2, 3, 4, 5, 6, 7, 8, 1}));

    // Shown for the first time after k ticks: frame (k mod 8) + 1, whatever came before.
    now = 65 * 29 + 10;
    a.show();
    QCOMPARE(a.position(), 29 % 8 + 1);
    now += 65;
    QCOMPARE(a.position(), 30 % 8 + 1);
    a.hide();
    now += 65 * 3;
    a.show();
    QCOMPARE(a.position(), 33 % 8 + 1); // continues from the frame reached meanwhile
    QCOMPARE(b.position(), a.position());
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
