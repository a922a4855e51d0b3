# Helpers every module uses, so that targets are declared one way.

# corvane_add_tests(<name> SOURCES <files...> LIBS <libs...>)
# One GoogleTest executable per module, registered with CTest. Each test
# runs with its own registry root so that no test touches the user's files.
function(corvane_add_tests name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "CORVANE_TEST_BINARY_DIR=${CMAKE_BINARY_DIR}")
endfunction()

include(GoogleTest)
