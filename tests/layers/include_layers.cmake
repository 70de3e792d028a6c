# SPDX-License-Identifier: GPL-3.0-or-later
# The layers of src/ as the README states them, checked on the include
# graph: a file of a folder on the left may not include a header from a
# folder on the right. Fails naming every such include.
#
#   cmake -DSOURCE_ROOT=<folder holding src/> -P include_layers.cmake
if(NOT SOURCE_ROOT)
  message(FATAL_ERROR "SOURCE_ROOT not given")
endif()

# Folder below src/ | what its files never include (folders below src/).
set(layer_rules
  "platform|app,lesson,flows,screens,readaloud,strokes,assets,characterdata,tools"
  "readaloud|app,lesson,flows,screens,platform/toolkit"
  "lesson|app,screens,platform/toolkit"
  "flows|app,screens,platform/toolkit"
  "strokes|app,lesson,flows,screens,platform/toolkit"
  "characterdata|app,lesson,flows,screens,platform/toolkit"
  "tools|app,lesson,flows,screens")

file(GLOB_RECURSE sources RELATIVE ${SOURCE_ROOT}/src
     ${SOURCE_ROOT}/src/*.h ${SOURCE_ROOT}/src/*.cpp ${SOURCE_ROOT}/src/*.h.in)
set(broken "")
foreach(source IN LISTS sources)
  set(forbidden "")
  foreach(rule IN LISTS layer_rules)
    string(REPLACE "|" ";" parts "${rule}")
    list(GET parts 0 folder)
    if(source MATCHES "^${folder}/")
      list(SUBLIST parts 1 -1 forbidden)
      string(REPLACE "," ";" forbidden "${forbidden}")
    endif()
  endforeach()
  if(NOT forbidden)
    continue()
  endif()
  file(STRINGS ${SOURCE_ROOT}/src/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" header "${line}")
    foreach(above IN LISTS forbidden)
      if(header MATCHES "^${above}/")
        list(APPEND broken "src/${source} includes ${header}")
      endif()
    endforeach()
  endforeach()
endforeach()

if(broken)
  list(JOIN broken "\n  " lines)
  message(FATAL_ERROR "includes that cross the layers:\n  ${lines}")
endif()
message(STATUS "${SOURCE_ROOT}/src: every include keeps to its layer")
