# One CTest test per GoogleTest suite: the suite's cases run in one process,
# one after another, as the program runs them by itself. A process per case
# paid the program's start (and the sanitizer build's set-up) once per case,
# about half of the test command's time; a suite's cases already leave its
# fixtures as they found them, and a failure still names the failing case
# in the test's output. The list is read from the program just before the
# tests run (as gtest_discover_tests' PRE_TEST mode does), so a new case or
# suite needs no new CMake run.
#
# orv_discover_suites(TARGET FILTER <gtest filter> TIMEOUT <seconds> ENVIRONMENT <list>)
# In script mode (-P, with PROGRAM, FILTER, WORKDIR, TIMEOUT, ENVFILE and OUT
# set) writes the CTest lines for PROGRAM's suites into OUT.

if(CMAKE_SCRIPT_MODE_FILE)
  execute_process(COMMAND "${PROGRAM}" --gtest_list_tests "--gtest_filter=${FILTER}"
    WORKING_DIRECTORY "${WORKDIR}" OUTPUT_VARIABLE listing RESULT_VARIABLE result TIMEOUT 60)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} did not list its tests (${result}):\n${listing}")
  endif()
  file(READ "${ENVFILE}" environment)
  string(REPLACE ";" "\\;" listing "${listing}")
  string(REPLACE "\n" ";" listing "${listing}")
  set(script "")
  set(suite "")
  set(cases 0)
  # Writes the test of the suite read so far; its COST, the number of its
  # cases, lets a fresh build (no timings yet) start the long ones first.
  macro(orv_flush_suite)
    if(suite AND cases GREATER 0)
      string(APPEND script
        "add_test([==[${suite}]==] [==[${PROGRAM}]==] [==[--gtest_filter=${suite}.*]==])\n"
        "set_tests_properties([==[${suite}]==] PROPERTIES WORKING_DIRECTORY [==[${WORKDIR}]==]"
        " TIMEOUT ${TIMEOUT} COST ${cases} ENVIRONMENT [==[${environment}]==])\n")
      string(APPEND names "[==[${suite}]==] ")
    endif()
  endmacro()
  set(names "")
  foreach(line IN LISTS listing)
    if(line MATCHES "^Running main\\(\\)" OR line STREQUAL "")
      continue()
    endif()
    if(line MATCHES "^  ")
      math(EXPR cases "${cases} + 1")
    else()
      orv_flush_suite()
      string(REGEX REPLACE "\\.( *#.*)?$" "" suite "${line}")
      set(cases 0)
    endif()
  endforeach()
  orv_flush_suite()
  string(APPEND script "set(${LISTNAME} ${names})\n")
  file(WRITE "${OUT}" "${script}")
  return()
endif()

set(ORV_SUITE_SCRIPT ${CMAKE_CURRENT_LIST_FILE})

function(orv_discover_suites target)
  cmake_parse_arguments(ARG "" "FILTER;TIMEOUT" "ENVIRONMENT" ${ARGN})
  if(NOT ARG_FILTER)
    set(ARG_FILTER *)
  endif()
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 1800)
  endif()
  set(base ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites)
  # The environment list goes through a file: its semicolons stay whole.
  file(WRITE ${base}_environment.txt "${ARG_ENVIRONMENT}")
  file(GENERATE OUTPUT ${base}_include.cmake CONTENT
"set(program [==[$<TARGET_FILE:${target}>]==])
set(tests [==[${base}_tests.cmake]==])
if(NOT EXISTS \"\${program}\")
  add_test([==[${target}_NOT_BUILT]==] [==[${target}_NOT_BUILT]==])
elseif(NOT EXISTS \"\${tests}\" OR \"\${program}\" IS_NEWER_THAN \"\${tests}\"
       OR [==[${base}_environment.txt]==] IS_NEWER_THAN \"\${tests}\")
  execute_process(COMMAND [==[${CMAKE_COMMAND}]==] -DPROGRAM=\${program} [==[-DFILTER=${ARG_FILTER}]==]
    [==[-DWORKDIR=${CMAKE_BINARY_DIR}]==] -DTIMEOUT=${ARG_TIMEOUT} [==[-DENVFILE=${base}_environment.txt]==]
    -DLISTNAME=${target}_TESTS -DOUT=\${tests} -P [==[${ORV_SUITE_SCRIPT}]==] RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    add_test([==[${target}_NOT_LISTED]==] [==[${target}_NOT_LISTED]==])
  endif()
endif()
if(EXISTS \"\${tests}\")
  include(\"\${tests}\")
endif()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${base}_include.cmake)
endfunction()
