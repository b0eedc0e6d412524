# SPDX-FileCopyrightText: 2026 The kelvaror developers
# SPDX-License-Identifier: GPL-3.0-or-later

# web_face(target): compiles the face the web page draws its messages with into target, as the
# resource :/fonts/<the face's file name>, which the target's property KELVAROR_WEB_FACE names. The page's program and the build machine's program
# that takes its first-frame picture both call it, so the picture shows the page's own glyphs.
#
# The page's texts are the program's English messages and a time of ASCII digits around one
# separator, and every byte of the face is paid for on a phone's first visit: the face is cut to
# printable ASCII, Latin-1 and the general punctuation, with its outlines, hinting, kerning and
# every layout feature, which draws those characters exactly as the whole face does. Old
# Standard declares no Reserved Font Name, so under the SIL Open Font License the cut copy keeps
# its name; its notice and licence ship beside it as beside the whole face.
include_guard(GLOBAL)

# Debian's Python, with fontTools (package fonttools) and PIL (python3-pil): found when a face or
# a picture is made, so configuring a tree asks for neither.
set(KELVAROR_PYTHON /usr/bin/python3 CACHE FILEPATH "Python 3 with fontTools and PIL")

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
