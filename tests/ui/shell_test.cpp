// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "guarded_application.h"

#include <QTest>
#include <QTimer>
#include <QWidget>

#include <stdexcept>

namespace {

class Throwing : public QWidget {
public:
    int handled = 0;

protected:
    void mousePressEvent(QMouseEvent*) override {
        ++handled;
        throw std::runtime_error("the handler failed");
    }
};

} // namespace

// An exception escaping a handler is reported under the application's title and the loop
// carries on with the next event.
class ShellTest : public QObject {
    Q_OBJECT

public:
    explicit ShellTest(GuardedApplication& app) : app_(app) {}

private slots:
    void exceptionIsReportedAndLoopGoesOn() {
        QStringList reports;
        app_.setReporter([&](const QString& title, const QString& message) {
            reports << title + QLatin1Char('|') + message;
        });
        Throwing w;
        w.resize(50, 50);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTest::mouseClick(w.windowHandle(), Qt::LeftButton, {}, QPoint(10, 10));
        QTest::mouseClick(w.windowHandle(), Qt::LeftButton, {}, QPoint(20, 20));
        QCOMPARE(w.handled, 2);
        const QString expected = QStringLiteral("shell_test|the handler failed");
        QCOMPARE(reports, (QStringList{expected, expected}));

        bool later = false;
        QTimer::singleShot(0, [&] { later = true; });
        QTRY_VERIFY(later);
    }

private:
    GuardedApplication& app_;
};

int main(int argc, char** argv) {
    GuardedApplication app(argc, argv);
    ShellTest test(app);
    return QTest::qExec(&test, argc, argv);
}

#include "shell_test.moc"
