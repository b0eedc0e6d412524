// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "application_icon.h"
#include "artwork_icons.h"
#include "picture_button.h"
#include "picture_control.h"
#include "recording_window.h"
#include "window_fixture.h"

#include <QSignalSpy>

#include <algorithm>

using kelvaror::AdviceState;

namespace {

// Sends mouse events to the main window by coordinates, so that Qt itself finds the control under
// the point, then reads the AdviceState, the message and which controls show. Each such test
// builds its own WindowFixture, so no clicks carry over from one to the next. Other tests send no
// events: they check the window's settings, stacking order, icon sizes and text fit, and compare
// the names the engine uses with the controls present. One edits the control tree and expects
// checkDescription to accept or refuse it; the helper here serves those edits by giving every coin
// overlay the same period.
void setCoinPeriods(Tkelvaror& w, int ms) {
    for (auto* overlay : w.findChildren<SpriteAnimation*>(Qt::FindDirectChildrenOnly))
        overlay->setAnimSpeed(ms);
}

} // namespace

// The fixed points in these tests are positions inside the window and rely on the stored layout:
// moving a control there means choosing its points again.
class WindowTest : public QObject {
    Q_OBJECT

private slots:
    void hotspotCentreSelectsItsNumber_data();
    void hotspotCentreSelectsItsNumber();
    void pressesThatRaiseNothing_data();
    void pressesThatRaiseNothing();
    void contestedPointSelects_data();
    void contestedPointSelects();
    void overlayEdgeUnderNeighbourSelectsNeighbour();
    void resetButtonResets();
    void windowSettings();
    void enlargedWindowTakesPressesOnWhatWasCutOff();
    void stackingPutsTextsAboveEveryPicture();
    void fiveThenSevenShowsLowPointer();
    void brokenDescriptionStopsStartUp();
    void everyNameTheEngineUsesIsInTheDescription();
    void applicationIconHasTheWindowSizes();
    void instructionsFitTheMessageBox();
};

void WindowTest::hotspotCentreSelectsItsNumber_data() {
    QTest::addColumn<int>("number");
    for (int n = 0; n <= 36; ++n)
        QTest::addRow("%d", n) << n;
}

void WindowTest::hotspotCentreSelectsItsNumber() {
    QFETCH(int, number);
    WindowFixture f;
    f.clickNumber(number);
    switch (kelvaror::groupOf(number)) {
    case kelvaror::Group::Zero:
        // The fixture's pause counts its calls and resumes at once, so a single click has both
        // asked for one pause and finished the reset by now.
        QCOMPARE(f.pauses, 1);
        QVERIFY(f.message().endsWith(QStringLiteral(" Kelvaro Has Been Resetted!")));
        break;
    case kelvaror::Group::Paired:
        // A first paired number only fills NUMERO1: 7 gives {7, 0, 0, 0}, and no advice until a
        // second number comes.
        QCOMPARE(f.state, (AdviceState{number, 0, 0, 0}));
        QVERIFY(f.shown(QStringLiteral("dollaro%1").arg(number)));
        break;
    case kelvaror::Group::Shortcut:
        // A shortcut number needs no partner: one click already sets TEST to 1 and shows a
        // pointer.
        QCOMPARE(f.state.TEST, 1);
        QVERIFY(f.shown(QStringLiteral("dollaro%1").arg(number)));
        QVERIFY(f.shown(QStringLiteral("Tmanoqui2")));
        break;
    }
}

void WindowTest::pressesThatRaiseNothing_data() {
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<QPoint>("release");
    // Points on the hotspots of 7 and 8, 28 pixels apart in the same column.
    const QPoint seven(432, 200), eight(432, 228);
    // This point also lies inside the message box, so neither the hidden control nor the text over
    // it may react.
    QTest::newRow("hidden Analisi area") << QPoint(240, 30) << QPoint(240, 30);
    QTest::newRow("released outside") << seven << QPoint(432, 150);
    QTest::newRow("released on another hotspot") << seven << eight;
    QTest::newRow("pressed outside, released on a hotspot") << QPoint(432, 150) << seven;
    QTest::newRow("plain table") << QPoint(20, 100) << QPoint(20, 100);
}

