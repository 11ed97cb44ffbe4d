cmake_minimum_required(VERSION 3.20)
# Registers the cases of the test binary with ctest, run after each build of it. Most suites are
# short: all cases of such a suite run as one ctest test named after the suite, so one process pays
# the start-up and the suite's shared set-up (display, media, fonts) once. The suites named in
# ONE_PER_PROCESS are long (whole minigames, scene sequences): each of their cases is its own ctest
# test, named Suite.Case, so they spread over the cores and each stays well inside the timeout.
#
# A test passes only when the program reports its cases passed: a case that ends the process early
# (exit(0) from a fatal screen, say) would otherwise pass silently and skip the rest of its group.
# The exit code is then not read: a crash after the last case is caught by its sanitizer report,
# which fails the test like a failed case does.
#
# Input: TEST_EXECUTABLE, WORKING_DIR, ONE_PER_PROCESS and LONG_GROUPS (suites separated by commas),
# OUTPUT (the ctest script to write). Every test runs headless: SDL's offscreen video and dummy audio
# drivers.
string(REPLACE "," ";" ONE_PER_PROCESS "${ONE_PER_PROCESS}")
string(REPLACE "," ";" LONG_GROUPS "${LONG_GROUPS}")
set(ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy")
execute_process(COMMAND "${TEST_EXECUTABLE}" --gtest_list_tests
  WORKING_DIRECTORY "${WORKING_DIR}" TIMEOUT 60 OUTPUT_VARIABLE listing RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "Cannot list the tests of ${TEST_EXECUTABLE}: ${result}\n${listing}")
endif()

# Parameter comments ("  # GetParam() = ...") are not part of a name and may hold any character.
string(REGEX REPLACE "  #[^\n]*" "" listing "${listing}")
string(REPLACE ";" "" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")

set(script "")
set(suite "")
# The long ones are started first (a higher cost), so that on a clean tree, with no times measured
# yet, the short groups fill the cores at the end instead of a long case running alone. The long
# groups, each a single process of many cases, come before them all.
macro(register name filter cost)
  string(APPEND script "add_test([==[${name}]==] [==[${TEST_EXECUTABLE}]==] [==[--gtest_filter=${filter}]==])\n"
    "set_tests_properties([==[${name}]==] PROPERTIES WORKING_DIRECTORY [==[${WORKING_DIR}]==]"
    " ENVIRONMENT [==[${ENVIRONMENT}]==] COST ${cost}"
    " PASS_REGULAR_EXPRESSION [==[\\[  PASSED  \\]]==] FAIL_REGULAR_EXPRESSION [==[\\[  FAILED  \\]|ERROR: [A-Za-z]+Sanitizer|runtime error:]==])\n")
endmacro()

foreach(line IN LISTS lines)
  if(line MATCHES "^([^ ].*)\\.$")
    set(suite "${CMAKE_MATCH_1}")
    if(suite IN_LIST LONG_GROUPS)
      register("${suite}" "${suite}.*" 20)
    elseif(NOT suite IN_LIST ONE_PER_PROCESS)
      register("${suite}" "${suite}.*" 1)
    endif()
  elseif(line MATCHES "^  ([^ ]+)$" AND suite IN_LIST ONE_PER_PROCESS)
    register("${suite}.${CMAKE_MATCH_1}" "${suite}.${CMAKE_MATCH_1}" 10)
  endif()
endforeach()
file(WRITE "${OUTPUT}" "${script}")
