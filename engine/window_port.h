// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace kelvaror {

// Everything the engine may do to the window. Kept this small so the engine can be driven
// by a recording fake in tests and by a null window in the backtest tool.
class WindowPort {
public:
    virtual ~WindowPort() = default;
    virtual void SetVisible(std::string_view control, bool visible) = 0;
    virtual void setCaption(std::string_view text) = 0; // the text of the message area
    // Lets the time pass with no click taken and no note moving, then runs `resume`, the rest
    // of the handler. The window keeps its thread running meanwhile (it repaints, and holds the
    // clicks made during the pause for after the resume), so `resume` runs from its event loop
    // when the time is up.
    virtual void pause(int milliseconds, std::function<void()> resume) = 0;
    virtual std::string localTimeText() = 0; // now, in the long time format
};

} // namespace kelvaror
