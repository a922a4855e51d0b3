# The target corvane_code: every library and program of the configured modules, and nothing that
# only checks them (the test programs of corvane_add_tests and the public header checks, listed
# in the global property CORVANE_CHECK_TARGETS). The fuzz tree builds it so that clang compiles
# every source of the system, each on its own (tools/run-fuzz with COMPILE_ALL=1, as CI runs it).

# corvane_add_code_target(): call once, after every target is declared.
function(corvane_add_code_target)
  corvane_collect_targets(${CMAKE_SOURCE_DIR} targets)
  get_property(checks GLOBAL PROPERTY CORVANE_CHECK_TARGETS)
  add_custom_target(corvane_code)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(EXECUTABLE|SHARED_LIBRARY|MODULE_LIBRARY|STATIC_LIBRARY|OBJECT_LIBRARY)$"
       AND NOT target IN_LIST checks)
      add_dependencies(corvane_code ${target})
    endif()
  endforeach()
endfunction()
