// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QEvent;
class QWidget;

// A pause that does not block the thread, for a platform that paints only once the handler
// has returned (a web page): the window goes on painting what it shows, but for the length
// of the pause its notes stand still and the pointer's events wait. When the time is up the
// rest of the handler runs, and then the waiting events are delivered in the order they came,
// as a desktop delivers the clicks made during its blocking pause.
class HeldPause : public QObject {
public:
    explicit HeldPause(QWidget& window);
    ~HeldPause() override;

    void start(int milliseconds, std::function<void()> resume);
    bool holding() const { return timer_.isActive(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void finish();
    void holdNotes(bool hold);

    QWidget& window_;
    QTimer timer_;
    std::function<void()> resume_;
    std::vector<std::pair<QPointer<QObject>, std::unique_ptr<QEvent>>> waiting_;
};
