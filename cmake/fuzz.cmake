# libFuzzer targets: every tests/fuzz/<name>_fuzz.cpp is one, built against the
# logic library with coverage, AddressSanitizer and UBSan. Its seed corpus is
# tests/fuzz/corpus/<name>/, an optional dictionary tests/fuzz/<name>.dict.
# ctest replays each corpus and runs each target for TZ_FUZZ_SECONDS.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "TZ_FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++")
endif()
set(TZ_FUZZ_SECONDS 3 CACHE STRING "Length of each fuzz target's time-boxed run under ctest")

target_compile_options(tz_logic PRIVATE -fsanitize=fuzzer-no-link)
enable_testing()

set(TZ_FUZZ_WORK ${PROJECT_BINARY_DIR}/fuzz-work)
file(GLOB TZ_FUZZ_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/fuzz/*_fuzz.cpp)
foreach(src IN LISTS TZ_FUZZ_SOURCES)
  get_filename_component(target ${src} NAME_WE)
  string(REGEX REPLACE "_fuzz$" "" name ${target})
  add_executable(${target} ${src})
  target_link_libraries(${target} PRIVATE tz_logic)
  target_compile_options(${target} PRIVATE -fsanitize=fuzzer)
  target_link_options(${target} PRIVATE -fsanitize=fuzzer)

  set(corpus ${PROJECT_SOURCE_DIR}/tests/fuzz/corpus/${name})
  if(NOT IS_DIRECTORY ${corpus})
    message(FATAL_ERROR "${target} has no seed corpus: add ${corpus}/")
  endif()
  # New inputs go to the build folder; the seed corpus in the source stays as committed.
  file(MAKE_DIRECTORY ${TZ_FUZZ_WORK}/${name} ${TZ_FUZZ_WORK}/artifacts)
  set(options -artifact_prefix=${TZ_FUZZ_WORK}/artifacts/${name}- -rss_limit_mb=2048 -timeout=20)
  if(EXISTS ${PROJECT_SOURCE_DIR}/tests/fuzz/${name}.dict)
    list(APPEND options -dict=${PROJECT_SOURCE_DIR}/tests/fuzz/${name}.dict)
  endif()

  add_test(NAME fuzz_${name}_corpus COMMAND ${target} ${options} -runs=0 ${corpus})
  add_test(NAME fuzz_${name}_run
           COMMAND ${target} ${options} -max_total_time=${TZ_FUZZ_SECONDS} -print_final_stats=1
                   ${TZ_FUZZ_WORK}/${name} ${corpus})
  math(EXPR limit "${TZ_FUZZ_SECONDS} + 300")
  set_tests_properties(fuzz_${name}_corpus fuzz_${name}_run PROPERTIES LABELS fuzz)
  set_tests_properties(fuzz_${name}_run PROPERTIES TIMEOUT ${limit} DEPENDS fuzz_${name}_corpus)
endforeach()
