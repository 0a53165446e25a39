# Shorter builds: the sources of one library or test program are compiled a
# few at a time as one unit, so the headers they share are read once per
# unit instead of once per file.
#
# A unit joins .cpp files of one folder, so names at file scope (static
# functions, anonymous-namespace helpers and fixtures, constants, using
# declarations, macros) must be distinct within a folder. Which files share
# a unit shifts as files are added; a build with -DORV_UNITY_BATCH_SIZE=0
# puts each target into one unit and so shows every clash at once.
#
# No precompiled headers: with g++ 12 and debug information the header file
# is 100-150 MB, and loading it costs about what it saves once the sources
# are batched; g++ 12 also loses the standard library's warning pragmas
# through it and then fails -Werror builds on false array-bounds warnings.
#
# The sanitizer build stays at -O0 with full debug information: -O1 makes
# its test sources compile about three times slower, more than the faster
# test run gives back, and -g1 saves nothing measurable at -O0. Its
# programs are linked without PIE (see the top-level CMakeLists.txt), which
# takes about 40% off the start of each of its test processes.
# Links: gold, which comes with binutils, links the large test programs in
# about 60% of the default linker's time.
include(CheckLinkerFlag)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  check_linker_flag(CXX -fuse-ld=gold ORV_HAVE_GOLD)
  if(ORV_HAVE_GOLD)
    add_link_options(-fuse-ld=gold)
  endif()
endif()

option(ORV_UNITY "Compile the sources of each library and test program in batches" ON)
set(ORV_UNITY_BATCH_SIZE 16 CACHE STRING "Sources per unity unit (0: one unit per target)")

# orv_speed_up(TARGET): unity units for TARGET.
function(orv_speed_up target)
  if(NOT ORV_UNITY)
    return()
  endif()
  set_target_properties(${target} PROPERTIES
    UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${ORV_UNITY_BATCH_SIZE})
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # Inside a unit every source is an included file, where g++ takes a
    # fixture in an anonymous namespace for one defined in a header.
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()

# orv_test_code(TARGET): the sources of a test program are compiled without
# optimisation in every build type. They are sequences of calls into the
# libraries, which keep the build type's optimisation; -O2 with debug
# information costs over half of a plain build's compile time on them.
function(orv_test_code target)
  target_compile_options(${target} PRIVATE -O0)
endfunction()
