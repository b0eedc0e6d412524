// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "picture_button.h"
#include "window_fixture.h"

#include <QAccessible>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>
#include <private/qguiapplication_p.h>

#include <vector>

using kelvaror::AdviceState;

namespace {

// The name is copied while the event is being delivered, so a message that changes later cannot
// alter what was recorded for an earlier event.
struct Announcement {
    QObject* object;
    QAccessible::Event type;
    QString name;
};

// Global because installUpdateHandler takes a plain function pointer, which has no room for
// captured state.
std::vector<Announcement> announcements;

void recordAnnouncement(QAccessibleEvent* event) {
    // An event without an interface is still recorded, under an empty name.
    QAccessibleInterface* iface = event->accessibleInterface();
    announcements.push_back(
        {event->object(), event->type(), iface ? iface->text(QAccessible::Name) : QString()});
}

// The accessible child of the window that a screen reader would find under this name.
QList<QAccessibleInterface*> childrenNamed(QWidget* window, const QString& name) {
    QList<QAccessibleInterface*> found;
    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(window);
    // Looks at direct children only. Each match is kept, so a caller can tell a duplicated name
    // from a missing one.
    for (int i = 0; i < root->childCount(); ++i) {
        QAccessibleInterface* child = root->child(i);
        if (child->text(QAccessible::Name) == name)
            found.append(child);
    }
    return found;
}

// Returns null both when nothing has the name and when several children share it, so an ambiguous
// name never resolves to an arbitrary control.
QAccessibleInterface* childNamed(QWidget* window, const QString& name) {
    const auto named = childrenNamed(window, name);
    return named.size() == 1 ? named.front() : nullptr;
}

// Presses the controls named, as a screen reader does through the press action.
void pressAll(QWidget* window, const QStringList& names) {
    // A failed check returns from this function alone: the remaining names stay unpressed and the
    // calling test goes on, already marked as failed.
    for (const QString& name : names) {
        QAccessibleInterface* control = childNamed(window, name);
        QVERIFY2(control, qPrintable(name));
        QAccessibleActionInterface* action = control->actionInterface();
        QVERIFY(action);
        // The whole list is compared, so a second action, such as the set-focus action Qt offers
        // for focusable widgets, would fail here too.
        QCOMPARE(action->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
        action->doAction(QAccessibleActionInterface::pressAction());
    }
}

} // namespace

// Each test builds its own WindowFixture, so advice state from one never reaches the next.
class AccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void hotspotIsAButtonNamedByItsNumber_data();
    void hotspotIsAButtonNamedByItsNumber();
    void resetIsAButton();
    void messageAreaReadsAsItsText();
    void newMessageIsAnnounced();
    void pressRunsTheClickHandlerOnce_data();
    void pressRunsTheClickHandlerOnce();
    void treeHoldsWhatAReaderUses();
    void hiddenControlsTakeNoPress();
};

void AccessibilityTest::hotspotIsAButtonNamedByItsNumber_data() {
    QTest::addColumn<int>("number");
    // Both bounds are included, and each row is tagged with its number, so a failure names the
    // hotspot.
    for (int n = kelvaror::kLowestNumber; n <= kelvaror::kHighestNumber; ++n)
        QTest::addRow("%d", n) << n;
}

void AccessibilityTest::hotspotIsAButtonNamedByItsNumber() {
    QFETCH(int, number);
    WindowFixture f;
    const auto named = childrenNamed(f.window.get(), QString::number(number));
    // Checked first because front() needs a non-empty list; it also rules out a second child
    // reading as the same number.
    QCOMPARE(named.size(), 1);
    // A matching name is not enough: the child must stand for the very widget that the number's
    // hotspot name leads to.
    QCOMPARE(named.front()->object(),
             f.control(QString::fromStdString(kelvaror::hotspotName(number))));
    QCOMPARE(named.front()->role(), QAccessible::Button);
    QVERIFY(!named.front()->state().invisible);
}

