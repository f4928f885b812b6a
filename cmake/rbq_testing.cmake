# rbq_add_test(NAME SOURCES ... [LIBS ...] [ENV ...] [LOCK ...] [TIMEOUT s] [OWN_SESSION])
# One GoogleTest executable, run as one ctest test (one Wine process) under the build's Wine
# prefix and Xvfb display. LOCK names resources (such as "screen") that tests must not share.
# OWN_SESSION runs it on a display and Wine prefix of its own instead (tools/wine-isolated.sh),
# for tests whose key presses other tests' windows would disturb.
function(rbq_add_test name)
  cmake_parse_arguments(T "OWN_SESSION" "TIMEOUT" "SOURCES;LIBS;ENV;LOCK" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE gtest gtest_main ${T_LIBS})
  if(T_OWN_SESSION)
    add_test(NAME ${name}
             COMMAND ${CMAKE_SOURCE_DIR}/tools/wine-isolated.sh ${CMAKE_BINARY_DIR}/sessions/${name}
                     $<TARGET_FILE:${name}> --gtest_color=no)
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
