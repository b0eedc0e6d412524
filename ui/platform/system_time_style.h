// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "time_text.h"

// The user's time style as this platform keeps it. Each platform has a source file of its own
// defining it; ui/CMakeLists.txt picks the one to build.
TimeStyle systemTimeStyle();
