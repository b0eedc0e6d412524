// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The pause after a click on zero, on the real window with its own pause of 2000 ms, its time
// stepped by the test. (window_e2e.sh sees the real program honour it in real time.)
#include "animation_clock.h"
#include "held_pause.h"
#include "picture_button.h"
#include "texts.h"
#include "window_fixture.h"

#include <QImage>
#include <QPaintEvent>

#include <functional>

using kelvaror::AdviceState;

namespace {

constexpr qint64 kZeroPauseMs = 2000;

using Clicks = std::function<void(WindowFixture&)>;

// Counts the paint events a widget gets.
struct PaintCount : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

void readerPress(WindowFixture& f, const QString& control) {
    // What a screen reader's press action calls.
    if (auto* text = f.control<StaticText>(control))
        text->click();
    else
        f.control<PictureButton>(control)->click();
}

} // namespace

class HeldPauseTest : public QObject {
    Q_OBJECT

private slots:
    void holdsClicksAndNotesThenResets_data();
    void holdsClicksAndNotesThenResets();
    void aRestThatPausesAgainKeepsTheClockHeld();
};

void HeldPauseTest::holdsClicksAndNotesThenResets_data() {
    QTest::addColumn<Clicks>("during"); // what the player does in the first pause
    QTest::addColumn<int>("pauses");    // how many pauses run one after the other
    QTest::addColumn<int>("first");     // NUMERO1 and NUMERO2 once the last pause is over
    QTest::addColumn<int>("second");
    QTest::addColumn<QList<int>>("notes"); // the notes shown then

    QTest::newRow("a click, then a reader's press") << Clicks([](WindowFixture& f) {
        f.clickNumber(5);
        readerPress(f, QStringLiteral("button8"));
    }) << 1 << 5 << 8 << QList<int>{5, 8};
    // Held and sent again as they came, the two presses still pair: one click, not 5 twice.
    QTest::newRow("a double click") << Clicks([](WindowFixture& f) {
        QTest::mouseDClick(f.handle(), Qt::LeftButton, {},
                           f.rectOf(QStringLiteral("button5")).center());
    }) << 1 << 5 << 0 << QList<int>{5};
    // Zero waits, and after the reset starts a second pause, which 5 waits through too.
    QTest::newRow("0 then 5") << Clicks([](WindowFixture& f) {
        f.clickNumber(0);
        f.clickNumber(5);
    }) << 2 << 5 << 0 << QList<int>{5};
    // The reader's press of Reset is taken after the pause and after the click before it.
    QTest::newRow("a reader's press of Reset") << Clicks([](WindowFixture& f) {
        f.clickNumber(5);
        readerPress(f, QStringLiteral("Tastoreset"));
    }) << 1 << 0 << 0 << QList<int>{};
}

void HeldPauseTest::holdsClicksAndNotesThenResets() {
    QFETCH(Clicks, during);
    QFETCH(int, pauses);
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(QList<int>, notes);

    // Whether a shown note was told of each tick from the click on zero on.
    QList<bool> tickWhileShown;
    WindowFixture f(WindowFixture::ZeroPause::Stepped);
    HeldPause& pause = f.window->zeroPause();
    AnimationClock& clock = f.window->animationClock();
    auto* note7 = f.control<SpriteAnimation>(QStringLiteral("dollaro7"));
    f.clickNumber(7);
    QVERIFY(note7->isVisible());
    connect(&clock, &AnimationClock::ticked, this, [&] { tickWhileShown << note7->isVisible(); });

    const qint64 zeroAt = f.now;
    f.clickNumber(0);
    // The handler has returned: the message is up and the reset waits.
    QVERIFY(pause.holding());
    QCOMPARE(f.message(), QString::fromLatin1(kelvaror::texts::kZeroFound));
    QCOMPARE(f.state, (AdviceState{7, 0, 0, 0}));
    // The window goes on painting: what is uncovered meanwhile is drawn again.
    PaintCount count;
    f.window->installEventFilter(&count);
    f.window->update(f.window->messaggi()->geometry());
    QTRY_VERIFY(count.paints > 0);
    // The note stays drawn, standing still at the frame it reached, while the notes' timer
    // would have ticked several times and their time goes on.
    const qint64 ticksHeld = clock.ticks();
    QTest::qWait(200);
    f.now += 1000;
    QVERIFY(note7->isVisible());
    QCOMPARE(clock.ticks(), ticksHeld);
    const QRect frame = note7->frameRect().translated(note7->pos());
    const QImage strip =
        QImage(QStringLiteral(":/artwork/note-strip.png")).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(f.window->grab(frame).toImage().convertToFormat(QImage::Format_RGB32),
             strip.copy((note7->position() - 1) * frame.width(), 0, frame.width(), frame.height()));

    // Clicks now, from the pointer and from a screen reader's press, are taken only once the
    // pause is over, after the reset, in the order they came.
    during(f);
    QCOMPARE(f.state, (AdviceState{7, 0, 0, 0}));
    QCOMPARE(f.message(), QString::fromLatin1(kelvaror::texts::kZeroFound));
    QVERIFY(!f.shown(QStringLiteral("dollaro5")));

    for (int k = 1; k <= pauses; ++k) {
        // Each pause holds for its 2000 ms, not a millisecond less.
        f.now = zeroAt + k * kZeroPauseMs - 1;
        pause.checkTime();
        QVERIFY(pause.holding());
        f.now += 1;
        pause.checkTime();
        // The reset ran, and the pause counted as one tick, which fell on hidden notes: the
        // note over 7 was not drawn one frame on before the reset hid it.
        QVERIFY(!note7->isVisible());
        QVERIFY(!tickWhileShown.contains(true));
        QCOMPARE(clock.ticks(), ticksHeld + k);
        if (k < pauses) {
            QVERIFY(pause.holding());
            QCOMPARE(f.message(), QString::fromLatin1(kelvaror::texts::kZeroFound));
            QCOMPARE(f.state, (AdviceState{}));
            QVERIFY(!f.shown(QStringLiteral("dollaro5")));
        }
    }
    QVERIFY(!pause.holding());
    QCOMPARE(f.state.NUMERO1, first);
    QCOMPARE(f.state.NUMERO2, second);
    for (int n = 1; n <= kelvaror::kHighestNumber; ++n)
        QVERIFY2(f.shown(QString::fromStdString(kelvaror::overlayName(n))) == notes.contains(n),
                 qPrintable(QStringLiteral("the note over %1").arg(n)));
    if (notes.isEmpty())
        QVERIFY(f.message().endsWith(QString::fromLatin1(kelvaror::texts::kResetDone)));

    // Without a pause, clicks are taken at once again.
    f.window->engine().TastoresetClick(nullptr);
    f.clickNumber(7);
    QCOMPARE(f.state, (AdviceState{7, 0, 0, 0}));
}

void HeldPauseTest::aRestThatPausesAgainKeepsTheClockHeld() {
    qint64 now = 0;
    AnimationClock clock(65, nullptr, [&] { return now; });
    HeldPause pause(clock, [](const std::function<void()>& part) { part(); });
    pause.start(100, [&] { pause.start(100, [] {}); });
    now += 100;
    pause.checkTime();
    QVERIFY(pause.holding());
    // Held, the count does not follow the time.
    now += 65 * 4;
    QCOMPARE(clock.ticks(), 0);
    pause.checkTime();
    QVERIFY(!pause.holding());
    QCOMPARE(clock.ticks(), 1);
}

QTEST_MAIN(HeldPauseTest)
#include "held_pause_test.moc"
