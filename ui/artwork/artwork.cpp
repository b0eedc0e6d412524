// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

// CMake wants a source of its own for the kelvaror_artwork library; the pictures themselves
// come in as the resource object files qt_add_resources attaches to it, which a static
// library passes on to the programs that link it.
