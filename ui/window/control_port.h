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
    using Pause = std::function<void(int milliseconds, std::function<void()> resume)>;

    ControlPort(QHash<QString, QWidget*> controls, StaticText* message, Pause pause);

    void SetVisible(std::string_view control, bool visible) override;
    void setCaption(std::string_view text) override;
    void pause(int milliseconds, std::function<void()> resume) override;
    std::string localTimeText() override;

    // Tests put a pause of their own in its place: one that passes at once, fails or is short.
    void setPause(Pause pause) { pause_ = std::move(pause); }
    const Pause& currentPause() const { return pause_; }

private:
    QHash<QString, QWidget*> controls_;
    StaticText* message_;
    Pause pause_;
};
