# How a test runs is a label, not a folder:
#   pure       plain C++, no Qt platform
#   offscreen  widgets on Qt's offscreen platform
#   x11        widgets on a private Xvfb (also `slow`)
#   program    the real program, started as a user would (also `slow`)
# `ctest -L offscreen`, `ctest -LE slow` and the like pick them.
#
#   abacor_pure_tests(target [DISCOVERY_TIMEOUT s])
#   abacor_offscreen_tests(target [TEST_SUFFIX s] [PLATFORM_OPTIONS o] [ENVIRONMENT var=value...]
#                          [DISCOVERY_TIMEOUT s])
#   abacor_x11_tests(target [ENVIRONMENT var=value...] [DISCOVERY_TIMEOUT s])
#   abacor_program_gtests(target [TIMEOUT s])   a GoogleTest binary that starts the program
#   abacor_program_test(name [TIMEOUT s] COMMAND ...)
include(GoogleTest)

# The labels and the environment go on the discovered tests from a file of our own, read after
# the discovered list: gtest_discover_tests splits a list (two variables, two labels) in its
# PROPERTIES into loose words.
function(_abacor_discover target kind)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "TEST_SUFFIX;PLATFORM_OPTIONS;DISCOVERY_TIMEOUT;TIMEOUT"
                        "ENVIRONMENT")
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "abacor tests of ${target}: unknown ${arg_UNPARSED_ARGUMENTS}")
  endif()
  set(labels ${kind})
  set(environment ${arg_ENVIRONMENT})
  if(kind STREQUAL "offscreen")
    list(PREPEND environment "QT_QPA_PLATFORM=offscreen${arg_PLATFORM_OPTIONS}")
  elseif(kind STREQUAL "x11")
    list(PREPEND environment "QT_QPA_PLATFORM=xcb")
    list(APPEND labels slow)
  elseif(kind STREQUAL "program")
    list(APPEND labels slow)
  endif()
  if(NOT arg_DISCOVERY_TIMEOUT)
    set(arg_DISCOVERY_TIMEOUT 30)
  endif()
  string(MAKE_C_IDENTIFIER "${target}${arg_TEST_SUFFIX}_tests" list)
  set(suffix)
  if(arg_TEST_SUFFIX)
    set(suffix TEST_SUFFIX ${arg_TEST_SUFFIX})
  endif()
  gtest_discover_tests(${target} ${suffix} TEST_LIST ${list}
    DISCOVERY_TIMEOUT ${arg_DISCOVERY_TIMEOUT})

  set(properties "LABELS [==[${labels}]==]")
  if(environment)
    string(APPEND properties " ENVIRONMENT [==[${environment}]==]")
  endif()
  if(arg_TIMEOUT)
    string(APPEND properties " TIMEOUT ${arg_TIMEOUT}")
  endif()
  set(script "${CMAKE_CURRENT_BINARY_DIR}/${list}_properties.cmake")
  file(WRITE "${script}" "if(${list})\n  set_tests_properties(\${${list}} PROPERTIES ${properties})\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${script}")
endfunction()

function(abacor_pure_tests target)
  _abacor_discover(${target} pure ${ARGN})
endfunction()

function(abacor_offscreen_tests target)
  _abacor_discover(${target} offscreen ${ARGN})
endfunction()

function(abacor_x11_tests target)
  _abacor_discover(${target} x11 ${ARGN})
endfunction()

function(abacor_program_gtests target)
  _abacor_discover(${target} program ${ARGN})
endfunction()

function(abacor_program_test name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "TIMEOUT" "COMMAND")
  add_test(NAME ${name} COMMAND ${arg_COMMAND})
  set_tests_properties(${name} PROPERTIES TIMEOUT ${arg_TIMEOUT} LABELS "program;slow")
endfunction()
