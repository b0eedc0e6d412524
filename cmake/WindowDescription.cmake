# SPDX-FileCopyrightText: 2026 The kelvaror developers
# SPDX-License-Identifier: GPL-3.0-or-later

# What the build takes from the window description (ui/kelvaror.ui). Besides uic, only
# kelvaror_control_map (ui/artwork/control_map.cpp) reads the description: it writes the
# window's facts into the build tree's ui/artwork/controls/, as
#   controls.txt        where each control lies, for the scripts that click them;
#   window_facts.h      the facts and the rectangles as constants (target kelvaror_window_facts);
#   window_facts.json   the facts for CMake, here, and for the benchmark scripts.
# A native build runs its own generator when it builds (ui/artwork/CMakeLists.txt). A cross
# build cannot run what it builds: it runs the build machine's (kelvaror_host::control_map)
# when it is configured, and editing the description configures it again.
# Then, and only then, the facts are known to CMake:
#
#   kelvaror_window_description(<fact> <variable> [<fact> <variable> ...])
#
# sets each <variable> in the caller's scope to the <fact>:
#   FRAME_X, FRAME_Y      the window frame's outer top-left corner on the screen
#   WIDTH, HEIGHT         the window's client area
#   CONTROL_COUNT         the controls directly in the window
#   NOTE_FRAMES           the frames in a note's strip (every note agrees)
#   NOTE_PERIOD_MS        a note's animation period (every note agrees)
#   MESSAGE_FACE          the face the message area asks for
#   MESSAGE_PIXEL_SIZE    its size in pixels
#   MESSAGE_BOLD          ON or OFF
# A native build's own sources take the facts from window_facts.h instead.
include_guard(GLOBAL)

set(_kelvaror_facts_dir ${CMAKE_BINARY_DIR}/ui/artwork/controls)
set(_kelvaror_facts_files
    ${_kelvaror_facts_dir}/controls.txt
    ${_kelvaror_facts_dir}/window_facts.h
    ${_kelvaror_facts_dir}/window_facts.json)
set_property(GLOBAL PROPERTY KELVAROR_WINDOW_FACTS_DIR ${_kelvaror_facts_dir})
set_property(GLOBAL PROPERTY KELVAROR_WINDOW_FACTS_FILES ${_kelvaror_facts_files})
set_property(GLOBAL PROPERTY KELVAROR_UI_FILE ${CMAKE_CURRENT_LIST_DIR}/../ui/kelvaror.ui)

if(CMAKE_CROSSCOMPILING)
    get_property(_kelvaror_ui_file GLOBAL PROPERTY KELVAROR_UI_FILE)
    get_target_property(_kelvaror_control_map kelvaror_host::control_map LOCATION)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
        ${_kelvaror_ui_file} ${_kelvaror_control_map})
    # Written aside and copied only where they changed, so that configuring again rebuilds
    # nothing that includes them.
    set(_kelvaror_scratch ${CMAKE_BINARY_DIR}/CMakeFiles/window_facts)
    set(_kelvaror_scratch_files ${_kelvaror_facts_files})
    list(TRANSFORM _kelvaror_scratch_files REPLACE "^.*/" "${_kelvaror_scratch}/")
    file(MAKE_DIRECTORY ${_kelvaror_scratch} ${_kelvaror_facts_dir})
    execute_process(
        COMMAND ${_kelvaror_control_map} ${_kelvaror_ui_file} ${_kelvaror_scratch_files}
        RESULT_VARIABLE _result
        ERROR_VARIABLE _error)
    if(NOT _result EQUAL 0)
        message(FATAL_ERROR "${_kelvaror_control_map} (${_result}): ${_error}"
                            "Build the build machine's tools first (scripts/lib/host_tools.sh).")
    endif()
    foreach(_scratch _file IN ZIP_LISTS _kelvaror_scratch_files _kelvaror_facts_files)
        file(COPY_FILE ${_scratch} ${_file} ONLY_IF_DIFFERENT)
    endforeach()

    file(READ ${_kelvaror_facts_dir}/window_facts.json _kelvaror_facts)
    foreach(_fact
            FRAME_X:frame:x FRAME_Y:frame:y WIDTH:client:width HEIGHT:client:height
            CONTROL_COUNT:controlCount NOTE_FRAMES:notes:frames NOTE_PERIOD_MS:notes:periodMs
            MESSAGE_FACE:message:face MESSAGE_PIXEL_SIZE:message:pixelSize
            MESSAGE_BOLD:message:bold)
        string(REPLACE ":" ";" _path ${_fact})
        list(POP_FRONT _path _name)
        string(JSON _value GET "${_kelvaror_facts}" ${_path})
        set_property(GLOBAL PROPERTY KELVAROR_WINDOW_${_name} "${_value}")
    endforeach()
    unset(_kelvaror_facts)
endif()

function(kelvaror_window_description)
    math(EXPR odd "${ARGC} % 2")
    if(ARGC EQUAL 0 OR odd)
        message(FATAL_ERROR "kelvaror_window_description: give pairs of <fact> <variable>")
    endif()
    if(NOT CMAKE_CROSSCOMPILING)
        message(FATAL_ERROR "kelvaror_window_description: a native build knows the window's "
                            "facts only once built: include window_facts.h instead")
    endif()
    set(args ${ARGN})
    while(args)
        list(POP_FRONT args fact variable)
        get_property(known GLOBAL PROPERTY KELVAROR_WINDOW_${fact} SET)
        if(NOT known)
            message(FATAL_ERROR "kelvaror_window_description: no fact ${fact}")
        endif()
        get_property(value GLOBAL PROPERTY KELVAROR_WINDOW_${fact})
        set(${variable} ${value} PARENT_SCOPE)
    endwhile()
endfunction()