void WindowTest::pressesThatRaiseNothing() {
    QFETCH(QPoint, press);
    QFETCH(QPoint, release);
    WindowFixture f;
    const QString before = f.message();
    QTest::mousePress(f.handle(), Qt::LeftButton, {}, press);
    // Moves the pointer before the release, as a real drag would, so the pressed control can see
    // it leave.
    QTest::mouseMove(f.handle(), release);
    QTest::mouseRelease(f.handle(), Qt::LeftButton, {}, release);
    QCOMPARE(f.state, AdviceState{});
    QCOMPARE(f.message(), before);
    // Starts at 1 because zero has no note of its own.
    for (int n = 1; n <= 36; ++n)
        QVERIFY(!f.shown(QStringLiteral("dollaro%1").arg(n)));
}

void WindowTest::contestedPointSelects_data() {
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<int>("number");
    // x = 328 belongs to both 13 and 16; the hotspot made later lies on top.
    QTest::newRow("shared column 13/16") << QPoint(328, 195) << 16;
    // Hotspots lie above every picture, the reset button's bottom edge included.
    QTest::newRow("13 over the reset button") << QPoint(340, 184) << 13;
}

void WindowTest::contestedPointSelects() {
    QFETCH(QPoint, point);
    QFETCH(int, number);
    WindowFixture f;
    f.clickAt(point);
    // NUMERO2 at 0 shows that the control underneath did not take the same click as well.
    QCOMPARE(f.state, (AdviceState{number, 0, 0, 0}));
}

void WindowTest::overlayEdgeUnderNeighbourSelectsNeighbour() {
    WindowFixture f;
    f.clickNumber(1);
    QVERIFY(f.shown(QStringLiteral("dollaro1")));
    // The left end of the note over 1 lies under the hotspot of 4.
    f.clickAt(QPoint(484, 195));
    QCOMPARE(f.state.NUMERO2, 4);
    // A part of the shown note that no hotspot covers takes the press and does nothing.
    f.window->engine().TastoresetClick(nullptr);
    f.clickNumber(1);
    // Makes sure the note is the topmost control at this point; otherwise the unchanged state
    // below could come from a press on the bare table.
    QCOMPARE(f.window->childAt(QPoint(532, 190))->objectName(), QStringLiteral("dollaro1"));
    f.clickAt(QPoint(532, 190));
    QCOMPARE(f.state, (AdviceState{1, 0, 0, 0}));
}

void WindowTest::resetButtonResets() {
    WindowFixture f;
    f.clickNumber(5);
    f.clickNumber(7);
    // The pointer has to be seen first, or finding it hidden after the reset would prove nothing.
    QVERIFY(f.shown(QStringLiteral("Tmanoqui1")));
    f.clickAt(f.rectOf(QStringLiteral("Tastoreset")).center());
    QCOMPARE(f.state, AdviceState{});
    QVERIFY(!f.shown(QStringLiteral("Tmanoqui1")));
    QVERIFY(!f.shown(QStringLiteral("dollaro5")));
    QVERIFY(f.message().endsWith(QStringLiteral(" Kelvaro Has Been Resetted!")));
}

