// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "advice_state.h"

namespace kelvaror {

AdviceState adviceState;

} // namespace kelvaror
