// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "accessibility.h"

#include "control_names.h"
#include "numbers.h"
#include "picture_button.h"
#include "picture_control.h"
#include "static_text.h"
#include "tkelvaror.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

// What a screen reader is offered, in reading order: the message, the numbers, the reset
// button and the two pointers. The rest is decoration to a reader: the table picture, the
// notes, the bank-note piles (each drawn with its hand) and the Analisi label, which never
// shows.
QStringList offeredControls() {
    QStringList names{QString::fromLatin1(kelvaror::kMessageName)};
    for (int n = kelvaror::kLowestNumber; n <= kelvaror::kHighestNumber; ++n)
        names << QString::fromStdString(kelvaror::hotspotName(n));
    names << QString::fromLatin1(kelvaror::kResetName)
          << QString::fromLatin1(kelvaror::kLowHandName)
          << QString::fromLatin1(kelvaror::kHighHandName);
    return names;
}

class WindowAccessible : public QAccessibleWidget {
public:
    explicit WindowAccessible(Tkelvaror* window) : QAccessibleWidget(window, QAccessible::Window) {}

    int childCount() const override { return int(offered().size()); }
    QAccessibleInterface* child(int index) const override {
        const QList<QWidget*> controls = offered();
        if (index < 0 || index >= controls.size())
            return nullptr;
        return QAccessible::queryAccessibleInterface(controls.at(index));
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child ? int(offered().indexOf(child->object())) : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        // The texts come first and lie above every picture; a hidden control is not there.
        for (QWidget* control : offered()) {
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(control);
            if (iface && !iface->state().invisible && iface->rect().contains(x, y))
                return iface;
        }
        return nullptr;
    }

private:
    // Every query of a child goes through this list, and a page offering the buttons walks all
    // of them: one pass over the window's controls, not a search for each name.
    QList<QWidget*> offered() const {
        static const QHash<QString, qsizetype> order = [] {
            const QStringList names = offeredControls();
            QHash<QString, qsizetype> positions;
            for (qsizetype i = 0; i < names.size(); ++i)
                positions.insert(names.at(i), i);
            return positions;
        }();
        QList<QWidget*> controls(order.size(), nullptr);
        for (QObject* child : widget()->children()) {
            const auto position = order.constFind(child->objectName());
            if (child->isWidgetType() && position != order.constEnd() && !controls.at(*position))
                controls[*position] = static_cast<QWidget*>(child);
        }
        controls.removeAll(nullptr);
        return controls;
    }
};

// A text with words reads as that text (the message area).
class StaticTextAccessible : public QAccessibleWidget {
public:
    explicit StaticTextAccessible(StaticText* text)
        : QAccessibleWidget(text, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override {
        QString s = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && s.isEmpty())
            s = static_cast<const StaticText*>(object())->text();
        return s;
    }
};

// A control the player presses: a hotspot or the reset button. The press action runs the
// handler that a mouse click runs, once. A hidden control takes no press, from the mouse or
// from a reader. No key binding: the window is worked with the mouse and takes no focus.
template <typename Control> class PressableAccessible : public QAccessibleWidget {
public:
    explicit PressableAccessible(Control* control)
        : QAccessibleWidget(control, QAccessible::Button) {}

    QStringList actionNames() const override {
        return widget()->isVisible() ? QStringList{pressAction()} : QStringList{};
    }
    void doAction(const QString& action) override {
        if (action == pressAction() && widget()->isVisible())
            static_cast<Control*>(widget())->click();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
};

bool isBound(const QWidget& w) {
    return w.property("onClick").isValid();
}

QAccessibleInterface* controlInterface(const QString&, QObject* object) {
    if (auto* window = qobject_cast<Tkelvaror*>(object))
        return new WindowAccessible(window);
    if (auto* text = qobject_cast<StaticText*>(object)) {
        // A bound text without words is a hotspot, an invisible area to press. The Analisi
        // label is bound too, but it has words and never shows: to a reader it is text.
        if (isBound(*text) && text->text().isEmpty())
            return new PressableAccessible<StaticText>(text);
        return new StaticTextAccessible(text);
    }
    if (auto* button = qobject_cast<PictureButton*>(object))
        return new PressableAccessible<PictureButton>(button);
    if (auto* picture = qobject_cast<PictureControl*>(object))
        return new QAccessibleWidget(picture, QAccessible::Graphic);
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

void describeForAccessibility(QWidget& window, const QHash<QString, QWidget*>& controls) {
    installControlFactory();
    const auto nameControl = [&controls](const QString& control, const QString& name) {
        if (QWidget* w = controls.value(control))
            w->setAccessibleName(name);
    };
    for (int n = kelvaror::kLowestNumber; n <= kelvaror::kHighestNumber; ++n)
        nameControl(QString::fromStdString(kelvaror::hotspotName(n)), QString::number(n));
    nameControl(QString::fromLatin1(kelvaror::kResetName), QObject::tr("Reset"));
    nameControl(QString::fromLatin1(kelvaror::kLowHandName), QObject::tr("Bet 1 to 18"));
    nameControl(QString::fromLatin1(kelvaror::kHighHandName), QObject::tr("Bet 19 to 36"));
    // A text's name is its text: tell screen readers when it changes, as a label would.
    for (auto* text : window.findChildren<StaticText*>(Qt::FindDirectChildrenOnly)) {
        QObject::connect(text, &StaticText::textChanged, text, [text] {
            QAccessibleEvent event(text, QAccessible::NameChanged);
            QAccessible::updateAccessibility(&event);
        });
    }
}