void AccessibilityTest::resetIsAButton() {
    WindowFixture f;
    const auto named = childrenNamed(f.window.get(), QStringLiteral("Reset"));
    QCOMPARE(named.size(), 1);
    QVERIFY(qobject_cast<PictureButton*>(named.front()->object()));
    QCOMPARE(named.front()->role(), QAccessible::Button);
}

void AccessibilityTest::messageAreaReadsAsItsText() {
    WindowFixture f;
    // Fetched once and asked again after the clicks, which shows that the name follows the label's
    // text and is not fixed at creation.
    QAccessibleInterface* message = QAccessible::queryAccessibleInterface(f.window->messaggi());
    QCOMPARE(message->role(), QAccessible::StaticText);
    // Without this, two empty strings would pass the comparison below.
    QVERIFY(!f.message().isEmpty());
    QCOMPARE(message->text(QAccessible::Name), f.message());

    const QString before = f.message();
    f.clickNumber(5);
    f.clickNumber(7);
    QVERIFY(f.message() != before);
    QCOMPARE(message->text(QAccessible::Name), f.message());
}

void AccessibilityTest::newMessageIsAnnounced() {
    // Qt drops accessibility events unless an assistive technology is listening; stand in
    // for one, as the platform's bridge would when a screen reader starts.
    QPlatformAccessibility* platform =
        QGuiApplicationPrivate::platformIntegration()->accessibility();
    QVERIFY(platform);
    platform->setActive(true);
    // Installed before the window is built, so events from its construction may be recorded as
    // well; the checks below allow for them.
    QAccessible::installUpdateHandler(recordAnnouncement);
    announcements.clear();

    WindowFixture f;
    const QString before = f.message();
    f.clickNumber(5);
    f.clickNumber(7);
    const QString advice = f.message();
    QVERIFY(advice != before);

    // The handler and the active flag belong to the process, not to the fixture, and would
    // otherwise carry over into later tests.
    QAccessible::installUpdateHandler(nullptr);
    platform->setActive(false);

    std::vector<QString> announced;
    for (const Announcement& a : announcements)
        if (a.object == f.window->messaggi() && a.type == QAccessible::NameChanged)
            announced.push_back(a.name);
    QVERIFY(!announced.empty());
    // Only the last announcement has to be the advice, since the first click and the start of the
    // window may announce texts of their own.
    QCOMPARE(announced.back(), advice);
}

void AccessibilityTest::pressRunsTheClickHandlerOnce_data() {
    QTest::addColumn<QStringList>("pressed");
    QTest::addColumn<AdviceState>("state");
    // An empty sentence means that the row checks the state alone.
    QTest::addColumn<QString>("sentence");
    const QString low = QStringLiteral(" Please Bet For 5 Shots...From 1 To 18!!!");
    QTest::newRow("5") << QStringList{"5"} << AdviceState{5, 0, 0, 0} << QString();
    // The first two values are the numbers pressed and the third is their sum, 5 + 7 = 12; the
    // final 1 goes with an advice having been given.
    QTest::newRow("5 then 7") << QStringList{"5", "7"} << AdviceState{5, 7, 12, 1} << low;
    // Two presses are two clicks, however quick: a reader's press is never a double click.
    QTest::newRow("5 twice") << QStringList{"5", "5"} << AdviceState{5, 5, 10, 1} << low;
    // A lone 30 brings advice at once and leaves both numbers and the sum at 0.
    QTest::newRow("30") << QStringList{"30"} << AdviceState{0, 0, 0, 1}
                        << QStringLiteral(" Please Bet For 5 Shots...From 19 To 36!!!");
    QTest::newRow("5, 7, reset") << QStringList{"5", "7", "Reset"} << AdviceState{}
                                 << QStringLiteral(" Kelvaro Has Been Resetted!");
}

