# SPDX-FileCopyrightText: 2026 The kelvaror developers
# SPDX-License-Identifier: GPL-3.0-or-later

# web_page(program page): writes page (index.html, say) beside program's .js and .wasm after
# each link: kelvaror's page (index.html.in), loading that program. Call it
# where the program is made.

# KELVAROR_PYTHON writes the page's content policy.
include(${PROJECT_SOURCE_DIR}/cmake/web_face.cmake)
# The page shows exactly the window's client area, whose size the window description holds.
include(${PROJECT_SOURCE_DIR}/cmake/WindowDescription.cmake)
kelvaror_window_description(WIDTH KELVAROR_WINDOW_WIDTH HEIGHT KELVAROR_WINDOW_HEIGHT)

function(web_page program page)
    set(dir ${PROJECT_SOURCE_DIR}/dist/web)
    # The page is written only when the program is linked: an edited template or writer relinks
    # it, or the site would keep the old page.
    set_property(TARGET ${program} APPEND PROPERTY LINK_DEPENDS
        ${dir}/index.html.in ${dir}/page.cmake ${dir}/csp.py)
    add_custom_command(TARGET ${program} POST_BUILD
        COMMAND ${CMAKE_COMMAND} -DTEMPLATE=${dir}/index.html.in
                -DWASM=$<TARGET_FILE_DIR:${program}>/${program}.wasm
                -DOUTPUT=$<TARGET_FILE_DIR:${program}>/${page} -DAPPNAME=${program}
                -DWINDOW_WIDTH=${KELVAROR_WINDOW_WIDTH} -DWINDOW_HEIGHT=${KELVAROR_WINDOW_HEIGHT}
                "-DPROJECT_DESCRIPTION=${PROJECT_DESCRIPTION}" -DPYTHON=${KELVAROR_PYTHON}
                -P ${dir}/page.cmake
        VERBATIM)
endfunction()
