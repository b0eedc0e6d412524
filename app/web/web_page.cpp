// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "web_page.h"

#include "static_text.h"
#include "tkelvaror.h"

#include <emscripten.h>

namespace {

// clang-format off
EM_JS(void, showInStatusLine, (const char* text), {
    const line = document.getElementById('status');
    if (line)
        line.textContent = UTF8ToString(text);
});
// clang-format on

void mirror(const QString& text) {
    // The UTF-8 bytes are a temporary that lives until this statement ends; the script copies them
    // into its own string before it returns.
    showInStatusLine(text.toUtf8().constData());
}

} // namespace

void mirrorMessages(QWidget& window) {
    if (auto* kelvaror = qobject_cast<Tkelvaror*>(&window)) {
        StaticText* message = kelvaror->messaggi();
        // The signal tells only of later changes, so the message already showing is written here.
        mirror(message->text());
        // With the window as context, the connection ends when either it or the message is
        // destroyed.
        QObject::connect(message, &StaticText::textChanged, &window, &mirror);
    }
}
