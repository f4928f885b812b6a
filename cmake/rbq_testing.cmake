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