void WindowTest::windowSettings() {
    WindowFixture f;
    QCOMPARE(f.window->objectName(), QStringLiteral("kelvaror"));
    QCOMPARE(f.window->windowTitle(), QStringLiteral("kelvaror"));
    QCOMPARE(f.window->size(), QSize(583, 348));
    QCOMPARE(f.window->pos(), QPoint(256, 242));
    const Qt::WindowFlags flags = f.window->windowFlags();
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(flags & Qt::WindowMaximizeButtonHint);
    QCOMPARE(f.window->focusPolicy(), Qt::NoFocus);

    StaticText* m = f.window->messaggi();
    QCOMPARE(m->geometry(), QRect(208, 16, 344, 104));
    QVERIFY(m->font().bold());
    QCOMPARE(m->font().pixelSize(), 23);
    QCOMPARE(m->textColor(), QColor(Qt::white));
    // QFontInfo tells which font is really in use, so a fallback for a missing face is noticed,
    // where the requested family name would still look right.
    QCOMPARE(QFontInfo(m->font()).family(), QStringLiteral("Old Standard TT"));
    QCOMPARE(m->text(),
             QStringLiteral("Spin The Roulette 3 Times Without Betting...Then Select 2 "
                            "Numbers From Kelvaro... Bet From 0.10$ To 1$ Max To Win !"));

    // Resizing moves nothing.
    const QRect before = f.rectOf(QStringLiteral("button0"));
    f.window->resize(800, 600);
    QCOMPARE(f.rectOf(QStringLiteral("button0")), before);

    // What shows at start: the table, the message, the hotspots and the reset button.
    QStringList visible;
    for (QWidget* w : f.window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->isVisible())
            visible << w->objectName();
    // One table, one message, 37 hotspots for 0 to 36, and one reset button: 40 controls.
    QCOMPARE(visible.size(), 1 + 1 + 37 + 1);
    QVERIFY(!visible.contains(QStringLiteral("Analisi")));
}

void WindowTest::enlargedWindowTakesPressesOnWhatWasCutOff() {
    // button0 reaches 10 columns beyond the stored client area: enlarged, they take presses.
    WindowFixture f;
    const QRect zero = f.rectOf(QStringLiteral("button0"));
    // With ten columns beyond a 583-pixel client area, the last column is 592, and four to its
    // left is 588: outside the window until it is enlarged.
    const QPoint lastColumns(zero.right() - 4, zero.center().y());
    QVERIFY(lastColumns.x() >= f.window->width());
    f.window->resize(800, 600);
    // The free pause lets the reset replace the zero message within the same click, so message()
    // would be too late. The spy keeps every text, and the zero message must be the first.
    QSignalSpy messages(f.window->messaggi(), &StaticText::textChanged);
    f.clickAt(lastColumns);
    QVERIFY(!messages.isEmpty());
    QCOMPARE(messages.first().first().toString(), QStringLiteral("You Have Found 0 !!!!!"));
}

void WindowTest::stackingPutsTextsAboveEveryPicture() {
    WindowFixture f;
    const auto children = f.window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    // children() is in stacking order, bottom first.
    QStringList order;
    // Children that are not widgets are skipped by the cast, since they have no place in the
    // stacking.
    for (QObject* o : f.window->children())
        if (auto* w = qobject_cast<QWidget*>(o))
            order << w->objectName();
    const qsizetype firstText = order.indexOf(QStringLiteral("messaggi"));
    for (qsizetype i = 0; i < order.size(); ++i) {
        const bool isText = qobject_cast<StaticText*>(f.control(order[i])) != nullptr;
        // Holds the split from both sides: no text below the message and no picture above it. The
        // hotspots are texts too, which is why they win over the notes and pointers.
        QCOMPARE(isText, i >= firstText);
    }
    QStringList painted = order.mid(0, firstText);
    QStringList expected{QStringLiteral("sfondo"), QStringLiteral("Tastoreset"),
                         QStringLiteral("Tsoldi2"), QStringLiteral("Tsoldi1")};
    for (int n = 1; n <= 36; ++n)
        expected << QStringLiteral("dollaro%1").arg(n);
    expected << QStringLiteral("Tmanoqui2") << QStringLiteral("Tmanoqui1");
    // The exact order matters, not just the set of names: where pictures overlap, the later one
    // covers the earlier. Tmanoqui1, for one, lies above every note.
    QCOMPARE(painted, expected);
    QCOMPARE(children.size(), Tkelvaror::kControlCount);
}

