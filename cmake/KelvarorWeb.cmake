# SPDX-FileCopyrightText: 2026 The kelvaror developers
# SPDX-License-Identifier: GPL-3.0-or-later

# What the build knows of the web page, included once by the top-level CMakeLists.txt:
#
#   web_face(target)                 compiles the page's face into target (the page's program,
#                                    and on the build machine its first-frame program and tests)
#   web_page(program page)           writes program's page beside its .js and .wasm
#   web_link_options(program)        links a page's program for the smallest download
#
# and, in a web build, Qt's imported targets trimmed of what no page's program needs. What runs
# at build or install time stays a script of its own: dist/web/page.cmake writes the page,
# dist/web/site.cmake stamps the put-together site.
include_guard(GLOBAL)
# The page shows exactly the window's client area, whose size the window description holds.
include(${CMAKE_CURRENT_LIST_DIR}/WindowDescription.cmake)

# Debian's Python, with fontTools (package fonttools) and PIL (python3-pil), which cuts the face,
# writes the page's content policy and the first frame's WebP pictures: found when one of those
# is made, so configuring a tree asks for neither.
set(KELVAROR_PYTHON /usr/bin/python3 CACHE FILEPATH "Python 3 with fontTools and PIL")

# web_face(target): compiles the face the web page draws its messages with into target, as the
# resource :/fonts/<the face's file name>, which the target's property KELVAROR_WEB_FACE names.
# The page's program and the build machine's program that takes its first-frame picture both
# call it, so the picture shows the page's own glyphs.
#
# The page's texts are the program's English messages and a time of ASCII digits around one
# separator, and every byte of the face is paid for on a phone's first visit: the face is cut to
# printable ASCII, Latin-1 and the general punctuation, with its outlines, hinting, kerning and
# every layout feature, which draws those characters exactly as the whole face does. Old
# Standard declares no Reserved Font Name, so under the SIL Open Font License the cut copy keeps
# its name; its notice and licence ship beside it as beside the whole face.
function(web_face target)
    get_filename_component(name ${KELVAROR_FONT_FILE} NAME)
    set(dir ${CMAKE_CURRENT_BINARY_DIR}/web_face)
    set(face ${dir}/${name})
    add_custom_command(OUTPUT ${face}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
        COMMAND ${KELVAROR_PYTHON} -m fontTools.subset ${KELVAROR_FONT_FILE}
                --unicodes=U+0020-007E,U+00A0-00FF,U+2000-206F
                --layout-features=* --name-IDs=* --name-languages=* --notdef-outline
                --output-file=${face}
        DEPENDS ${KELVAROR_FONT_FILE}
        COMMENT "Cutting the page's face to its characters"
        VERBATIM)
    qt_add_resources(${target} "web_face" PREFIX "/fonts" BASE ${dir} FILES ${face})
    set_target_properties(${target} PROPERTIES KELVAROR_WEB_FACE ":/fonts/${name}")
endfunction()

# web_page(program page): writes page (index.html, say) beside program's .js and .wasm after
# each link: kelvaror's page (dist/web/index.html.in), loading that program. Call it where the
# program is made.
function(web_page program page)
    kelvaror_window_description(WIDTH width HEIGHT height)
    set(dir ${PROJECT_SOURCE_DIR}/dist/web)
    # The page is written only when the program is linked: an edited template or writer relinks
    # it, or the site would keep the old page.
    set_property(TARGET ${program} APPEND PROPERTY LINK_DEPENDS
        ${dir}/index.html.in ${dir}/page.cmake ${dir}/csp.py)
    add_custom_command(TARGET ${program} POST_BUILD
        COMMAND ${CMAKE_COMMAND} -DTEMPLATE=${dir}/index.html.in
                -DWASM=$<TARGET_FILE_DIR:${program}>/${program}.wasm
                -DOUTPUT=$<TARGET_FILE_DIR:${program}>/${page} -DAPPNAME=${program}
                -DWINDOW_WIDTH=${width} -DWINDOW_HEIGHT=${height}
                "-DPROJECT_DESCRIPTION=${PROJECT_DESCRIPTION}" -DPYTHON=${KELVAROR_PYTHON}
                -P ${dir}/page.cmake
        VERBATIM)
