// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "startup.h"
#include "web_page.h"

int main(int argc, char** argv) {
    return runKelvaror(argc, argv, [](QWidget& window) {
        fitToPage(window);
        mirrorMessages(window);
    });
}
