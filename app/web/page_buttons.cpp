// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "page_buttons.h"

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

} // namespace

EMSCRIPTEN_BINDINGS(kelvaror_page_buttons) {
    emscripten::function("kelvarorPress", &press);
}

void offerButtonsToPage(QWidget& window) {
    emscripten::val buttons = emscripten::val::array();
    const QPoint origin = window.mapToGlobal(QPoint(0, 0));
    forEachPressable(window, [&](QAccessibleInterface* control) {
        // In the window's own pixels: the page scales them with the window.
        const QRect r = control->rect().translated(-origin);
        emscripten::val button = emscripten::val::object();
        button.set("name", control->text(QAccessible::Name).toStdString());
        button.set("x", r.x());
        button.set("y", r.y());
        button.set("width", r.width());
        button.set("height", r.height());
        buttons.call<void>("push", button);
    });
    emscripten::val page = emscripten::val::global("kelvarorPage");
    if (!page.isUndefined() && !page.isNull())
        page.call<void>("offerButtons", buttons);
}
