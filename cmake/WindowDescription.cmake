# SPDX-FileCopyrightText: 2026 The kelvaror developers
# SPDX-License-Identifier: GPL-3.0-or-later

# What the build takes from the window description (ui/kelvaror.ui), read once for every
# directory that includes this module:
#
#   kelvaror_window_description(<fact> <variable> [<fact> <variable> ...])
#
# sets each <variable> in the caller's scope to the <fact>:
#   FRAME_X, FRAME_Y   the window frame's outer top-left corner on the screen
#   WIDTH, HEIGHT      the window's client area
#   NOTE_FRAMES        the frames in a note's strip (spriteCount)
#   NOTE_PERIOD_MS     a note's animation period (animSpeed)
# The notes' facts are the first note's: the window checks at start that every note agrees.
# Editing the description configures the build again.
include_guard(GLOBAL)

set(_kelvaror_ui_file ${CMAKE_CURRENT_LIST_DIR}/../ui/kelvaror.ui)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_kelvaror_ui_file})
file(READ ${_kelvaror_ui_file} _kelvaror_ui)
set(_space "[ \t\r\n]*")
# The window is the description's first widget, and its geometry its first property.
if(NOT _kelvaror_ui MATCHES "<widget class=\"QWidget\" name=\"kelvaror\">${_space}<property name=\"geometry\">${_space}<rect>${_space}<x>(-?[0-9]+)</x>${_space}<y>(-?[0-9]+)</y>${_space}<width>([0-9]+)</width>${_space}<height>([0-9]+)</height>")
    message(FATAL_ERROR "ui/kelvaror.ui: the window kelvaror has no stored geometry")
endif()
set_property(GLOBAL PROPERTY KELVAROR_WINDOW_FRAME_X ${CMAKE_MATCH_1})
set_property(GLOBAL PROPERTY KELVAROR_WINDOW_FRAME_Y ${CMAKE_MATCH_2})
set_property(GLOBAL PROPERTY KELVAROR_WINDOW_WIDTH ${CMAKE_MATCH_3})
set_property(GLOBAL PROPERTY KELVAROR_WINDOW_HEIGHT ${CMAKE_MATCH_4})
foreach(_setting NOTE_FRAMES:spriteCount NOTE_PERIOD_MS:animSpeed)
    string(REPLACE ":" ";" _setting ${_setting})
    list(GET _setting 0 _fact)
    list(GET _setting 1 _property)
    if(NOT _kelvaror_ui MATCHES "<property name=\"${_property}\">${_space}<number>([0-9]+)</number>")
        message(FATAL_ERROR "ui/kelvaror.ui: no note stores its ${_property}")
    endif()
    set_property(GLOBAL PROPERTY KELVAROR_WINDOW_${_fact} ${CMAKE_MATCH_1})
endforeach()
unset(_kelvaror_ui)

function(kelvaror_window_description)
    math(EXPR odd "${ARGC} % 2")
    if(ARGC EQUAL 0 OR odd)
        message(FATAL_ERROR "kelvaror_window_description: give pairs of <fact> <variable>")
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
