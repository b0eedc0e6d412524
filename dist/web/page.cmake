# SPDX-FileCopyrightText: 2026 The kelvaror developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Writes the page once the program is linked: its progress bar counts against the size of the
# .wasm. Run as cmake -DTEMPLATE=... -DWASM=... -DOUTPUT=... -DAPPNAME=... -DWINDOW_WIDTH=...
# -DWINDOW_HEIGHT=... -DPROJECT_DESCRIPTION=... -DPYTHON=... -P page.cmake
file(SIZE ${WASM} WASM_BYTES)
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
# The policy names the page's inline scripts by their hashes, so it is written last.
get_filename_component(here ${CMAKE_CURRENT_LIST_FILE} DIRECTORY)
execute_process(COMMAND ${PYTHON} ${here}/csp.py ${OUTPUT} COMMAND_ERROR_IS_FATAL ANY)
