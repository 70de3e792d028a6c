# SPDX-License-Identifier: GPL-3.0-or-later
# Which headers a library shows its neighbours.
#
#   shizi_contract(<target> [HEADERS h...] [INTERNALS_OF <library>...])
#
# A library's contract headers (HEADERS, in the current folder) are linked
# into a tree of their own under the build folder, at their path below src/,
# and only that tree is exported: a target that links the library can include
# its contract and nothing else of it. The library's own sources see every
# header of their folder through a second, private tree, so both are
# included by the same path ("platform/store/store_file.h"). INTERNALS_OF
# lets a test or benchmark of a library's internals see them as well.
function(shizi_contract target)
  cmake_parse_arguments(ARG "" "" "HEADERS;INTERNALS_OF" ${ARGN})
  get_target_property(type ${target} TYPE)
  if(ARG_HEADERS)
    file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
    set(contract_root ${CMAKE_BINARY_DIR}/contracts/${target})
    set(internal_root ${CMAKE_BINARY_DIR}/internals/${target})
    # Made afresh at each configure, so a header taken off the list is gone.
    file(REMOVE_RECURSE ${contract_root} ${internal_root})
    file(GLOB own_headers RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} CONFIGURE_DEPENDS
         ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    foreach(header IN LISTS ARG_HEADERS)
      if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${header})
        message(FATAL_ERROR "${target}: no contract header ${header}")
      endif()
      _shizi_link_header(${CMAKE_CURRENT_SOURCE_DIR}/${header} ${contract_root}/${folder}/${header})
    endforeach()
    if(type STREQUAL "INTERFACE_LIBRARY")
      target_include_directories(${target} INTERFACE ${contract_root})
    else()
      foreach(header IN LISTS own_headers)
        _shizi_link_header(${CMAKE_CURRENT_SOURCE_DIR}/${header} ${internal_root}/${folder}/${header})
      endforeach()
      target_include_directories(${target} PUBLIC ${contract_root} PRIVATE ${internal_root})
    endif()
  endif()
  foreach(library IN LISTS ARG_INTERNALS_OF)
    target_include_directories(${target} PRIVATE ${CMAKE_BINARY_DIR}/internals/${library})
  endforeach()
endfunction()

function(_shizi_link_header source link)
  get_filename_component(dir ${link} DIRECTORY)
  file(MAKE_DIRECTORY ${dir})
  file(CREATE_LINK ${source} ${link} SYMBOLIC)
endfunction()
