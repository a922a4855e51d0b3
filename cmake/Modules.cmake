# Helpers every module uses, so that targets are declared one way.

set(CORVANE_SOURCE_ROOT ${CMAKE_CURRENT_LIST_DIR}/..)

# corvane_check_arguments(<function> [<required keywords...>]): called by a helper right after
# cmake_parse_arguments(ARG ...); a word no keyword takes, a keyword given without values or a
# required keyword left out stops the configuration with the helper's name.
macro(corvane_check_arguments function)
  if(ARG_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "${function}: unknown arguments: ${ARG_UNPARSED_ARGUMENTS}")
  endif()
  if(ARG_KEYWORDS_MISSING_VALUES)
    message(FATAL_ERROR "${function}: no values after ${ARG_KEYWORDS_MISSING_VALUES}")
  endif()
  foreach(keyword ${ARGN})
    if(NOT DEFINED ARG_${keyword})
      message(FATAL_ERROR "${function}: ${keyword} is required")
    endif()
  endforeach()
endmacro()

# A test program's seconds under the sanitizers (-O1), measured with two entries at once on a
# busy machine. A program that takes longer than CORVANE_TEST_SHARD_SECONDS is split into shards,
# each a CTest entry of its own that runs every n-th of its tests (GoogleTest's
# GTEST_TOTAL_SHARDS and GTEST_SHARD_INDEX), so that the entries run side by side and none holds
# a core for minutes; a test added to a program lands in one of its shards by itself. The
# seconds also give the entries their start: CTest starts the costliest first only with timings
# from an earlier run, which a clean clone lacks, and the longest would start last.
set(CORVANE_TEST_SHARD_SECONDS 30)
set(CORVANE_TEST_SECONDS survey_converters_common_tests=240 platform_gdb_tests=150
  platform_surveycore_tests=121 survey_exchange_tests=78 pagehost_tests=60
  designer_mainwin_tests=47 survey_tds_tests=44 platform_schematic_tests=21
  platform_display_tests=17 designer_tree_tests=16 symbology_framework_tests=13)

# corvane_add_tests(<name> [UNITY] [OFFSCREEN] SOURCES <files...> LIBS <libs...>
#                   [SERVERS <servers...>] [ENVIRONMENT <NAME=value...>])
# One GoogleTest executable per module, registered with CTest as one test, or as its shards
# (CORVANE_TEST_SECONDS): a process per executable rather than per case keeps the suite fast
# under the sanitizers. The test registry guard of platform_win_testing gives the
# process its own registry root, so no test touches the user's files.
# UNITY: the program compiles in unity batches, as the libraries do, which its test files allow
# by naming their fixtures and helpers apart; without it each test file compiles alone.
# OFFSCREEN: the tests show windows on the Qt display, on Qt's offscreen platform as CI has no
# screen. Qt and fontconfig keep caches for the process's life, which LeakSanitizer reports: the
# suppressions name those libraries only.
# SERVERS: COM servers the tests register and load as a host does (corvane_target_paths).
# ENVIRONMENT: variables the tests run with.
function(corvane_add_tests name)
  cmake_parse_arguments(ARG "UNITY;OFFSCREEN" "" "SOURCES;LIBS;SERVERS;ENVIRONMENT" ${ARGN})
  corvane_check_arguments(corvane_add_tests SOURCES)
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  set(environment "CORVANE_TEST_BINARY_DIR=${CMAKE_BINARY_DIR}" ${ARG_ENVIRONMENT})
  if(ARG_OFFSCREEN)
    target_link_libraries(${name} PRIVATE Qt6::Widgets Qt6::Test)
    # Qt's targets compile position-independent, unlike the shared precompiled test header.
    set_target_properties(${name} PROPERTIES DISABLE_PRECOMPILE_HEADERS ON)
    # A screen of 1600 by 1000, larger than the headless 1024 by 768, as a person's may be.
    list(APPEND environment
      "QT_QPA_PLATFORM=offscreen:configfile=${CORVANE_SOURCE_ROOT}/cmake/offscreen-screen.json"
      "LSAN_OPTIONS=suppressions=${CORVANE_SOURCE_ROOT}/tools/lsan-qt.supp")
  else()
    # Parsing GoogleTest and GoogleMock is most of a test file's compile time; every test
    # program shares one precompiled header, made once.
    if(NOT TARGET corvane_test_pch)
      add_executable(corvane_test_pch ${CORVANE_SOURCE_ROOT}/cmake/TestPch.cpp)
      target_link_libraries(corvane_test_pch PRIVATE GTest::gtest GTest::gmock GTest::gtest_main)
      target_precompile_headers(corvane_test_pch PRIVATE <gtest/gtest.h> <gmock/gmock.h>)
      corvane_test_code_sanitizers(corvane_test_pch)
    endif()
    target_precompile_headers(${name} REUSE_FROM corvane_test_pch)
  endif()
  corvane_test_code_sanitizers(${name})
  set_property(GLOBAL APPEND PROPERTY CORVANE_CHECK_TARGETS ${name} corvane_test_pch)
  if(NOT ARG_UNITY)
    set_target_properties(${name} PROPERTIES UNITY_BUILD OFF)
  endif()
  if(ARG_SERVERS)
    corvane_target_paths(${name} ${ARG_SERVERS})
  endif()
  corvane_add_test_entries(${name} "${environment}")
