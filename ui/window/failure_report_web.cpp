// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "failure_report.h"

#include <emscripten.h>

// A page cannot run a message box's own event loop (the program is not built to suspend), so
// the page shows the failure in a box of its own over the window, which a screen reader
// announces, and the program goes on at once, as it does on the desktop once the box is closed.

namespace {

// clang-format off
EM_JS(void, reportInPage, (const char* message), {
    const text = UTF8ToString(message);
    if (typeof kelvarorPage === 'object' && kelvarorPage.report)
        kelvarorPage.report(text);
    else
        console.error(text);
});
// clang-format on

} // namespace

void showFailure(QWidget*, const QString& message) {
    reportInPage(message.toUtf8().constData());
}
