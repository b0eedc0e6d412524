# SPDX-FileCopyrightText: 2026 The kelvaror developers
# SPDX-License-Identifier: GPL-3.0-or-later

# web_link_options(program): links a web page's program, kelvaror's or the web floor's alike, for
# the smallest download that starts as fast. bench/web/run.sh weighs and times the result.
include_guard(GLOBAL)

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
                file(CONFIGURE OUTPUT ${stub}
                     CONTENT "// Written by cmake/web_link.cmake.\nint qInitResources_qstyle() { return 1; }\n")
                set_property(GLOBAL PROPERTY KELVAROR_WEB_STYLE_PICTURES_STUB ${stub})
            endif()
        endif()
    endforeach()
endforeach()

# Qt's platform target turns exception catching off for every program it links; kelvaror
# catches in one function (web_link_options below), which emscripten refuses beside that switch.
get_target_property(platform_options Qt6::Platform INTERFACE_LINK_OPTIONS)
list(REMOVE_ITEM platform_options "SHELL:-s DISABLE_EXCEPTION_CATCHING=1")
set_property(TARGET Qt6::Platform PROPERTY INTERFACE_LINK_OPTIONS "${platform_options}")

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
