#include "picture_button.h"
#include "window_fixture.h"

#include <QAccessible>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>
#include <private/qguiapplication_p.h>

#include <vector>

namespace {

struct Announcement {
    QObject* object;
    QAccessible::Event type;
    QString name;
};

std::vector<Announcement> announcements;

void recordAnnouncement(QAccessibleEvent* event) {
    QAccessibleInterface* iface = event->accessibleInterface();
    announcements.push_back(
        {event->object(), event->type(), iface ? iface->text(QAccessible::Name) : QString()});
}

// The accessible child of the window that a screen reader would find under this name.
QList<QAccessibleInterface*> childrenNamed(QWidget* window, const QString& name) {
    QList<QAccessibleInterface*> found;
    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(window);
    for (int i = 0; i < root->childCount(); ++i) {
        QAccessibleInterface* child = root->child(i);
        if (child->text(QAccessible::Name) == name)
            found.append(child);
    }
    return found;
}

} // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void hotspotIsAButtonNamedByItsNumber_data();
    void hotspotIsAButtonNamedByItsNumber();
    void resetIsAButton();
    void messageAreaReadsAsItsText();
    void newMessageIsAnnounced();
};

void AccessibilityTest::hotspotIsAButtonNamedByItsNumber_data() {
    QTest::addColumn<int>("number");
    for (int n = kelvaror::kLowestNumber; n <= kelvaror::kHighestNumber; ++n)
        QTest::addRow("%d", n) << n;
}

void AccessibilityTest::hotspotIsAButtonNamedByItsNumber() {
    QFETCH(int, number);
    WindowFixture f;
    const auto named = childrenNamed(f.window.get(), QString::number(number));
    QCOMPARE(named.size(), 1);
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
    QAccessibleInterface* message = QAccessible::queryAccessibleInterface(f.window->messaggi());
    QCOMPARE(message->role(), QAccessible::StaticText);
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
    QAccessible::installUpdateHandler(recordAnnouncement);
    announcements.clear();

    WindowFixture f;
    const QString before = f.message();
    f.clickNumber(5);
    f.clickNumber(7);
    const QString advice = f.message();
    QVERIFY(advice != before);

    QAccessible::installUpdateHandler(nullptr);
    platform->setActive(false);

    std::vector<QString> announced;
    for (const Announcement& a : announcements)
        if (a.object == f.window->messaggi() && a.type == QAccessible::NameChanged)
            announced.push_back(a.name);
    QVERIFY(!announced.empty());
    QCOMPARE(announced.back(), advice);
}

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