void WindowTest::fiveThenSevenShowsLowPointer() {
    WindowFixture f;
    f.clickNumber(5);
    f.clickNumber(7);
    // The sum 5 + 7 = 12 is in RISULTATO, and TEST is 1 because advice was given; 12 lies in the
    // range from 1 to 18 that the message names.
    QCOMPARE(f.state, (AdviceState{5, 7, 12, 1}));
    QVERIFY(f.shown(QStringLiteral("Tmanoqui1")) && f.shown(QStringLiteral("Tsoldi1")));
    QVERIFY(f.message().startsWith(QStringLiteral("Time: ")));
    QVERIFY(f.message().endsWith(QStringLiteral(" Please Bet For 5 Shots...From 1 To 18!!!")));
    // With the low pointer shown, presses on 0..9 still reach their hotspots through the hand.
    f.clickNumber(9);
    QCOMPARE(f.state.NUMERO2, 9);
}

void WindowTest::brokenDescriptionStopsStartUp() {
    // Take the real window's tree and edit it the ways a hand edit could: a broken edit must
    // stop start-up, a sound one is followed (period: the coin period then in force).
    struct Edit {
        const char* what;
        std::function<void(Tkelvaror&)> apply;
        // Broken edits leave this out and get 0. A sound edit must therefore name its period, or
        // its acceptance counts as a failure.
        int period = 0; // 0: broken
    };
    const std::vector<Edit> edits{
        {"as stored", [](Tkelvaror&) {}, 65},
        {"every coin overlay at 80 ms", [](Tkelvaror& w) { setCoinPeriods(w, 80); }, 80},
        {"a control removed", [](Tkelvaror& w) { delete w.findChild<QWidget*>("dollaro12"); }},
        {"a renamed pointer",
         [](Tkelvaror& w) { w.findChild<QWidget*>("Tmanoqui1")->setObjectName("Tmanoqui"); }},
        {"an unreadable picture",
         [](Tkelvaror& w) {
             w.findChild<PictureControl*>("Tsoldi2")->setPicture(":/artwork/none.png");
         }},
        {"unknown handler",
         [](Tkelvaror& w) { w.findChild<QWidget*>("button3")->setProperty("onClick", "x"); }},
        {"hotspot bound to another number",
         [](Tkelvaror& w) {
             // This handler does exist, so a check that only looked the name up would let it pass;
             // the number has to match the control as well.
             w.findChild<QWidget*>("button3")->setProperty("onClick", "button4Click");
         }},
        {"coin overlays that disagree on their period",
         [](Tkelvaror& w) { w.findChild<SpriteAnimation*>("dollaro7")->setAnimSpeed(70); }},
        {"a period of zero", [](Tkelvaror& w) { setCoinPeriods(w, 0); }},
        {"a negative period", [](Tkelvaror& w) { setCoinPeriods(w, -65); }},
    };
    for (const Edit& e : edits) {
        AdviceState state;
        // A new window for every edit keeps the edits from adding up. The state is declared first
        // so that it outlives the window that uses it.
        Tkelvaror window(state);
        e.apply(window);
        try {
            Tkelvaror::checkDescription(window, window.engine());
            // Reached only when the description was accepted, which is wrong for an edit without a
            // period.
            QVERIFY2(e.period != 0, e.what);
            QCOMPARE(Tkelvaror::coinPeriod(window), e.period);
        } catch (const std::runtime_error& error) {
            // An edit that should have been accepted fails here and prints the reason
            // checkDescription gave.
            QVERIFY2(e.period == 0, error.what());
            QVERIFY2(QString::fromUtf8(error.what()).startsWith(QStringLiteral("Tkelvaror")),
                     error.what());
        }
    }
}

