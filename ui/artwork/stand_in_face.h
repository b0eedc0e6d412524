// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace kelvaror {

// The Didone face Debian packages (fonts-oldstandard), which the Windows and web builds carry:
// the table's numbers are printed in it, and the message area takes it where the face the
// window description asks for is not installed.
inline constexpr char kStandInFace[] = "Old Standard TT";

} // namespace kelvaror
