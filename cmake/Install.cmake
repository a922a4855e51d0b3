# `cmake --install`: the programs the README runs in <prefix>/bin, beside the servers it
# registers and the shared libraries both need in <prefix>/lib, as in the build tree (bin/ and
# lib/), so that the run path relative to each file ($ORIGIN/../lib) and the display's library
# found from the program's own place hold in both.

# corvane_install_programs(PROGRAMS <programs...> SERVERS <servers...>): call once, after every
# module is declared. Installs the programs and servers named and every shared library they link
# or are built after (the display loaded at run time), and nothing else: what `tools/run` builds
# is all an installation needs, and test-only libraries stay out. Sets CORVANE_INSTALLED_TARGETS
# to what it installs.
function(corvane_install_programs)
  cmake_parse_arguments(PARSE_ARGV 0 ARG "" "" "PROGRAMS;SERVERS")
  corvane_check_arguments(corvane_install_programs PROGRAMS)
  set(pending ${ARG_PROGRAMS} ${ARG_SERVERS})
  set(seen "")
  set(installed "")
  while(pending)
    list(POP_FRONT pending target)
    # A link item of another folder's target_link_libraries call comes between "::@" markers;
    # what a generator expression names only at link time is taken as linked.
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" target "${target}")
    if(target MATCHES "^::@" OR NOT TARGET ${target} OR target IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${target})
    get_target_property(imported ${target} IMPORTED)
    if(imported)
      continue()
    endif()
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(EXECUTABLE|SHARED_LIBRARY|MODULE_LIBRARY)$")
      list(APPEND installed ${target})
    endif()
    foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES MANUALLY_ADDED_DEPENDENCIES)
      get_target_property(more ${target} ${property})
      if(more)
        list(APPEND pending ${more})
      endif()
    endforeach()
  endwhile()
  install(TARGETS ${installed} RUNTIME DESTINATION bin LIBRARY DESTINATION lib)
  set(CORVANE_INSTALLED_TARGETS ${installed} PARENT_SCOPE)
endfunction()
