// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "startup.h"

#include "application_icon.h"
#include "failure_report.h"
#include "tkelvaror.h"

#include <QApplication>
#include <QDirIterator>
#include <QFontDatabase>
#include <QTimer>

#include <cstdio>
#include <exception>
#include <memory>

int runKelvaror(int& argc, char** argv, const std::function<void(QWidget&)>& beforeShow) {
    // Under X11, Qt hands the window's pixels to the server through shared memory and so must
    // wait for the server before it paints a place it handed over last time: one more round
    // trip, and one more wake-up of two threads, at every frame of an animated note. The
    // window is small enough to send the few changed pixels over the connection instead.
    // Whoever sets the variable themselves keeps their choice.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
        qputenv("QT_XCB_NO_MITSHM", "1");
    QApplication app(argc, argv);
    // Faces compiled into this build: the Windows build carries the messages' Didone stand-in,
    // which Windows does not have; the Linux build takes it from the system.
    for (QDirIterator fonts(QStringLiteral(":/fonts")); fonts.hasNext();)
        QFontDatabase::addApplicationFont(fonts.next());
    QGuiApplication::setDesktopFileName(QStringLiteral(KELVAROR_APP_ID));
    // The window sets no icon of its own: its title bar shows the application's. Qt hands an
    // icon to the window system when it creates the window and again right after, every size
    // each time; set once the window exists, and before it shows, it goes once.
    const QIcon icon = applicationIcon();

    // The start goes in three steps, each a turn of the event loop: the application (above),
    // the window built, the window shown. In a browser's page each is a task of its own,
    // between which the page paints and takes input, where one call would hold it the whole
    // start.
    std::unique_ptr<Tkelvaror> kelvaror;
    QTimer::singleShot(0, &app, [&] {
        try {
            kelvaror = std::make_unique<Tkelvaror>();
        } catch (const std::exception& e) {
            // Never show a half-built window: tell the user under the application's title,
            // and end. A handler's failure never comes here: the window stops it where it
            // calls the handler, so nothing is thrown through Qt's frames.
            std::fprintf(stderr, "%s\n", e.what());
            QApplication::setWindowIcon(icon);
            showFailure(nullptr, QString::fromLocal8Bit(e.what()));
            QCoreApplication::exit(1);
            return;
        }
        QTimer::singleShot(0, kelvaror.get(), [&] {
            if (beforeShow)
                beforeShow(*kelvaror);
            kelvaror->winId();
            QApplication::setWindowIcon(icon);
            kelvaror->show();
            kelvaror->raise();
        });
    });
    return app.exec();
}
