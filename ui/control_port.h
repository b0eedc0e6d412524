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

    ControlPort(QHash<QString, QWidget*> controls, StaticText* message);

    void SetVisible(std::string_view control, bool visible) override;
    void setCaption(std::string_view text) override;
    void pause(int milliseconds) override;
    std::string localTimeText() override;

    // Tests replace the blocking sleep; the message is painted before it either way.
    void setSleep(Sleep sleep) { sleep_ = std::move(sleep); }

private:
    QHash<QString, QWidget*> controls_;
    StaticText* message_;
    Sleep sleep_;
};
