// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game_in_tab.h"
#include "page_fit.h"
#include "page_motion.h"
#include "page_takeover.h"
#include "startup.h"
#include "web_page.h"

#include <QWidget>

int main(int argc, char** argv) {
    // Has to precede runKelvaror, which creates the application that reads the scale.
    startInPageScale();
    return runKelvaror(argc, argv, [](QWidget& window) {
        followPageFit(window);
        // Restores a stored game first, so mirrorMessages below reads the message as the restore
        // left it.
        keepGameInTab(window);
        followMotionPreference(window);
        mirrorMessages(window);
        announceFirstFrame(window);
    });
}
