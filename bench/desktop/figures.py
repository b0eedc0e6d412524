# SPDX-FileCopyrightText: 2026 The kelvaror developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""How the desktop benchmark sums up rounds: the median and range of each figure."""

import math
import statistics


class Figure:
    """Median, min and max of one figure's rounds."""

    def __init__(self, values):
        values = sorted(v for v in values if not math.isnan(v))
        if values:
            self.median, self.low, self.high = statistics.median(values), values[0], values[-1]
        else:
            self.median = self.low = self.high = math.nan

    def text(self, decimals):
        return f"{self.median:.{decimals}f} ({self.low:.{decimals}f}–{self.high:.{decimals}f})"


def ratio(a, b):
    return a / b if b > 0 else math.nan
