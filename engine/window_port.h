// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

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
    virtual void pause(int milliseconds) = 0;           // blocks the calling thread
    virtual std::string localTimeText() = 0;            // now, in the long time format
};

} // namespace kelvaror
