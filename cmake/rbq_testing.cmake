# rbq_add_test(NAME SOURCES ... [LIBS ...] [ENV ...] [LOCK ...] [TIMEOUT s] [OWN_SESSION])
# One GoogleTest executable, run as one ctest test (one Wine process) under the build's Wine
# prefix and Xvfb display. LOCK names resources that tests must not share. OWN_SESSION runs it
# on a display and Wine prefix of its own instead (see rbq_own_session).

# rbq_own_session(VAR NAME): in VAR, the command that runs what follows it in a session of its
# own in build/sessions/NAME (tools/own-session.sh), for tests that send keys into the screen
# or read pictures off it; such tests need no lock.
function(rbq_own_session var name)
  set(${var} ${CMAKE_SOURCE_DIR}/tools/own-session.sh ${CMAKE_BINARY_DIR}/sessions/${name} PARENT_SCOPE)
endfunction()

function(rbq_add_test name)
  cmake_parse_arguments(T "OWN_SESSION" "TIMEOUT" "SOURCES;LIBS;ENV;LOCK" ${ARGN})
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
  if(T_LOCK)
    set_tests_properties(${name} PROPERTIES RESOURCE_LOCK "${T_LOCK}")
  endif()
endfunction()
