#include "accessibility.h"

#include "numbers.h"
#include "picture_button.h"
#include "static_text.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

// The hotspots are see-through texts bound to a handler: for a screen reader they are
// buttons, while the unbound texts (the message area) are plain text.
bool isBound(const QWidget& w) {
    return w.property("onClick").isValid();
}

class StaticTextAccessible : public QAccessibleWidget {
public:
    explicit StaticTextAccessible(StaticText* text)
        : QAccessibleWidget(text, isBound(*text) ? QAccessible::Button : QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override {
        QString s = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && s.isEmpty())
            s = static_cast<const StaticText*>(object())->text();
        return s;
    }
};

QAccessibleInterface* controlInterface(const QString&, QObject* object) {
    if (auto* text = qobject_cast<StaticText*>(object))
        return new StaticTextAccessible(text);
    if (auto* button = qobject_cast<PictureButton*>(object))
        return new QAccessibleWidget(button, QAccessible::Button);
    return nullptr;
}

void installControlFactory() {
    static const bool installed = [] {
        QAccessible::installFactory(controlInterface);
        return true;
    }();
    (void)installed;
}

} // namespace

void describeForAccessibility(QWidget& window) {
    installControlFactory();
    for (int n = kelvaror::kLowestNumber; n <= kelvaror::kHighestNumber; ++n) {
        const QString name = QString::fromStdString(kelvaror::hotspotName(n));
        if (auto* hotspot = window.findChild<QWidget*>(name, Qt::FindDirectChildrenOnly))
            hotspot->setAccessibleName(QString::number(n));
    }
    if (auto* reset = window.findChild<PictureButton*>(QStringLiteral("Tastoreset"),
                                                       Qt::FindDirectChildrenOnly))
        reset->setAccessibleName(QObject::tr("Reset"));
    // A text's name is its text: tell screen readers when it changes, as a label would.
    for (auto* text : window.findChildren<StaticText*>(Qt::FindDirectChildrenOnly)) {
        QObject::connect(text, &StaticText::textChanged, text, [text] {
            QAccessibleEvent event(text, QAccessible::NameChanged);
            QAccessible::updateAccessibility(&event);
        });
    }
}