void WindowTest::everyNameTheEngineUsesIsInTheDescription() {
    AdviceState state;
    Tkelvaror window(state);
    QSet<QString> controls, bound;
    for (QWidget* w : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        controls << w->objectName();
        // Controls without a handler have no onClick property and give an invalid variant, which
        // would otherwise add an empty name to the set.
        if (const QVariant binding = w->property("onClick"); binding.isValid())
            bound << binding.toString();
    }
    // The controls an engine shows and hides, on a window of its own: both advices, then the
    // reset, which hides every overlay and pointer.
    AdviceState recorded;
    RecordingWindow port;
    kelvaror::AdviceEngine engine(port, recorded);
    // 5 and 7 bring the low advice, and 30 is a shortcut that brings the other one without a
    // partner.
    for (int n : {5, 7, 30})
        engine.click(n);
    engine.TastoresetClick(nullptr);
    QSet<QString> shownOrHidden;
    for (const std::string& op : port.ops)
        if (op.starts_with("show ") || op.starts_with("hide "))
            shownOrHidden << QString::fromStdString(op.substr(5));
    // 36 notes, two Tmanoqui pointers and two Tsoldi pictures make 40. The set counts a control
    // once however often it is shown or hidden, and the count keeps the loop below from passing on
    // an empty recording.
    QCOMPARE(shownOrHidden.size(), 36 + 4);
    for (const QString& name : shownOrHidden)
        QVERIFY2(controls.contains(name), qPrintable(name));
    // Each handler the engine has is bound by a control of the description.
    QStringList handlers{QStringLiteral("TastoresetClick"), QStringLiteral("AnalisiClick")};
    for (int n = kelvaror::kLowestNumber; n <= kelvaror::kHighestNumber; ++n)
        handlers << QString::fromStdString(kelvaror::handlerName(n));
    // Looks one way only, from the engine to the controls; a control bound to a name the engine
    // lacks is a case for checkDescription.
    for (const QString& handler : handlers)
        QVERIFY2(bound.contains(handler), qPrintable(handler));
}

void WindowTest::applicationIconHasTheWindowSizes() {
    // Every size the window hands the window system (the top-level CMakeLists.txt), each
    // loaded at its size.
    QList<QSize> expected;
    for (int size : kelvaror::artwork::kWindowIconSizes)
        expected << QSize(size, size);
    QList<QSize> sizes = applicationIcon().availableSizes();
    const auto narrower = [](QSize a, QSize b) { return a.width() < b.width(); };
    // Both lists are sorted because only the set of sizes matters here, not the order the icon
    // gives them in. Width is enough to sort by, and the comparison afterwards still checks the
    // heights.
    std::sort(sizes.begin(), sizes.end(), narrower);
    std::sort(expected.begin(), expected.end(), narrower);
    QCOMPARE(sizes, expected);
}

void WindowTest::instructionsFitTheMessageBox() {
    // Every line of the instructions must lie inside the 104-pixel box.
    WindowFixture f;
    StaticText* m = f.window->messaggi();
    const QFontMetrics metrics(m->font());
    // The rectangle is as wide as the box, so the text wraps as it would there, but far taller, so
    // the height that comes back is what the text needs and not what the box allows.
    const QRect needed = metrics.boundingRect(QRect(0, 0, m->width(), 10000),
                                              Qt::AlignLeft | Qt::TextWordWrap, m->text());
    // Rounds up to whole lines: with a spacing of 25, a height of 50 gives 74 / 25 = 2 lines, and
    // 51 gives 75 / 25 = 3.
    const int lines = (needed.height() + metrics.lineSpacing() - 1) / metrics.lineSpacing();
    // In a box of 104 pixels, four lines of 26 just fit, while four of 27 would need 108.
    QVERIFY2(lines * metrics.height() <= m->height(),
             qPrintable(QStringLiteral("%1 lines of %2 px").arg(lines).arg(metrics.height())));
}

QTEST_MAIN(WindowTest)
#include "window_test.moc"
