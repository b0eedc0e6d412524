// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "plot_chart.h"

namespace kelvaror::backtest {

// Built without Qt: --plot says so.
PlotWriter chartWriter() {
    return {};
}

} // namespace kelvaror::backtest
