// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "window_port.h"

#include <map>
#include <set>
#include <string>
#include <vector>

// Records every window operation in order, keeps what the screen would show, and makes the
// pause free so tests of the zero rule take no time.
class RecordingWindow : public kelvaror::WindowPort {
public:
    std::vector<std::string> ops;
    std::set<std::string> visible;
    std::string caption = "instructions";
    std::string clock = "21:05:07";

    void SetVisible(std::string_view control, bool show) override {
        ops.push_back(std::string(show ? "show " : "hide ") + std::string(control));
        if (show)
            visible.insert(std::string(control));
        else
            visible.erase(std::string(control));
    }
    void setCaption(std::string_view text) override {
        ops.push_back("text " + std::string(text));
        caption = text;
    }
    void pause(int ms, std::function<void()> resume) override {
        ops.push_back("pause " + std::to_string(ms));
        resume();
    }
    std::string localTimeText() override { return clock; }
};
