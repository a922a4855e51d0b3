# `cmake --install`: the programs the README runs in <prefix>/bin, beside every shared library and
# server of the project in <prefix>/lib, as in the build tree (bin/ and lib/), so that the run
# path relative to each file ($ORIGIN/../lib) and the display's library found from the program's
# own place hold in both.

# corvane_install_programs(<programs...>): call once, after every module is declared. Test-only
# libraries and servers (named *test*) stay out. Sets CORVANE_INSTALLED_TARGETS to what it
# installs.
function(corvane_install_programs)
  corvane_collect_targets(${CMAKE_SOURCE_DIR} targets)
  set(installed "")
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(SHARED_LIBRARY|MODULE_LIBRARY)$" AND NOT target MATCHES "test")
      list(APPEND installed ${target})
    endif()
  endforeach()
  foreach(program ${ARGN})
    if(TARGET ${program})
      list(APPEND installed ${program})
    endif()
  endforeach()
  install(TARGETS ${installed} RUNTIME DESTINATION bin LIBRARY DESTINATION lib)
  set(CORVANE_INSTALLED_TARGETS ${installed} PARENT_SCOPE)
endfunction()