endfunction()

# corvane_add_test_entries(<program> <environment>): the program's CTest entries, one or its
# shards (see CORVANE_TEST_SECONDS): <program>, or <program>_<k>of<n>.
function(corvane_add_test_entries name environment)
  set(seconds 0)
  foreach(measured ${CORVANE_TEST_SECONDS})
    if(measured MATCHES "^${name}=([0-9]+)$")
      set(seconds ${CMAKE_MATCH_1})
    endif()
  endforeach()
  math(EXPR shards "(${seconds} + ${CORVANE_TEST_SHARD_SECONDS} - 1) / ${CORVANE_TEST_SHARD_SECONDS}")
  if(shards LESS_EQUAL 1)
    add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${environment}" COST ${seconds})
    return()
  endif()
  math(EXPR last "${shards} - 1")
  math(EXPR cost "${seconds} / ${shards}")
  foreach(index RANGE ${last})
    math(EXPR number "${index} + 1")
    set(entry ${name}_${number}of${shards})
    add_test(NAME ${entry} COMMAND ${name} --gtest_brief=1)
    set_tests_properties(${entry} PROPERTIES COST ${cost} ENVIRONMENT
      "${environment};GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${index}")
  endforeach()
endfunction()

# corvane_target_paths(<target> <built targets...>): each named target (a server, a satellite, a
# program) is built before <target>, and its path is handed in as <NAME>_PATH (upper case, "-"
# as "_"), for code that registers, copies or starts it.
function(corvane_target_paths target)
  if(NOT ARGN)
    message(FATAL_ERROR "corvane_target_paths: no target named after ${target}")
  endif()
  add_dependencies(${target} ${ARGN})
  foreach(built ${ARGN})
    string(MAKE_C_IDENTIFIER ${built} upper)
    string(TOUPPER ${upper} upper)
    target_compile_definitions(${target} PRIVATE ${upper}_PATH="$<TARGET_FILE:${built}>")
  endforeach()
endfunction()

# corvane_keep_linked(<target> [INTERFACE]): links with --no-as-needed. The stand-ins a server
# or program reaches by class identifier only (survey core, geometry, geodatabase, display
# model) register their classes as they load, yet nothing names a symbol of theirs: without it
# the linker would drop them. INTERFACE: for what links <target> rather than <target> itself.
function(corvane_keep_linked target)
  cmake_parse_arguments(ARG "INTERFACE" "" "" ${ARGN})
  corvane_check_arguments(corvane_keep_linked)
  set(scope PRIVATE)
  if(ARG_INTERFACE)
    set(scope INTERFACE)
  endif()
  target_link_options(${target} ${scope} "LINKER:--no-as-needed")
endfunction()

# corvane_use_person_display(<program>): the program opens its windows on the Qt display where
# that was built and a person sees one, else runs headless; the choice is ui::PersonDisplay
# (ui/PersonDisplay.h), which the library linked here defines.
function(corvane_use_person_display program)
  if(TARGET platform_uiqt)
    target_link_libraries(${program} PRIVATE platform_uiqt_loaded)
    add_dependencies(${program} platform_uiqt)
  else()
    target_link_libraries(${program} PRIVATE platform_ui_headless)
  endif()
endfunction()

# UndefinedBehaviorSanitizer checks the code under test, which the libraries hold; in a test
# program's own code it doubled the compile time for little. AddressSanitizer checks both.
function(corvane_test_code_sanitizers target)
  if(CORVANE_SANITIZE)
    target_compile_options(${target} PRIVATE -fno-sanitize=undefined)
  endif()
endfunction()

# corvane_add_com_server(<name> [SHARED] SOURCES <files...> CLASSES <libraries...>
#                        [STRINGS <file>])
# A COM server: a loadable module named <name> (no "lib" prefix) over the static libraries of
# its classes. Only the four entry points are exported, so the classes' symbols are hidden like
# the server's own; it is kept linked to the stand-ins it reaches by class identifier
# (corvane_keep_linked). STRINGS: the server's numbered string table.
# SHARED: a shared library that hosts also link and use through its exported classes (Rendula);
# its classes are then part of its interface.
function(corvane_add_com_server name)
  cmake_parse_arguments(ARG "SHARED" "STRINGS" "SOURCES;CLASSES" ${ARGN})
  corvane_check_arguments(corvane_add_com_server SOURCES CLASSES)
  if(ARG_SHARED)
    add_library(${name} SHARED ${ARG_SOURCES})
    target_link_libraries(${name} PUBLIC ${ARG_CLASSES})
  else()
    add_library(${name} MODULE ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_CLASSES})
  endif()
  # The server's entry points are written beside its classes, whose src/ folder is private.
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/src)
    target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/src)
  endif()
  corvane_keep_linked(${name})
  set_target_properties(${name} PROPERTIES PREFIX "")
  corvane_hide_symbols(${name} ${ARG_CLASSES})
  if(ARG_STRINGS)
    corvane_add_string_table(${name} MODULE ${name} FILE ${ARG_STRINGS})
  endif()
