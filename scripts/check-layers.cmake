# Include check of the layers: fails when a file includes a header its folder's
# library may not use.
#
#   cmake -DSOURCE_DIR=<checkout> -P scripts/check-layers.cmake
#
# The rules, from game/Layers.cmake (the same table the libraries link by):
#   - every folder of game/ has an entry in the table;
#   - a header of game/<folder> includes game/ headers of its own folder and of
#     the folder's PUBLIC list only; a .cpp also those of its PRIVATE list;
#   - game/ includes nothing of app/, tests/ or bench/ (quoted includes are
#     engine/... or game/...);
#   - engine/ includes nothing but engine/.
cmake_minimum_required(VERSION 3.22)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "check-layers: pass -DSOURCE_DIR=<the source tree>")
endif()
if(NOT LAYERS_FILE)
  set(LAYERS_FILE "${SOURCE_DIR}/game/Layers.cmake")
endif()
include("${LAYERS_FILE}")

set(problems)
set(checked 0)

# The quoted includes of a file, as "line:path" entries.
function(quoted_includes file out)
  file(STRINGS "${file}" lines)
  set(found)
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\"")
      list(APPEND found "${number}:${CMAKE_MATCH_1}")
    endif()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# game/: every folder is in the table, and includes stay inside the layers.
file(GLOB folders LIST_DIRECTORIES true RELATIVE "${SOURCE_DIR}/game" "${SOURCE_DIR}/game/*")
foreach(folder IN LISTS folders)
  if(NOT IS_DIRECTORY "${SOURCE_DIR}/game/${folder}")
    continue()
  endif()
  if(NOT folder IN_LIST GAME_LAYERS)
    list(APPEND problems "game/${folder}/ has no entry in game/Layers.cmake")
    continue()
  endif()
  set(public ${folder} ${GAME_LAYER_${folder}_PUBLIC})
  set(private ${public} ${GAME_LAYER_${folder}_PRIVATE})
  file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/game/${folder}/*.h"
       "${SOURCE_DIR}/game/${folder}/*.cpp")
  foreach(file IN LISTS files)
    math(EXPR checked "${checked} + 1")
    if(file MATCHES "\\.h$")
      set(allowed ${public})
      set(kind "a header of game_${folder}")
    else()
      set(allowed ${private})
      set(kind "game_${folder}")
    endif()
    quoted_includes("${SOURCE_DIR}/${file}" includes)
    foreach(entry IN LISTS includes)
      string(REGEX REPLACE "^([0-9]+):(.*)$" "\\1" line "${entry}")
      string(REGEX REPLACE "^([0-9]+):(.*)$" "\\2" header "${entry}")
      if(header MATCHES "^game/([^/]+)/")
        set(target "${CMAKE_MATCH_1}")
        if(NOT target IN_LIST allowed)
          list(APPEND problems "${file}:${line}: includes ${header}, but ${kind} may not use game_${target}")
        endif()
      elseif(NOT header MATCHES "^engine/")
        list(APPEND problems "${file}:${line}: includes \"${header}\", but game/ includes only engine/ and game/ headers")
      endif()
    endforeach()
  endforeach()
endforeach()

# engine/: nothing of the game or the executables.
file(GLOB_RECURSE engine_files RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/engine/*.h" "${SOURCE_DIR}/engine/*.cpp")
foreach(file IN LISTS engine_files)
  math(EXPR checked "${checked} + 1")
  quoted_includes("${SOURCE_DIR}/${file}" includes)
  foreach(entry IN LISTS includes)
    string(REGEX REPLACE "^([0-9]+):(.*)$" "\\1" line "${entry}")
    string(REGEX REPLACE "^([0-9]+):(.*)$" "\\2" header "${entry}")
    if(NOT header MATCHES "^engine/")
      list(APPEND problems "${file}:${line}: includes \"${header}\", but engine/ includes only engine/ headers")
    endif()
  endforeach()
endforeach()

if(problems)
  list(LENGTH problems count)
  foreach(problem IN LISTS problems)
    message("${problem}")
  endforeach()
  message(FATAL_ERROR "check-layers: ${count} include(s) outside the layers (see game/Layers.cmake)")
endif()
message(STATUS "check-layers: ${checked} files, every include inside its layer")
