// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "page_fit.h"

#include "page_window.h"

#include <QApplication>
#include <QMetaProperty>
#include <QScreen>
#include <QWidget>
#include <QtGui/private/qhighdpiscaling_p.h>
#include <qpa/qwindowsysteminterface.h>

#include <emscripten.h>
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <string>

namespace {

// clang-format off
EM_JS(double, pageStartScale, (), {
    return typeof kelvarorPage === 'object' ? kelvarorPage.startScale() : 1;
});
// clang-format on

// Sets every property that names a picture of the embedded artwork to the same picture again:
// the loader then takes the rendering that suits the density the window now has.
void reloadArtwork(QWidget& window) {
    const QString artwork = QStringLiteral(":/artwork/");
    for (QWidget* control : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const QMetaObject* meta = control->metaObject();
        for (int i = QWidget::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
            const QMetaProperty property = meta->property(i);
            if (property.metaType().id() != QMetaType::QString || !property.isWritable())
                continue;
            const QVariant value = property.read(control);
            if (value.toString().startsWith(artwork))
                property.write(control, value);
        }
    }
}

void refit(double scale) {
    QWidget* window = pageWindow();
    if (!window || !(scale > 0))
        return;
    // Qt's own JavaScript, which resizes its screens to their canvases: a Qt without it
    // (CMakeLists.txt refuses to build against another Qt) leaves the window as it was.
    const emscripten::val resizeScreens = emscripten::val::module_property("qtResizeAllScreens");
    if (resizeScreens.typeOf().as<std::string>() != "function") {
        qWarning("kelvaror: this Qt has no qtResizeAllScreens; the window keeps its scale");
        return;
    }
    QScreen* screen = window->screen();
    const qreal before = qApp->devicePixelRatio();
    // Qt reads the screen's scale factor at start only (QT_SCREEN_SCALE_FACTORS); this is
    // where it keeps it. The canvas already has its new size: the screen takes it from there
    // and hands it to the full-screen window, in native pixels that the factor maps back to
    // the window's own.
    QHighDpiScaling::setScreenFactor(screen, scale);
    resizeScreens(emscripten::val::undefined());
    QWindowSystemInterface::flushWindowSystemEvents();
    if (!qFuzzyCompare(qApp->devicePixelRatio(), before))
        reloadArtwork(*window);
    window->update();
}

} // namespace

EMSCRIPTEN_BINDINGS(kelvaror_page_fit) {
    emscripten::function("kelvarorRefit", &refit);
}

void startInPageScale() {
    // Read once, when the screen is added: the one screen, the page's canvas.
    qputenv("QT_SCREEN_SCALE_FACTORS", QByteArray::number(pageStartScale(), 'g', 17));
}

void followPageFit(QWidget& window) {
    // Full screen on the page's canvas: the canvas is the window's client area, and a window in
    // that state follows the canvas's size, which the page sets.
    window.setWindowState(Qt::WindowFullScreen);
}
