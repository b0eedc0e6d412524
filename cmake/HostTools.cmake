# SPDX-FileCopyrightText: 2026 The kelvaror developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The tools a cross build runs on the build machine, since it cannot run what it builds: the
# artwork generator and packer, the control map (ui/artwork) and the web page's first-frame
# program (app/web). A native build exports them into its tree as kelvaror_host::<name>, the
# name without kelvaror_ (KelvarorHostToolsConfig.cmake); a cross build imports them from the
# tree that KelvarorHostTools_DIR names (the cross presets: build/release, which
# scripts/lib/host_tools.sh builds first).
include_guard(GLOBAL)

# kelvaror_export_host_tools(): in a native build, once the tools are defined, exports them and
# adds kelvaror_host_tools, which builds them all.
function(kelvaror_export_host_tools)
    set(tools kelvaror_artgen kelvaror_pixpack kelvaror_control_map kelvaror_first_frame)
    foreach(tool ${tools})
        string(REGEX REPLACE "^kelvaror_" "" name ${tool})
        set_target_properties(${tool} PROPERTIES EXPORT_NAME ${name})
    endforeach()
    export(TARGETS ${tools} NAMESPACE kelvaror_host::
           FILE ${PROJECT_BINARY_DIR}/KelvarorHostToolsConfig.cmake)
    add_custom_target(kelvaror_host_tools DEPENDS ${tools})
endfunction()

# kelvaror_import_host_tools(): in a cross build, imports them, and stops unless every one is
# built.
function(kelvaror_import_host_tools)
    find_package(KelvarorHostTools CONFIG)
    set(missing)
    if(NOT KelvarorHostTools_FOUND)
        set(missing KelvarorHostToolsConfig.cmake)
    endif()
    get_directory_property(imported IMPORTED_TARGETS)
    list(FILTER imported INCLUDE REGEX "^kelvaror_host::")
    foreach(tool ${imported})
        get_target_property(location ${tool} LOCATION)
        if(NOT EXISTS ${location})
            list(APPEND missing ${location})
        endif()
    endforeach()
    if(missing)
        message(FATAL_ERROR "not built: ${missing}. Build the build machine's tools first "
                            "(scripts/lib/host_tools.sh), or name the native tree that exports "
                            "them in KelvarorHostTools_DIR.")
    endif()
endfunction()
