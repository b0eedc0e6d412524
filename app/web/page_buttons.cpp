// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A screen reader finds nothing in a canvas. The page asks for the window's pressable controls
// (Module.kelvarorButtons(): the numbers and the reset button, as their accessibility interfaces
// offer them to a desktop reader, each with its name and rectangle) once the program has taken
// over from its picture, and lays a hidden button with the same name over each. A press on one
// comes back as Module.kelvarorPress(name) and runs that control's press action, as a desktop
// reader's press does.

#include "page_window.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QWidget>

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <string>

namespace {

bool pressable(QAccessibleInterface* control) {
    QAccessibleActionInterface* actions = control ? control->actionInterface() : nullptr;
    return actions && control->role() == QAccessible::Button &&
           actions->actionNames().contains(QAccessibleActionInterface::pressAction());
}

// The window's controls as its accessibility interface offers them, in reading order.
template <typename Visit> void forEachPressable(QWidget& window, Visit visit) {
    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(&window);
    if (!root)
        return;
    for (int i = 0; i < root->childCount(); ++i) {
        QAccessibleInterface* control = root->child(i);
        if (pressable(control))
            visit(control);
    }
}

void press(const std::string& name) {
    QWidget* window = pageWindow();
    if (!window)
        return;
    const QString wanted = QString::fromStdString(name);
    bool pressed = false;
    forEachPressable(*window, [&](QAccessibleInterface* control) {
        if (!pressed && control->text(QAccessible::Name) == wanted) {
            pressed = true;
            control->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        }
    });
}

// The pressable controls with their rectangles in the window's own pixels, which the page
// scales with the window.
emscripten::val buttons() {
    emscripten::val offered = emscripten::val::array();
    QWidget* window = pageWindow();
    if (!window)
        return offered;
    const QPoint origin = window->mapToGlobal(QPoint(0, 0));
    forEachPressable(*window, [&](QAccessibleInterface* control) {
        const QRect r = control->rect().translated(-origin);
        emscripten::val button = emscripten::val::object();
        button.set("name", control->text(QAccessible::Name).toStdString());
        button.set("x", r.x());
        button.set("y", r.y());
        button.set("width", r.width());
        button.set("height", r.height());
        offered.call<void>("push", button);
    });
    return offered;
}

} // namespace

EMSCRIPTEN_BINDINGS(kelvaror_page_buttons) {
    emscripten::function("kelvarorButtons", &buttons);
    emscripten::function("kelvarorPress", &press);
}