void AccessibilityTest::pressRunsTheClickHandlerOnce() {
    QFETCH(QStringList, pressed);
    QFETCH(AdviceState, state);
    QFETCH(QString, sentence);
    WindowFixture f;
    pressAll(f.window.get(), pressed);
    // This is where a handler run twice shows: the row "5" would end at {5, 5, 10, 1} instead of
    // {5, 0, 0, 0}.
    QCOMPARE(f.state, state);
    if (!sentence.isEmpty())
        QVERIFY2(f.message().endsWith(sentence), qPrintable(f.message()));
    // The mouse is not taken away from anyone: nothing took the focus.
    QCOMPARE(QApplication::focusWidget(), nullptr);
}

void AccessibilityTest::treeHoldsWhatAReaderUses() {
    WindowFixture f;
    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(f.window.get());
    QStringList names;
    QList<QAccessible::Role> roles;
    for (int i = 0; i < root->childCount(); ++i) {
        QAccessibleInterface* child = root->child(i);
        // Child and index must agree in both directions, as a reader walks the tree either way.
        QCOMPARE(root->indexOfChild(child), i);
        QCOMPARE(child->parent()->object(), f.window.get());
        names << child->text(QAccessible::Name);
        roles << child->role();
    }
    // Order counts, because the lists are compared whole: the message, 0 to 36, reset, then the
    // two pointers, 41 children in all. A further child, such as a note, would fail the test.
    QStringList expectedNames{f.message()};
    QList<QAccessible::Role> expectedRoles{QAccessible::StaticText};
    for (int n = 0; n <= 36; ++n) {
        expectedNames << QString::number(n);
        expectedRoles << QAccessible::Button;
    }
    expectedNames << "Reset"
                  << "Bet 1 to 18"
                  << "Bet 19 to 36";
    expectedRoles << QAccessible::Button << QAccessible::Graphic << QAccessible::Graphic;
    QCOMPARE(names, expectedNames);
    QCOMPARE(roles, expectedRoles);

    // A pointer shows in the tree as it shows on the screen.
    const auto showing = [&](const QString& name) {
        // The result of childNamed is used without a null check; the comparison of names above has
        // already shown that both pointers exist exactly once.
        return !childNamed(f.window.get(), name)->state().invisible;
    };
    // Hidden pointers stay in the tree and are only marked invisible.
    QVERIFY(!showing("Bet 1 to 18") && !showing("Bet 19 to 36"));
    f.clickNumber(5);
    f.clickNumber(7);
    QVERIFY(showing("Bet 1 to 18") && !showing("Bet 19 to 36"));

    // Where a hotspot lies over a hand, the point is the hotspot's.
    const QPoint five = f.window->mapToGlobal(f.rectOf(QStringLiteral("button5")).center());
    // childAt takes screen coordinates, hence the mapping to global above.
    QCOMPARE(root->childAt(five.x(), five.y())->text(QAccessible::Name), QStringLiteral("5"));
}

void AccessibilityTest::hiddenControlsTakeNoPress() {
    WindowFixture f;
    // The hidden Analisi label is text, not a button, and offers no press.
    QAccessibleInterface* analisi =
        QAccessible::queryAccessibleInterface(f.control(QStringLiteral("Analisi")));
    // Queried through its widget, since the window's tree does not list this label.
    QCOMPARE(analisi->role(), QAccessible::StaticText);
    QVERIFY(analisi->state().invisible);
    QVERIFY(!analisi->actionInterface() || analisi->actionInterface()->actionNames().isEmpty());

    // A hidden control takes no press from a reader, as it takes none from the mouse.
    QWidget* five = f.control(QStringLiteral("button5"));
    five->hide();
    QAccessibleActionInterface* action =
        QAccessible::queryAccessibleInterface(five)->actionInterface();
    QVERIFY(action->actionNames().isEmpty());
    // Sent although no action is offered, because a caller can request a press without reading the
    // list first. A press that got through would leave 5 in the state.
    action->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(f.state, AdviceState{});
}

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
