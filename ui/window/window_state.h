// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "advice_state.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <optional>

class Tkelvaror;

// Everything a game leaves in the window: the engine's state, the message with the time it was
// given, and which pointers and notes show. A page reloaded in the browser hands it back to a
// new window, which then shows what the old one showed, the notes animating again.
struct WindowState {
    // The form of the text below; a text of another form is refused, so that a page of a newer
    // or older build starts fresh rather than misread it.
    static constexpr int kVersion = 1;

    kelvaror::AdviceState advice;
    QString message;
    QStringList shown; // the pointers and notes showing, by control name
    // Taken during the zero pause: what follows it is the reset, so that is what comes back.
    bool resetPending = false;

    // What `window` holds now.
    static WindowState of(const Tkelvaror& window);
    // Makes `window`, freshly built, show and hold this state.
    void giveTo(Tkelvaror& window) const;

    QByteArray toJson() const;
    // Nothing for a text that does not parse, has another version, or holds anything the
    // window could not show (a name it lacks, a number off the table).
    static std::optional<WindowState> fromJson(QByteArrayView text);

    friend bool operator==(const WindowState&, const WindowState&) = default;
};
