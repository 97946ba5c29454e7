# The layers of src/: one static library per folder, named dentaro_<folder>, that sees only the
# headers of its own folder and of the folders it links. tests/layers/check_layers.py holds the
# same ranks and reads the includes as a second guard (docs/architecture.md draws them).
#
# Each folder's headers are staged in <build>/layer_headers/<folder>/<folder>, a link to the
# folder itself, and that staging folder is the library's public include path. Include paths
# travel only along target_link_libraries, so `#include "view/scene.h"` from export/ finds no
# file unless export/ links dentaro_view: the build stops at the first forbidden include.

# Rank of each folder, lowest first. A folder may link only folders of a lower rank; folders of
# one rank are siblings and never link each other.
set(DENTARO_LAYER_RANKS
    base=0
    format=1 texts=1
    geometry=2
    hub=3
    design=4
    search=5 report=5 view=5 project=5 strength=5 export=5
    app=6
    cli=7 qt=7)

function(dentaro_layer_rank folder out)
  foreach(entry IN LISTS DENTARO_LAYER_RANKS)
    if(entry MATCHES "^${folder}=([0-9]+)$")
      set(${out} ${CMAKE_MATCH_1} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "src/${folder}/ belongs to no layer: give it a rank in cmake/Layers.cmake "
                      "and tests/layers/check_layers.py")
endfunction()

# dentaro_stage_headers(<folder> <target>): gives <target> the headers of src/<folder>/ as
# "<folder>/name.h" through the folder's staging path, PUBLIC for a library so that whoever
# links it sees them too.
function(dentaro_stage_headers folder target)
  set(stage ${CMAKE_BINARY_DIR}/layer_headers/${folder})
  file(MAKE_DIRECTORY ${stage})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${folder} ${stage}/${folder} SYMBOLIC)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE")
    target_include_directories(${target} PRIVATE ${stage})
  else()
    target_include_directories(${target} PUBLIC ${stage})
  endif()
endfunction()

# dentaro_link_layers(<folder> <target> <used folder>...): links <target> to the libraries of
# the folders it may use, and stops the configuration when one of them is not of a lower rank.
# A used folder that has no CMakeLists.txt yet (a layer still to come) is left out.
function(dentaro_link_layers folder target)
  dentaro_layer_rank(${folder} rank)
  get_target_property(type ${target} TYPE)
  set(scope PUBLIC)
  if(type STREQUAL "EXECUTABLE")
    set(scope PRIVATE)
  endif()
  foreach(used IN LISTS ARGN)
    dentaro_layer_rank(${used} usedRank)
    if(NOT usedRank LESS rank)
      message(FATAL_ERROR "src/${folder}/ may not use src/${used}/: rank ${rank} may use only "
                          "lower ranks, and ${used} has rank ${usedRank}")
    endif()
    if(EXISTS ${PROJECT_SOURCE_DIR}/src/${used}/CMakeLists.txt)
      target_link_libraries(${target} ${scope} dentaro_${used})
    endif()
  endforeach()
endfunction()

# dentaro_add_layer(<folder> [USES <folder>...] SOURCES <file>...): the library dentaro_<folder>
# of src/<folder>/, linked to the libraries of the folders it may use.
function(dentaro_add_layer folder)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "USES;SOURCES")
  add_library(dentaro_${folder} STATIC ${arg_SOURCES})
  dentaro_stage_headers(${folder} dentaro_${folder})
  dentaro_link_layers(${folder} dentaro_${folder} ${arg_USES})
endfunction()
