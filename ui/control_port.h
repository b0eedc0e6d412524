// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "window_port.h"

#include <QHash>
#include <QString>

#include <functional>

class QWidget;
class StaticText;

// The engine's view of the window: named controls to show or hide, the message area, the
// zero pause and the clock. Controls are looked up once, when the window is built.
class ControlPort : public kelvaror::WindowPort {
public:
    using Sleep = std::function<void(int)>;
    using Pause = std::function<void(int milliseconds, std::function<void()> resume)>;

    ControlPort(QHash<QString, QWidget*> controls, StaticText* message);

    void SetVisible(std::string_view control, bool visible) override;
    void setCaption(std::string_view text) override;
    void pause(int milliseconds, std::function<void()> resume) override;
    std::string localTimeText() override;

    void setPause(Pause pause) { pause_ = std::move(pause); }
    // The desktop's pause: the message painted, then the thread blocked by `sleep`, then the
    // handler resumed. Tests replace the sleep with one that takes no time.
    void setSleep(Sleep sleep);

private:
    QHash<QString, QWidget*> controls_;
    StaticText* message_;
    Pause pause_;
};

// How this platform lets the zero pause pass. Each platform has a source file of its own
// defining it (pause_blocking.cpp, pause_web.cpp); ui/CMakeLists.txt picks the one to build.
void usePlatformPause(ControlPort& port, QWidget& window);