endfunction()

# web_link_options(program): links a web page's program, kelvaror's or the web floor's alike, for
# the smallest download that starts as fast. bench/web/run.sh weighs and times the result.
function(web_link_options program)
    get_property(stub GLOBAL PROPERTY KELVAROR_WEB_STYLE_PICTURES_STUB)
    if(stub)
        target_sources(${program} PRIVATE ${stub})
    endif()
    # A page's program runs in a browser's page only: no code for Node.js or workers.
    target_link_options(${program} PRIVATE -sENVIRONMENT=web)
    # Nor any JavaScript made from strings at run time (embind's otherwise): the page's content
    # policy allows only the site's own scripts, and no 'unsafe-eval'.
    target_link_options(${program} PRIVATE -sDYNAMIC_EXECUTION=0)
    # C++ exceptions are caught in one place, where the window calls its handlers
    # (Tkelvaror::guard, compiled for it in ui/): a failed handler is reported and the page
    # goes on. Everywhere else, as in Qt, nothing is caught and no code is spent on it.
    target_link_options(${program} PRIVATE
        "-sEXCEPTION_CATCHING_ALLOWED=[_ZN9Tkelvaror5guardERKNSt3__28functionIFvvEEE]")
    # Otherwise the link stays as Qt sets it, at the build's -Os with wasm-opt: -Oz gains too
    # little for twice the link time, and emscripten's file system stays, since Qt's event
    # dispatcher takes its socket callbacks, which need it.
endfunction()

# In a web build, the Qt targets a page's program links, trimmed of what none of them needs.
function(_kelvaror_web_trim_qt)
    # Qt's Widgets hand every program the common and Mac styles' file pictures (file dialogs,
    # toolbars, docks: PNGs, which no compression shrinks) as resource objects it links
    # whole. No window of the program asks its style for one; the message box draws its icons from
    # pictures in the code. The program links without those objects, and the start-up's call that
    # registers them finds a registration that holds nothing.
    foreach(index RANGE 1 9)
        set(resources Qt6::Widgets_resources_${index})
        if(NOT TARGET ${resources})
            continue()
        endif()
        get_target_property(configs ${resources} IMPORTED_CONFIGURATIONS)
        foreach(config ${configs})
            get_target_property(objects ${resources} IMPORTED_OBJECTS_${config})
            if(objects MATCHES "/qrc_qstyle1?\\.cpp\\.o$")
                set_property(TARGET ${resources} PROPERTY IMPORTED_OBJECTS_${config} "")
                if(objects MATCHES "/qrc_qstyle\\.cpp\\.o$")
                    set(stub ${CMAKE_BINARY_DIR}/web_no_style_pictures.cpp)
                    # Rewritten only when its content changes, so a new configure relinks nothing.
                    string(CONCAT content "// Written by cmake/KelvarorWeb.cmake.\n"
                                          "int qInitResources_qstyle() { return 1; }\n")
                    file(CONFIGURE OUTPUT ${stub} CONTENT "${content}")
                    set_property(GLOBAL PROPERTY KELVAROR_WEB_STYLE_PICTURES_STUB ${stub})
                endif()
            endif()
        endforeach()
    endforeach()

    # Qt's platform target turns exception catching off for every program it links; kelvaror
    # catches in one function (web_link_options above), which emscripten refuses beside that switch.
    get_target_property(platform_options Qt6::Platform INTERFACE_LINK_OPTIONS)
    list(REMOVE_ITEM platform_options "SHELL:-s DISABLE_EXCEPTION_CATCHING=1")
    set_property(TARGET Qt6::Platform PROPERTY INTERFACE_LINK_OPTIONS "${platform_options}")
endfunction()
if(EMSCRIPTEN)
    _kelvaror_web_trim_qt()
endif()
