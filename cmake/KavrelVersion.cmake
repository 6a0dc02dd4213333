# SPDX-License-Identifier: MIT
# The game's releases are written in one place, debian/changelog; the
# version of the CMake project, and with it of the man page, the metainfo,
# the Windows program and the packages, is read from there. Works in a
# project and in script mode (cmake -P), where the version check uses it.

# kavrel_read_changelog(FILE)
# Sets, in the caller's scope:
#   KAVREL_VERSION       the newest release's version ("1.0.1")
#   KAVREL_RELEASE_DATE  its date as YYYY-MM-DD
#   KAVREL_RELEASES      the number of releases, newest first; for each
#                        index I from 0: KAVREL_RELEASE_<I>_VERSION,
#                        KAVREL_RELEASE_<I>_DATE and KAVREL_RELEASE_<I>_TEXT
#                        (the entry's "*" items as XML paragraphs, each
#                        item's lines joined)
# An item ends: one more paragraph of the entry's text, escaped for XML.
macro(kavrel_append_item)
  if(NOT item STREQUAL "")
    string(REPLACE "&" "&amp;" item "${item}")
    string(REPLACE "<" "&lt;" item "${item}")
    string(REPLACE ">" "&gt;" item "${item}")
    string(APPEND items "        <p>${item}</p>\n")
  endif()
endmacro()

function(kavrel_read_changelog file)
  file(STRINGS ${file} lines)
  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  set(count 0)
  set(items "")
  set(item "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^kavrel \\(([^)]+)\\) ")
      set(version ${CMAKE_MATCH_1})
      if(NOT version MATCHES "^[0-9]+(\\.[0-9]+)?(\\.[0-9]+)?(\\.[0-9]+)?$")
        message(FATAL_ERROR "${file}: version '${version}' is not a native version of up to four numbers")
      endif()
      set(items "")
      set(item "")
    elseif(line MATCHES "^  \\* (.*)$")
      kavrel_append_item()
      set(item "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^    (.*)$" AND NOT item STREQUAL "")
      string(APPEND item " ${CMAKE_MATCH_1}")
    elseif(line MATCHES "^ -- .*  [A-Z][a-z][a-z], ([0-9]?[0-9]) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
      if(NOT DEFINED version)
        message(FATAL_ERROR "${file}: a trailer line before any entry")
      endif()
      list(FIND months ${CMAKE_MATCH_2} month)
      if(month LESS 0)
        message(FATAL_ERROR "${file}: no month '${CMAKE_MATCH_2}' in '${line}'")
      endif()
      math(EXPR month "${month} + 1")
      string(LENGTH "${CMAKE_MATCH_1}" day_digits)
      set(day ${CMAKE_MATCH_1})
      if(day_digits EQUAL 1)
        set(day 0${day})
      endif()
      if(month LESS 10)
        set(month 0${month})
      endif()
      kavrel_append_item()
      set(KAVREL_RELEASE_${count}_VERSION ${version} PARENT_SCOPE)
      set(KAVREL_RELEASE_${count}_DATE ${CMAKE_MATCH_3}-${month}-${day} PARENT_SCOPE)
      set(KAVREL_RELEASE_${count}_TEXT "${items}" PARENT_SCOPE)
      if(count EQUAL 0)
        set(KAVREL_VERSION ${version} PARENT_SCOPE)
        set(KAVREL_RELEASE_DATE ${CMAKE_MATCH_3}-${month}-${day} PARENT_SCOPE)
      endif()
      math(EXPR count "${count} + 1")
      unset(version)
      set(items "")
      set(item "")
    endif()
  endforeach()
  if(count EQUAL 0)
    message(FATAL_ERROR "${file}: no release found")
  endif()
  set(KAVREL_RELEASES ${count} PARENT_SCOPE)
endfunction()

# kavrel_metainfo_releases(OUT_VAR)
# The <release> elements of every release read by kavrel_read_changelog,
# newest first, each with its date and its text.
function(kavrel_metainfo_releases out_var)
  set(xml "")
  math(EXPR last "${KAVREL_RELEASES} - 1")
  foreach(index RANGE ${last})
    string(APPEND xml "    <release version=\"${KAVREL_RELEASE_${index}_VERSION}\""
                      " date=\"${KAVREL_RELEASE_${index}_DATE}\">\n"
                      "      <description>\n")
    string(APPEND xml "${KAVREL_RELEASE_${index}_TEXT}      </description>\n    </release>\n")
  endforeach()
  string(REGEX REPLACE "\n$" "" xml "${xml}")
  set(${out_var} "${xml}" PARENT_SCOPE)
endfunction()

# kavrel_version_files(SOURCE_DIR OUT_DIR DESKTOP_ID)
# Writes what names the version, from the templates of SOURCE_DIR, into
# OUT_DIR: the man page kavrel.6 and the metainfo DESKTOP_ID.metainfo.xml.
# Needs PROJECT_VERSION and the variables of kavrel_read_changelog.
function(kavrel_version_files source_dir out_dir desktop_id)
  set(KAVREL_DESKTOP_ID ${desktop_id})
  kavrel_metainfo_releases(KAVREL_METAINFO_RELEASES)
  configure_file(${source_dir}/platform/linux/packaging/kavrel.6.in ${out_dir}/kavrel.6 @ONLY)
  configure_file(${source_dir}/platform/linux/packaging/metainfo.xml.in
                 ${out_dir}/${desktop_id}.metainfo.xml @ONLY)
endfunction()
