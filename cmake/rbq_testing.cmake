# rbq_add_test(NAME SOURCES ... [LIBS ...] [ENV ...] [TIMEOUT s] [OWN_SESSION])
# One GoogleTest executable, run as one ctest test (one Wine process) under the build's Wine
# prefix and Xvfb display; OWN_SESSION runs it on a display and Wine prefix of its own instead.

# Sessions of their own (tools/own-session.sh, in build/sessions/NAME) are for tests that send
# keys into the screen or read pictures off it.
function(rbq_own_session var name)
  set(${var} ${CMAKE_SOURCE_DIR}/tools/own-session.sh ${CMAKE_BINARY_DIR}/sessions/${name} PARENT_SCOPE)
endfunction()

# rbq_add_screen_script_test(NAME SCRIPT [ARGS...]): a bash script test driven from Linux, in a
# session of its own, with the build folder and then ARGS on its command line.
function(rbq_add_screen_script_test name script)
  rbq_own_session(session ${name})
  add_test(NAME ${name} COMMAND ${session} bash ${script} ${CMAKE_BINARY_DIR} ${ARGN})
  set_tests_properties(${name} PROPERTIES TIMEOUT 300)
endfunction()

function(rbq_add_test name)
  cmake_parse_arguments(T "OWN_SESSION" "TIMEOUT" "SOURCES;LIBS;ENV" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE gtest gtest_main ${T_LIBS})
  if(T_OWN_SESSION)
    rbq_own_session(session ${name})
    add_test(NAME ${name} COMMAND ${session} ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:${name}> --gtest_color=no)
  else()
    add_test(NAME ${name} COMMAND ${name} --gtest_color=no)
  endif()
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT ${T_TIMEOUT})
  if(T_ENV)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${T_ENV}")
  endif()
endfunction()

# rbq_add_game_replay_test(NAME SOURCES ...): a test executable over test games of both APIs
# whose captures it replays inside its own process through the player's replay classes
# (tests/replay8/replay_run.h, tests/replay9/replay9_run.h), with the picture games' headers
# and the benchmark-log reader (tests/player_shell/csv_rows.h). The process ends without the
# runtime's teardown of the devices that replays leave alive (see tests/replay8/test_main.cpp).
function(rbq_add_game_replay_test name)
  cmake_parse_arguments(T "" "" "SOURCES" ${ARGN})
  set(replay8 ${PROJECT_SOURCE_DIR}/player/d3d8)
  set(replay9 ${PROJECT_SOURCE_DIR}/player/d3d9)
  file(GLOB replay8_sources CONFIGURE_DEPENDS ${replay8}/*.cpp)
  file(GLOB replay9_sources CONFIGURE_DEPENDS ${replay9}/*.cpp)
  add_executable(${name} ${T_SOURCES}
    ${PROJECT_SOURCE_DIR}/tests/player_shell/csv_rows.cpp
    ${PROJECT_SOURCE_DIR}/tests/replay8/replay_run.cpp
    ${PROJECT_SOURCE_DIR}/tests/replay9/replay9_run.cpp
    ${PROJECT_SOURCE_DIR}/tests/replay8/test_main.cpp
    ${replay8_sources} ${replay9_sources})
  target_include_directories(${name} PRIVATE
    ${PROJECT_SOURCE_DIR}/player ${replay8} ${replay9}
    ${PROJECT_SOURCE_DIR}/tests/replay8 ${PROJECT_SOURCE_DIR}/tests/replay9 ${PROJECT_SOURCE_DIR}/tests/player_shell
    ${PROJECT_SOURCE_DIR}/tests/apps/replay8 ${PROJECT_SOURCE_DIR}/tests/apps/replay9
    ${PROJECT_SOURCE_DIR}/tests/apps/game_support)
  target_link_libraries(${name} PRIVATE gtest rbqtestsupport rbqstream d3d8 d3d9)
  # A replay that ends early leaves its device alive, as the player does, and under Wine with
  # llvmpipe each such device holds a large share of a 32-bit process's memory: a player that
  # ends the replays of a whole group early must fail them, not run out of room.
  target_link_options(${name} PRIVATE -Wl,--large-address-aware)
endfunction()
