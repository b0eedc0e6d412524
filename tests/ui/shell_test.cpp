// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "failure_report.h"
#include "held_pause.h"
#include "window_fixture.h"

#include <QTimer>

#include <functional>
#include <stdexcept>

using kelvaror::AdviceState;

// A handler that fails is stopped where the window calls it: the user is told under the
// application's title, what the handler did before it failed stays, and the loop goes on.
// The clicks go through the platform path, so an exception that crossed Qt's frames would
// unwind through them (and the sanitizer build would see what that loses).
class ShellTest : public QObject {
    Q_OBJECT

private slots:
    void failingHandlerIsReportedAndTheLoopGoesOn_data() {
        QTest::addColumn<std::function<void()>>("fail");
        QTest::addColumn<QString>("report");
        QTest::newRow("an exception")
            << std::function<void()>([] { throw std::runtime_error("the pause failed"); })
            << QStringLiteral("the pause failed");
        QTest::newRow("anything else thrown")
            << std::function<void()>([] { throw 7; })
            << QStringLiteral("An unknown error stopped the last action.");
    }

    void failingHandlerIsReportedAndTheLoopGoesOn() {
        QFETCH(std::function<void()>, fail);
        QFETCH(QString, report);
        WindowFixture f;
        QStringList reports;
        f.window->setFailureReporter([&](const QString& message) { reports << message; });
        // Zero's handler fails in its pause, after it has shown the zero message.
        f.window->port().setPause([&](int, const std::function<void()>&) { fail(); });
        f.clickNumber(7);
        f.clickNumber(0);
        QCOMPARE(reports, QStringList{report});
        QCOMPARE(applicationTitle(), QStringLiteral("shell_test")); // the executable's name
        QCOMPARE(f.message(), QStringLiteral("You Have Found 0 !!!!!"));
        QCOMPARE(f.state, (AdviceState{7, 0, 0, 0})); // the reset never ran

        f.clickNumber(5);
        QCOMPARE(f.state, (AdviceState{7, 5, 12, 1}));
        bool later = false;
        QTimer::singleShot(0, [&] { later = true; });
        QTRY_VERIFY(later);
        QCOMPARE(reports.size(), 1);
    }

    void failingResetAfterThePauseIsReported() {
        // The rest of the zero handler runs when the pause is over, from the event loop: a
        // failure there is stopped and reported too, and the clicks that waited are taken.
        WindowFixture f(WindowFixture::ZeroPause::Real);
        QStringList reports;
        f.window->setFailureReporter([&](const QString& message) { reports << message; });
        f.window->port().setPause([&](int, std::function<void()> resume) {
            f.window->zeroPause().start(50, [resume = std::move(resume)] {
                resume();
                throw std::runtime_error("the reset failed");
            });
        });
        f.clickNumber(7);
        f.clickNumber(0);
        f.clickNumber(5); // waits for the pause
        QTRY_COMPARE(reports, QStringList{QStringLiteral("the reset failed")});
        QCOMPARE(f.state, (AdviceState{5, 0, 0, 0}));
        QVERIFY(f.message().endsWith(QStringLiteral(" Kelvaro Has Been Resetted!")));
    }
};

QTEST_MAIN(ShellTest)
#include "shell_test.moc"
