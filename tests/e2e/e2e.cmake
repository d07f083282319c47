# suite_e2e_tests(name SOURCES ... LIBS lib... DEPENDS program...): a
# GoogleTest binary of end-to-end tests that run the built programs in a
# pseudo-terminal through the pty_harness library; CTest label "e2e". LIBS
# are what its sources use besides the harness (test helpers); the programs
# named in DEPENDS are built before the tests; each test also has a CTest time limit
# behind the harness's own bounds, so that nothing can hang a run.
function(suite_e2e_tests name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;DEPENDS" ${ARGN})
  if(NOT BUILD_TESTING)
    add_executable(${name} EXCLUDE_FROM_ALL ${T_SOURCES})  # see suite_tests
    return()
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} pty_harness GTest::gmock GTest::gtest_main)
  set_target_properties(${name} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests SUITE_TEST ON SUITE_E2E ON)
  if(T_DEPENDS)
    add_dependencies(${name} ${T_DEPENDS})
  endif()
  gtest_discover_tests(${name} NO_PRETTY_VALUES PROPERTIES LABELS e2e TIMEOUT 120 DISCOVERY_TIMEOUT 60)
endfunction()
