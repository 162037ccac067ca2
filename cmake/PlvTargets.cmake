# Common settings and helpers shared by every target of the tree.
#
# Headers are included from the top of the tree ("foundation/CKwzStringW.h"), so a
# name says which subsystem it belongs to.

add_library(plv_common INTERFACE)
target_include_directories(plv_common INTERFACE "${PROJECT_SOURCE_DIR}")
target_compile_options(plv_common INTERFACE -Wall -Wextra)
target_compile_features(plv_common INTERFACE cxx_std_20)

if(PLV_SANITIZE)
  set(PLV_SANITIZE_FLAGS -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_compile_options(plv_common INTERFACE ${PLV_SANITIZE_FLAGS})
  target_link_options(plv_common INTERFACE ${PLV_SANITIZE_FLAGS})
endif()

if(PLV_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "PLV_FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang")
  endif()
  # Coverage for the libraries too, so the fuzzer sees inside the code it drives.
  target_compile_options(plv_common INTERFACE -fsanitize=fuzzer-no-link)
endif()

# plv_add_library(<target> [DEPS <targets...>])
# One library per subsystem folder: every .cpp below the calling folder is a source.
function(plv_add_library target)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  if(NOT sources)
    # Headers only, so far.
    add_library(${target} INTERFACE)
    target_link_libraries(${target} INTERFACE plv_common ${ARG_DEPS})
    return()
  endif()
  add_library(${target} STATIC ${sources})
  target_link_libraries(${target} PUBLIC plv_common ${ARG_DEPS})
endfunction()

# plv_add_interface(<target> [DEPS <targets...>])
# A header-only interface of a higher subsystem that lower layers may include; the
# implementation lives in the higher subsystem's own library.
function(plv_add_interface target)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  add_library(${target} INTERFACE)
  target_link_libraries(${target} INTERFACE plv_common ${ARG_DEPS})
endfunction()

# plv_add_test_dir(LIBS <targets...>)
# Every *_test.cpp in the calling folder becomes its own test program, so one
# suite's compile error never hides the others; its cases are registered in CTest.
function(plv_add_test_dir)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(RELATIVE_PATH rel "${PROJECT_SOURCE_DIR}/tests" "${CMAKE_CURRENT_SOURCE_DIR}")
  string(REPLACE "/" "_" prefix "${rel}")
  file(GLOB tests CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp")
  file(GLOB support CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/support/*.cpp")
  foreach(test_source IN LISTS tests)
    get_filename_component(name "${test_source}" NAME_WE)
    set(target "test_${prefix}_${name}")
    add_executable(${target} "${test_source}" ${support})
    target_link_libraries(${target} PRIVATE plv_common ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
    target_compile_definitions(${target} PRIVATE
      PLV_SOURCE_DIR="${PROJECT_SOURCE_DIR}" PLV_BINARY_DIR="${PROJECT_BINARY_DIR}")
    gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST TEST_PREFIX "${prefix}."
      WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}"
      PROPERTIES TIMEOUT 300)
  endforeach()
endfunction()

# plv_add_bench(<target> LIBS <targets...>)
# Every .cpp in the calling folder goes into one Google Benchmark program.
function(plv_add_bench target)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE plv_common ${ARG_LIBS} benchmark::benchmark benchmark::benchmark_main)
endfunction()

# plv_add_fuzz(<name> SOURCES <files...> LIBS <targets...>)
# A fuzz entry point (LLVMFuzzerTestOneInput) is always built as a plain runner that
# replays its seed corpus (fuzz/<name>/corpus) and is registered in CTest; with
# PLV_FUZZ on and clang as the compiler it is also built as a libFuzzer program.
function(plv_add_fuzz name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  set(corpus "${CMAKE_CURRENT_SOURCE_DIR}/corpus")
  add_executable(fuzz_replay_${name} ${ARG_SOURCES} "${PROJECT_SOURCE_DIR}/fuzz/ReplayMain.cpp")
  target_link_libraries(fuzz_replay_${name} PRIVATE plv_common ${ARG_LIBS})
  add_test(NAME fuzz_replay_${name} COMMAND fuzz_replay_${name} "${corpus}")
  set_tests_properties(fuzz_replay_${name} PROPERTIES TIMEOUT 300)
  if(PLV_FUZZ)
    add_executable(fuzz_${name} ${ARG_SOURCES})
    target_link_libraries(fuzz_${name} PRIVATE plv_common ${ARG_LIBS})
    target_compile_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
  endif()
endfunction()

# plv_add_child_dirs()
# Adds every folder below the calling one that holds a CMakeLists.txt. Used by tests/,
# bench/ and fuzz/, whose folders come and go with the code they cover.
function(plv_add_child_dirs)
  file(GLOB_RECURSE child_lists LIST_DIRECTORIES false CONFIGURE_DEPENDS
    RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt")
  list(SORT child_lists)
  foreach(file IN LISTS child_lists)
    get_filename_component(dir "${file}" DIRECTORY)
    add_subdirectory(${dir})
  endforeach()
endfunction()
