#include "guarded_application.h"
#include "tkelvaror.h"

#include <QIcon>

#include <cstdio>
#include <exception>
#include <memory>

#ifdef KELVAROR_BENCH_EXIT_AFTER_FIRST_FRAME
#include "first_frame_exit.h"
#endif

int main(int argc, char** argv) {
    GuardedApplication app(argc, argv);
    // The rendered sizes, not the SVG: the icon then needs no image plugin beyond Qt Gui's.
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/artwork/icons/kelvaror-%1.png").arg(size),
                     QSize(size, size));
    QApplication::setWindowIcon(icon);
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.kelvaror.Kelvaror"));

    std::unique_ptr<Tkelvaror> kelvaror;
    try {
        kelvaror = std::make_unique<Tkelvaror>();
    } catch (const std::exception& e) {
        // Never show a half-built window: report and end.
        std::fprintf(stderr, "%s\n", e.what());
        app.report(QString::fromLocal8Bit(e.what()));
        return 1;
    }
#ifdef KELVAROR_BENCH_EXIT_AFTER_FIRST_FRAME
    new FirstFrameExit(*kelvaror); // the start-up benchmark's build only, see bench/floor
#endif
    kelvaror->show();
    kelvaror->raise();
    return app.exec();
}
