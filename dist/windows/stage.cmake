# SPDX-FileCopyrightText: 2026 The kelvaror developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Stages what the Windows packages ship, from the build's own install rules, and lists it for
# the installer and the Wine test, so the files are named in one place: the install rules.
#   cmake -DBUILD=<build> -DSTAGE=<prefix> -DFOLDER=<shipped folder, under the prefix>
#         -DLIST=<list file> -DNSH=<NSIS include> -P stage.cmake
# The shipped folder is the install folder's picture: files only, no subfolders (the
# uninstaller deletes them by name). LIST names them, one a line; NSH defines the installer's
# macros SHIPPED_FILES (File lines, from the NSIS define STAGE, so that another stage can be
# packed), SHIPPED_DELETES (Delete lines) and SHIPPED_PROGRAMS_IN_USE (SHIPPED_PROGRAM_IN_USE
# of every program, which the script defines).
foreach(variable BUILD STAGE FOLDER LIST NSH)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "stage.cmake: ${variable} is not set")
    endif()
endforeach()

file(REMOVE_RECURSE ${STAGE})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${STAGE}
                OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)

file(GLOB_RECURSE everything LIST_DIRECTORIES true RELATIVE ${STAGE} ${STAGE}/*)
list(SORT everything)
set(names)
foreach(path IN LISTS everything)
    if(path STREQUAL FOLDER)
        continue()
    endif()
    get_filename_component(parent ${path} DIRECTORY)
    get_filename_component(name ${path} NAME)
    if(IS_DIRECTORY ${STAGE}/${path} AND FOLDER MATCHES "^${path}/")
        continue() # a folder above the shipped one
    endif()
    if(NOT parent STREQUAL FOLDER OR IS_DIRECTORY ${STAGE}/${path})
        message(FATAL_ERROR "installed outside the shipped folder ${FOLDER}/ or in a folder of "
                            "its own, which the packages would not ship: ${path}")
    endif()
    # Names go into NSIS strings and Windows paths as they are.
    if(NOT name MATCHES "^[A-Za-z0-9][A-Za-z0-9._-]*$")
        message(FATAL_ERROR "a shipped file's name the installer cannot spell: ${name}")
    endif()
    list(APPEND names ${name})
endforeach()
if(NOT names)
    message(FATAL_ERROR "nothing installed into ${STAGE}/${FOLDER}")
endif()

list(JOIN names "\n" list_text)
file(WRITE ${LIST} "${list_text}\n")

set(files "!macro SHIPPED_FILES\n")
set(deletes "!macro SHIPPED_DELETES\n")
set(programs "!macro SHIPPED_PROGRAMS_IN_USE\n")
foreach(name IN LISTS names)
    string(APPEND files "    File \"\${STAGE}/${name}\"\n")
    string(APPEND deletes "    Delete \"$INSTDIR\\${name}\"\n")
    if(name MATCHES "\\.exe$")
        string(APPEND programs "    !insertmacro SHIPPED_PROGRAM_IN_USE \"${name}\"\n")
    endif()
endforeach()
file(WRITE ${NSH} "; Written by stage.cmake from the staged files: edit the install rules.\n"
                  "${files}!macroend\n${deletes}!macroend\n${programs}!macroend\n")
