# SPDX-FileCopyrightText: 2026 The kelvaror developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Stamps a put-together site with its build's content: the program's WebAssembly gets its build
# mark (build_mark.py), which with the SHA-256 of the program's script goes into the page
# (<meta name="kelvaror-program">, which the page checks them against); then a key made of every
# file's SHA-256, written into the page (<meta name="kelvaror-site">) and, with each file's
# SHA-256, into the service worker written from TEMPLATE (sw.js.in). Run as the last step of installing the site,
# and again on a site whose files changed:
#   cmake -DSITE=build/web -DTEMPLATE=dist/web/sw.js.in -P site.cmake
get_filename_component(SITE ${SITE} ABSOLUTE)
set(page ${SITE}/index.html)
set(key_pattern "<meta name=\"kelvaror-site\" content=\"[^\"]*\">")

file(GLOB_RECURSE site_files RELATIVE ${SITE} ${SITE}/*)
# Not the worker itself, nor the compressed copies a host may keep beside each file (the
# browser gets those in the files' stead).
list(REMOVE_ITEM site_files sw.js)
list(FILTER site_files EXCLUDE REGEX "\\.(br|gz)$")
list(SORT site_files)

# The key: every file but the service worker, the page without its key.
file(READ ${page} page_text)
if(NOT PYTHON)
    find_program(PYTHON python3 REQUIRED)
endif()
execute_process(COMMAND ${PYTHON} ${CMAKE_CURRENT_LIST_DIR}/build_mark.py ${SITE}/kelvaror.wasm
                OUTPUT_VARIABLE wasm_mark OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
file(SHA256 ${SITE}/kelvaror.js script_hash)
string(REGEX REPLACE "<meta name=\"kelvaror-program\" content=\"[^\"]*\">"
       "<meta name=\"kelvaror-program\" content=\"${wasm_mark} ${script_hash}\">" page_text
       "${page_text}")
string(REGEX REPLACE "${key_pattern}" "<meta name=\"kelvaror-site\" content=\"\">" page_text
       "${page_text}")
set(listing "")
foreach(path ${site_files})
    if(path STREQUAL "index.html")
        string(SHA256 hash "${page_text}")
    else()
        file(SHA256 ${SITE}/${path} hash)
    endif()
    string(APPEND listing "${hash} ${path}\n")
endforeach()
string(SHA256 key "${listing}")
string(SUBSTRING ${key} 0 16 SITE_KEY)

string(REGEX REPLACE "${key_pattern}" "<meta name=\"kelvaror-site\" content=\"${SITE_KEY}\">"
       page_text "${page_text}")
file(WRITE ${page} "${page_text}")

set(entries "")
foreach(path ${site_files})
    file(SHA256 ${SITE}/${path} hash)
    list(APPEND entries "  \"${path}\": \"${hash}\"")
endforeach()
string(JOIN ",\n" SITE_FILES ${entries})
set(SITE_FILES "{\n${SITE_FILES}\n}")
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
message(STATUS "site ${SITE_KEY}: ${SITE}")
