// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game_in_tab.h"

#include "tkelvaror.h"
#include "window_state.h"

#include <QByteArray>

#include <emscripten.h>

namespace {

// Storage a browser refuses (a private window, a policy) keeps nothing: the game goes on,
// and a reload starts fresh.
// clang-format off
EM_JS(int, storedGameBytes, (), {
    try {
        const text = sessionStorage.getItem('kelvaror-game');
        return text === null ? -1 : lengthBytesUTF8(text);
    } catch (e) {
        return -1;
    }
});
EM_JS(void, copyStoredGame, (char* buffer, int size), {
    try {
        stringToUTF8(sessionStorage.getItem('kelvaror-game') || "", buffer, size);
    } catch (e) {
    }
});
EM_JS(void, storeGame, (const char* text), {
    try {
        sessionStorage.setItem('kelvaror-game', UTF8ToString(text));
    } catch (e) {
    }
});
EM_JS(void, forgetGame, (), {
    try {
        sessionStorage.removeItem('kelvaror-game');
    } catch (e) {
    }
});
// clang-format on

QByteArray storedGame() {
    const int bytes = storedGameBytes();
    if (bytes < 0)
        return {};
    QByteArray text(bytes + 1, '\0'); // with the terminating zero stringToUTF8 writes
    copyStoredGame(text.data(), int(text.size()));
    text.chop(1);
    return text;
}

} // namespace

void keepGameInTab(QWidget& window) {
    auto* kelvaror = qobject_cast<Tkelvaror*>(&window);
    if (!kelvaror)
        return;
    if (const QByteArray stored = storedGame(); !stored.isEmpty()) {
        if (const auto state = WindowState::fromJson(stored))
            state->giveTo(*kelvaror);
        else
            forgetGame();
    }
    QObject::connect(kelvaror, &Tkelvaror::handled, kelvaror,
                     [kelvaror] { storeGame(WindowState::of(*kelvaror).toJson().constData()); });
}
