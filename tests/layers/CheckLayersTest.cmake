# The include check against small planted trees: a clean tree passes, and each
# kind of bad include fails with a line naming the file and the rule.
#
#   cmake -DSOURCE_DIR=<checkout> -DWORK_DIR=<scratch dir> -P CheckLayersTest.cmake
cmake_minimum_required(VERSION 3.22)

set(check "${SOURCE_DIR}/scripts/check-layers.cmake")
set(failures)

# A tree of four folders: equipment's headers use core, its .cpp files also
# audio; player uses core and equipment.
function(write_base dir)
  file(REMOVE_RECURSE "${dir}")
  file(WRITE "${dir}/game/Layers.cmake" [=[
set(GAME_LAYERS core audio equipment player)
set(GAME_LAYER_core_PUBLIC)
set(GAME_LAYER_core_PRIVATE)
set(GAME_LAYER_audio_PUBLIC)
set(GAME_LAYER_audio_PRIVATE)
set(GAME_LAYER_equipment_PUBLIC core)
set(GAME_LAYER_equipment_PRIVATE audio)
set(GAME_LAYER_player_PUBLIC core equipment)
set(GAME_LAYER_player_PRIVATE)
]=])
  file(WRITE "${dir}/engine/Object.h" "#pragma once\n#include <memory>\n")
  file(WRITE "${dir}/game/core/Item.h" "#pragma once\n#include \"engine/Object.h\"\n")
  file(WRITE "${dir}/game/audio/Sound.h" "#pragma once\n")
  file(WRITE "${dir}/game/equipment/Rack.h" "#pragma once\n#include \"game/core/Item.h\"\n")
  file(WRITE "${dir}/game/equipment/Rack.cpp" "#include \"game/equipment/Rack.h\"\n#include \"game/audio/Sound.h\"\n")
  file(WRITE "${dir}/game/player/Hand.cpp" "#include \"game/equipment/Rack.h\"\n  #  include \"game/core/Item.h\"\n")
endfunction()

# name | planted file | its text | expected output (regex); an empty file plants nothing.
set(cases
  "clean tree||| every include inside its layer"
  "core header reaching up|game/core/Item.h|#pragma once\\n#include \"game/player/Hand.h\"\\n|game/core/Item.h:2: includes game/player/Hand.h, but a header of game_core may not use game_player"
  "header using a private dependency|game/equipment/Rack.h|#pragma once\\n#include \"game/audio/Sound.h\"\\n|game/equipment/Rack.h:2: includes game/audio/Sound.h, but a header of game_equipment may not use game_audio"
  "source reaching up|game/equipment/Rack.cpp|#include \"game/core/Item.h\"\\n#include \"game/player/Hand.h\"\\n|game/equipment/Rack.cpp:2: includes game/player/Hand.h, but game_equipment may not use game_player"
  "engine including the game|engine/Object.h|#pragma once\\n#include \"game/core/Item.h\"\\n|engine/Object.h:2: includes \"game/core/Item.h\", but engine/ includes only engine/ headers"
  "game including the app|game/player/Hand.cpp|#include \"app/Runner.h\"\\n|game/player/Hand.cpp:1: includes \"app/Runner.h\", but game/ includes only engine/ and game/ headers"
  "folder missing from the table|game/extra/Thing.h|#pragma once\\n|game/extra/ has no entry in game/Layers.cmake"
)

set(index 0)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 name)
  list(GET fields 1 planted)
  list(GET fields 2 text)
  list(GET fields 3 expected)
  math(EXPR index "${index} + 1")
  set(dir "${WORK_DIR}/case${index}")
  write_base("${dir}")
  if(planted)
    string(REPLACE "\\n" "\n" text "${text}")
    file(WRITE "${dir}/${planted}" "${text}")
  endif()
  execute_process(COMMAND "${CMAKE_COMMAND}" -DSOURCE_DIR=${dir} -P "${check}"
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(output "${out}${err}")
  if(planted)
    set(should_pass FALSE)
  else()
    set(should_pass TRUE)
  endif()
  if(should_pass AND NOT result EQUAL 0)
    list(APPEND failures "${name}: the check failed on a clean tree:\n${output}")
  elseif(NOT should_pass AND result EQUAL 0)
    list(APPEND failures "${name}: the check passed a planted bad include:\n${output}")
  endif()
  string(FIND "${output}" "${expected}" at)
  if(at EQUAL -1)
    list(APPEND failures "${name}: expected '${expected}' in:\n${output}")
  endif()
endforeach()

file(REMOVE_RECURSE "${WORK_DIR}")
if(failures)
  foreach(failure IN LISTS failures)
    message("${failure}")
  endforeach()
  message(FATAL_ERROR "CheckLayersTest: failed")
endif()
message(STATUS "CheckLayersTest: ${index} cases")