endfunction()

# corvane_hide_symbols(<targets...>): compiled with hidden symbols, as a server's classes are.
function(corvane_hide_symbols)
  set_target_properties(${ARGN} PROPERTIES CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
endfunction()

# corvane_add_string_table(<target> MODULE <name> FILE <file> [LANGUAGE <language id>])
# Compiles a numbered string table ("id<TAB>text" per line; \n, \r, \t and \\ escapes) into
# <target>, registering it under the module name (LANGUAGE 0 or absent: the module's own
# table; else a satellite's table for that language). The target must link platform_win and be
# a shared library or an executable, since the table registers itself at start-up.
function(corvane_add_string_table target)
  cmake_parse_arguments(ARG "" "MODULE;FILE;LANGUAGE" "" ${ARGN})
  corvane_check_arguments(corvane_add_string_table MODULE FILE)
  if(NOT ARG_LANGUAGE)
    set(ARG_LANGUAGE 0)
  endif()
  get_filename_component(input ${ARG_FILE} ABSOLUTE)
  set(output ${CMAKE_CURRENT_BINARY_DIR}/${target}_StringTable_${ARG_MODULE}_${ARG_LANGUAGE}.cpp)
  add_custom_command(OUTPUT ${output}
    COMMAND win_string_table_gen ${input} ${output} ${ARG_MODULE} ${ARG_LANGUAGE}
    DEPENDS ${input} win_string_table_gen
    COMMENT "String table ${ARG_MODULE} (${ARG_LANGUAGE})"
    VERBATIM)
  target_sources(${target} PRIVATE ${output})
  # Each generated table registers itself under the same file-local name.
  set_source_files_properties(${output} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()

# What each module needs beneath it. A module's list names the modules it links directly; the
# closure comes from corvane_resolve_modules.
set(CORVANE_MODULE_ORDER win com ui uiqt geometry gdb surveycore display schematic adjustengine inhouse
  modulestartup hosts survey designer symbology representation serverpages pagehost)
set(corvane_needs_com win)
set(corvane_needs_ui win com)
# The Qt display of the toolkit; built only where Qt 6 Widgets is found (CORVANE_QT_DISPLAY).
set(corvane_needs_uiqt win com ui)
set(corvane_needs_geometry com)
set(corvane_needs_gdb com geometry ui)
set(corvane_needs_surveycore win com gdb)
# The schematic user-interface library's symbol editor opens the display's symbol editor.
set(corvane_needs_schematic win com gdb ui display)
set(corvane_needs_display win com ui geometry gdb)
set(corvane_needs_adjustengine win com)
set(corvane_needs_inhouse win com ui geometry gdb display)
# The start-up every user-interface deliverable applies (modulestartup/).
set(corvane_needs_modulestartup win com ui geometry gdb display inhouse)
set(corvane_needs_hosts win com ui uiqt geometry gdb surveycore)
set(corvane_needs_survey win com ui geometry gdb surveycore display adjustengine hosts)
set(corvane_needs_designer win com ui uiqt gdb schematic)
set(corvane_needs_symbology win com ui geometry gdb display inhouse modulestartup hosts)
set(corvane_needs_representation win com ui geometry gdb display inhouse modulestartup hosts)
set(corvane_needs_serverpages win com ui geometry gdb display inhouse modulestartup hosts)
# The pages' host stand-in opens Palettra, Rendula, Globara and Tilora on the Qt display.
set(corvane_needs_pagehost win com ui uiqt geometry gdb display hosts symbology representation
  serverpages)

# corvane_resolve_modules(<asked> <out>): the modules asked for (empty: every module) with all
# they need, in build order.
function(corvane_resolve_modules asked out)
  if(NOT asked)
    set(${out} ${CORVANE_MODULE_ORDER} PARENT_SCOPE)
    return()
  endif()
  set(pending ${asked})
  set(found "")
  while(pending)
    list(POP_FRONT pending module)
    if(module IN_LIST found)
      continue()
    endif()
    if(NOT module IN_LIST CORVANE_MODULE_ORDER)
      message(FATAL_ERROR "CORVANE_MODULES: no module named '${module}'")
    endif()
    list(APPEND found ${module})
    list(APPEND pending ${corvane_needs_${module}})
  endwhile()
  set(ordered "")
  foreach(module ${CORVANE_MODULE_ORDER})
    if(module IN_LIST found)
      list(APPEND ordered ${module})
    endif()
  endforeach()
  set(${out} ${ordered} PARENT_SCOPE)
endfunction()
