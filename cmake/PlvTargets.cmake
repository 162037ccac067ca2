# Common settings and helpers shared by every target of the tree.
#
# Headers are included from the top of the tree ("foundation/CKwzStringW.h"), so a
# name says which subsystem it belongs to. A product library sees only the folders of
# its own and of its declared dependencies: each library has an include view (a folder
# of links under the build's include/) holding its own folders, and an interface target
# holds only the interface headers cmake/PlvLayers.txt lists. Tests, fuzz entry points
# and benchmarks see the whole tree.

add_library(plv_common INTERFACE)
target_compile_options(plv_common INTERFACE -Wall -Wextra -Wshadow -Wnon-virtual-dtor)
if(PLV_WERROR)
  target_compile_options(plv_common INTERFACE -Werror)
endif()
target_compile_features(plv_common INTERFACE cxx_std_20)

# A clang build links with LLVM's linker where it is installed: it takes two thirds of the
# time of the system's linker over the tests' large sanitized programs.
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  find_program(PLV_LLD NAMES ld.lld)
  if(PLV_LLD)
    target_link_options(plv_common INTERFACE -fuse-ld=lld)
  endif()
endif()

# A target whose PLV_UNSANITIZED property is set compiles its own code without the
# sanitizers (the benchmarks: a test build only shows that they compile); it still links
# with them, as the libraries it links use them.
if(PLV_SANITIZE)
  set(PLV_SANITIZE_FLAGS -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_compile_options(plv_common INTERFACE
    "$<$<NOT:$<BOOL:$<TARGET_PROPERTY:PLV_UNSANITIZED>>>:${PLV_SANITIZE_FLAGS}>")
  target_link_options(plv_common INTERFACE ${PLV_SANITIZE_FLAGS})
endif()

if(PLV_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "PLV_FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang")
  endif()
  # Coverage for the libraries too, so the fuzzer sees inside the code it drives.
  target_compile_options(plv_common INTERFACE -fsanitize=fuzzer-no-link)
endif()

set(PLV_LAYERS_FILE "${PROJECT_SOURCE_DIR}/cmake/PlvLayers.txt")
set(PLV_VIEWS_DIR "${PROJECT_BINARY_DIR}/include")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${PLV_LAYERS_FILE}")

# plv_layer_folders(<var>): the folders of cmake/PlvLayers.txt, lowest layer first.
function(plv_layer_folders var)
  file(STRINGS "${PLV_LAYERS_FILE}" lines REGEX "^[0-9]")
  list(TRANSFORM lines REPLACE "^[0-9.]+ +([^ ]+).*" "\\1")
  set(${var} ${lines} PARENT_SCOPE)
endfunction()

# The calling folder relative to the top of the tree ("engine/text").
macro(_plv_current_folder var)
  file(RELATIVE_PATH ${var} "${PROJECT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}")
endmacro()

# plv_target_view(<target> <PUBLIC|INTERFACE> <paths...>)
# Makes the target's include view: a link to each folder or header (relative to the top
# of the tree) under the build's include/<target>, which the target and its users get
# as an include path.
function(plv_target_view target scope)
  set(view "${PLV_VIEWS_DIR}/${target}")
  file(REMOVE_RECURSE "${view}")
  foreach(path IN LISTS ARGN)
    get_filename_component(parent "${view}/${path}" DIRECTORY)
    file(MAKE_DIRECTORY "${parent}")
    file(CREATE_LINK "${PROJECT_SOURCE_DIR}/${path}" "${view}/${path}" SYMBOLIC)
    # The header check compiles each header with the include paths of its owner.
    set_property(GLOBAL PROPERTY PLV_OWNER_${path} ${target})
  endforeach()
  target_include_directories(${target} ${scope} "${view}")
endfunction()

# plv_use_qt(<target> <PUBLIC|PRIVATE|INTERFACE>)
# A target of the Qt 6 side (app/, frame/, platform/ui and their tests): it links Qt's
# widgets, and moc runs over its sources by itself (AUTOMOC: a class with Q_OBJECT gets
# its meta-object code with no step of its own; a .cpp that defines one includes its
# "<name>.moc" at the end). Qt's keyword macros stay off (signals, slots, emit would
# rename what the engine's headers call so): Q_SIGNALS, Q_SLOTS and Q_EMIT serve.
function(plv_use_qt target scope)
  set_target_properties(${target} PROPERTIES AUTOMOC ON)
  target_link_libraries(${target} ${scope} Qt6::Widgets)
  target_compile_definitions(${target} ${scope} QT_NO_KEYWORDS)
endfunction()

# The standard headers the product's sources include most. With PLV_PRODUCT_PCH each
# library reads them from a precompiled header made once for it: they take more than
# half of a product source's compile otherwise (clang, -O2, the sanitizers). Every source
# then sees them all before its first line, so the source check (PLV_SOURCE_CHECK), which
# reads each source without one, is what shows that a source includes what it uses.
set(PLV_PRODUCT_PCH_HEADERS <algorithm> <array> <atomic> <bit> <cctype> <cerrno> <climits>
  <cmath> <cstdarg> <cstddef> <cstdint> <cstdio> <cstdlib> <cstring> <ctime> <cwchar>
  <cwctype> <deque> <functional> <initializer_list> <iterator> <limits> <list> <map>
  <memory> <mutex> <new> <optional> <set> <span> <stack> <string> <string_view>
  <system_error> <type_traits> <unordered_map> <unordered_set> <utility> <vector>)
# A library of the Qt side adds the Qt headers its sources include most: reading Qt's
# core, painting and widget headers takes about two thirds of such a source's compile.
set(PLV_PRODUCT_QT_PCH_HEADERS <QAction> <QApplication> <QColor> <QComboBox> <QDir>
  <QFileInfo> <QIcon> <QImage> <QLabel> <QMenu> <QObject> <QPainter> <QPointer>
  <QPushButton> <QString> <QStringList> <QTimer> <QVariant> <QVBoxLayout> <QWidget>)
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  # Without it clang's precompiled header records the time it was made, and the compiler
  # cache cannot reuse the compiles that read it.
  list(APPEND CMAKE_CXX_COMPILE_OPTIONS_CREATE_PCH -Xclang -fno-pch-timestamp)
endif()

# plv_add_library(<target> [QT] [FOLDERS <folders...>] [DEPS <targets...>])
# One library per subsystem folder (or per group of folders that are one unit, FOLDERS
# relative to the top of the tree): every .cpp below them is a source. QT makes it a
# library of the Qt side (plv_use_qt).
function(plv_add_library target)
  cmake_parse_arguments(ARG "QT" "" "FOLDERS;DEPS" ${ARGN})
  if(NOT ARG_FOLDERS)
    _plv_current_folder(ARG_FOLDERS)
  endif()
  set(sources)
  foreach(folder IN LISTS ARG_FOLDERS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/${folder}/*.cpp")
    list(APPEND sources ${found})
  endforeach()
  if(sources)
    add_library(${target} STATIC ${sources})
    set(scope PUBLIC)
  else()
    # Headers only, so far.
    add_library(${target} INTERFACE)
    set(scope INTERFACE)
  endif()
  target_link_libraries(${target} ${scope} plv_common ${ARG_DEPS})
  if(ARG_QT)
    plv_use_qt(${target} ${scope})
  endif()
  if(sources AND PLV_PRODUCT_PCH)
    target_precompile_headers(${target} PRIVATE ${PLV_PRODUCT_PCH_HEADERS})
    if(ARG_QT)
      target_precompile_headers(${target} PRIVATE ${PLV_PRODUCT_QT_PCH_HEADERS})
    endif()
  endif()
  plv_target_view(${target} ${scope} ${ARG_FOLDERS})
  set_property(TARGET ${target} PROPERTY PLV_FOLDERS ${ARG_FOLDERS})
  set_property(GLOBAL APPEND PROPERTY PLV_LIBRARIES ${target})
endfunction()

# plv_add_interface(<target> [DEPS <targets...>])
# The interface of a higher subsystem that lower layers may use: the headers of the
# calling folder that cmake/PlvLayers.txt lists as interface or record, and nothing else
# of the folder. The implementation lives in the folder's own library.
function(plv_add_interface target)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  _plv_current_folder(folder)
  file(STRINGS "${PLV_LAYERS_FILE}" lines REGEX "^(interface|record) +${folder}/[^/ ]+$")
  list(TRANSFORM lines REPLACE "^(interface|record) +" "")
  if(NOT lines)
    message(FATAL_ERROR "${target}: cmake/PlvLayers.txt lists no interface header of ${folder}")
  endif()
  add_library(${target} INTERFACE)
  target_link_libraries(${target} INTERFACE plv_common ${ARG_DEPS})
  plv_target_view(${target} INTERFACE ${lines})
endfunction()

# Fails the configuration when a library named for a program is not a target of the
# tree (a renamed library would otherwise surface as a missing -l at link time).
function(_plv_require_targets owner)
  foreach(lib IN LISTS ARGN)
    if(lib MATCHES "^plv_" AND NOT TARGET ${lib})
      message(FATAL_ERROR "${owner}: no library target ${lib} (see cmake/PlvLayers.txt and the Moves notes)")
    endif()
  endforeach()
endfunction()

# plv_program_settings(<target> <libraries...>)
# Settings of every program built from tests/, fuzz/ or bench/ and of the code they
# share: it may include anything of the tree, and is compiled at PLV_TEST_OPTIMIZE when
# that is set (a test build spends most of its time generating the tests' own code).
function(plv_program_settings target)
  _plv_require_targets(${target} ${ARGN})
  target_include_directories(${target} PRIVATE "${PROJECT_SOURCE_DIR}")
  target_link_libraries(${target} PRIVATE plv_common ${ARGN})
  if(PLV_TEST_OPTIMIZE)
    target_compile_options(${target} PRIVATE ${PLV_TEST_OPTIMIZE})
  endif()
endfunction()

# The programs of tests/ and bench/ and the fuzz entry points share a precompiled header
# of the third-party and standard headers they include: it saves a sixth of a test
# batch's time with GCC, an eighth with clang, a third of a fuzz entry point's. A batch
# of eight sources shows no more than the batch includes what it uses, with or without
# one.
#
# plv_add_pch_owner(<target> [PIC] HEADERS <headers...> LIBS <targets...>)
# A target that only makes a precompiled header of the headers for the programs of
# tests/, bench/ or fuzz/ to reuse (target_precompile_headers(... REUSE_FROM <target>)).
# It is compiled as those programs are, position-independent as an executable is, or
# with PIC as the object libraries of the fuzz entry points are (both compilers refuse
# a header made with other settings), and it depends on nothing of the tree, so the
# programs wait only for the header.
function(plv_add_pch_owner target)
  cmake_parse_arguments(ARG "PIC" "" "HEADERS;LIBS" ${ARGN})
  set(source "${CMAKE_CURRENT_BINARY_DIR}/${target}.cpp")
  file(GENERATE OUTPUT "${source}" CONTENT "// Compiled only to make the precompiled header of ${target}.\n")
  add_library(${target} OBJECT "${source}")
  plv_program_settings(${target} ${ARG_LIBS})
  if(NOT ARG_PIC)
    set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE OFF)
    target_compile_options(${target} PRIVATE -fPIE)
  endif()
  target_precompile_headers(${target} PRIVATE ${ARG_HEADERS})
endfunction()

# plv_add_test_dir([WIDGETS | X_SERVER] [GATHER] LIBS <targets...>)
# One test program per test folder: the calling folder and each folder below it that
# has no CMakeLists.txt of its own (tests/engine/model/tree, ...) make a program of
# their *_test.cpp, named after the folder (tests/engine/model/tree/test_engine_model_tree).
# With GATHER the folders below make no programs of their own: their tests join the
# calling folder's one program (tests/engine/select/range/... in test_engine_select), for
# a folder whose themes share one set of libraries and would otherwise link each again.
# A program of many suites links once where one per suite linked hundreds of times; one
# case still runs alone with --gtest_filter. The support/*.cpp files of the folders
# (test doubles, fixtures) are compiled once into test_<folder>_support, which every
# program of the folders links, and which other test folders may link too.
# CTest runs each program whole, twice, in a shuffled order (the seed is printed), so a
# case that leans on the state an earlier case left, or on being the first of a fresh
# process, fails; the failing cases are named in the program's output.
# With PLV_TEST_UNITY a program's sources are compiled eight at a time, each eight one
# translation unit: a test source spends nearly all its time reading the tree's headers
# and making their inline code, which a batch does once for its eight. So the names a
# test source defines for itself (in its anonymous namespace) differ from those of the
# other sources of its program, which may share its batch.
# The programs of a folder whose tests make widgets are of the Qt side (plv_use_qt) and
# make one QApplication before the tests run: with WIDGETS on Qt's offscreen platform,
# with X_SERVER on an X server the program starts for itself (tests/support/qt).
# SLOW names programs (by their folder below the calling one, "." for its own) whose
# cases wait on real time (pop-ups, timers, an X server), each with a number of shards:
# CTest starts them first, where their few sources would otherwise have them start last
# on a fresh build, and runs each as that many tests, each a GoogleTest shard of its
# cases, so that no one program finishes alone at the end of the run.
function(plv_add_test_dir)
  cmake_parse_arguments(ARG "WIDGETS;X_SERVER;GATHER" "" "LIBS;SLOW" ${ARGN})
  set(root "${CMAKE_CURRENT_SOURCE_DIR}")
  file(RELATIVE_PATH root_rel "${PROJECT_SOURCE_DIR}/tests" "${root}")
  string(REPLACE "/" "_" root_prefix "${root_rel}")
  file(GLOB_RECURSE sources RELATIVE "${root}" CONFIGURE_DEPENDS "${root}/*.cpp")
  set(support)
  set(program_dirs)
  foreach(source IN LISTS sources)
    get_filename_component(dir "${source}" DIRECTORY)
    if(NOT dir)
      set(dir ".")
    endif()
    # A folder below with its own CMakeLists.txt is a test folder of its own.
    set(owned TRUE)
    set(parent "${dir}")
    while(parent AND NOT parent STREQUAL ".")
      if(EXISTS "${root}/${parent}/CMakeLists.txt")
        set(owned FALSE)
      endif()
      get_filename_component(parent "${parent}" DIRECTORY)
    endwhile()
    if(NOT owned)
      continue()
    endif()
    if("/${dir}/" MATCHES "/support/")
      list(APPEND support "${root}/${source}")
    elseif(source MATCHES "_test\\.cpp$")
      if(ARG_GATHER)
        set(dir ".")
      endif()
      list(APPEND program_dirs "${dir}")
      list(APPEND tests_${dir} "${root}/${source}")
    endif()
  endforeach()

  set(libs ${ARG_LIBS} plv_test_support GTest::gtest GTest::gmock)
  set(main GTest::gtest_main)
  if(ARG_WIDGETS)
    set(main plv_test_widgets_main)
  elseif(ARG_X_SERVER)
    set(main plv_test_xserver_main)
  endif()
  if(ARG_WIDGETS OR ARG_X_SERVER)
    list(APPEND libs Qt6::Test)
  endif()
  if(support)
    set(support_target "test_${root_prefix}_support")
    add_library(${support_target} STATIC ${support})
    plv_program_settings(${support_target} ${libs})
    if(ARG_WIDGETS OR ARG_X_SERVER)
      plv_use_qt(${support_target} PUBLIC)
      if(TARGET plv_test_qt_pch)
        target_precompile_headers(${support_target} REUSE_FROM plv_test_qt_pch)
      endif()
    endif()
    list(APPEND libs ${support_target})
  endif()

  list(REMOVE_DUPLICATES program_dirs)
  foreach(dir IN LISTS program_dirs)
    set(rel "${root_rel}")
    set(bin "${CMAKE_CURRENT_BINARY_DIR}")
    if(NOT dir STREQUAL ".")
      string(APPEND rel "/${dir}")
      string(APPEND bin "/${dir}")
    endif()
    string(REPLACE "/" "_" prefix "${rel}")
    set(target "test_${prefix}")
    add_executable(${target} ${tests_${dir}})
    plv_program_settings(${target} ${libs} ${main})
    set_target_properties(${target} PROPERTIES UNITY_BUILD ${PLV_TEST_UNITY} UNITY_BUILD_BATCH_SIZE 8)
    if(PLV_TEST_UNITY AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      # GCC reads the sources of a batch as headers of it, and warns of each test (a class
      # at namespace scope) whose fixture lies in its source's anonymous namespace, as it
      # would of such a pair in a header.
      target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
    if(ARG_WIDGETS OR ARG_X_SERVER)
      # Qt's settings differ from those plv_test_pch was made with: the Qt side has a
      # precompiled header of its own (tests/CMakeLists.txt).
      plv_use_qt(${target} PRIVATE)
      if(TARGET plv_test_qt_pch)
        target_precompile_headers(${target} REUSE_FROM plv_test_qt_pch)
      endif()
    else()
      target_precompile_headers(${target} REUSE_FROM plv_test_pch)
    endif()
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${bin}")
    file(MAKE_DIRECTORY "${bin}")
    # Until CTest has timed a run, the number of sources stands for a program's cost:
    # it starts the larger programs first, so that they do not finish alone at the end.
    list(LENGTH tests_${dir} cost)
    set(shards 1)
    list(FIND ARG_SLOW "${dir}" slow)
    if(slow GREATER -1)
      math(EXPR slow "${slow} + 1")
      list(GET ARG_SLOW ${slow} shards)
      set(cost 1000)
    endif()
    if(shards EQUAL 1)
      add_test(NAME "${rel}" COMMAND ${target} --gtest_shuffle --gtest_repeat=2 WORKING_DIRECTORY "${bin}")
      set_tests_properties("${rel}" PROPERTIES TIMEOUT 900 COST ${cost})
    else()
      math(EXPR last "${shards} - 1")
      foreach(shard RANGE ${last})
        set(name "${rel}:${shard}")
        add_test(NAME "${name}" COMMAND ${target} --gtest_shuffle --gtest_repeat=2 WORKING_DIRECTORY "${bin}")
        set_tests_properties("${name}" PROPERTIES TIMEOUT 900 COST ${cost}
          ENVIRONMENT "GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${shard}")
      endforeach()
    endif()
  endforeach()
endfunction()

# plv_add_bench(<target> [UNITY] LIBS <targets...>)
# Every .cpp in the calling folder goes into one Google Benchmark program. A benchmark
# measures the product's code, so its own code is compiled without the sanitizers.
# With UNITY (and PLV_TEST_UNITY) its sources are compiled eight at a time, each eight
# one translation unit, as a test program's are: a benchmark source, too, spends most of
# its compile reading the tree's headers. So the names a source of such a folder defines
# for itself differ from those of the folder's other sources.
function(plv_add_bench target)
  cmake_parse_arguments(ARG "UNITY" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(${target} ${sources})
  plv_program_settings(${target} ${ARG_LIBS} benchmark::benchmark benchmark::benchmark_main)
  set_target_properties(${target} PROPERTIES PLV_UNSANITIZED ON)
  if(ARG_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ${PLV_TEST_UNITY} UNITY_BUILD_BATCH_SIZE 8)
  endif()
  target_precompile_headers(${target} REUSE_FROM plv_bench_pch)
endfunction()

# plv_add_fuzz(<name> SOURCES <files...> LIBS <targets...>)
# A fuzz entry point (LLVMFuzzerTestOneInput) is compiled once, into fuzz_<name>_entry,
# and always linked as a plain runner, with the replay main of fuzz/, that replays its
# seed corpus (fuzz/<name>/corpus) and is registered in CTest; with PLV_FUZZ on (clang)
# the same objects are also linked as a libFuzzer program: plv_common already compiles
# them with the fuzzer's coverage. The entry points share a precompiled header of the
# standard headers (plv_fuzz_pch). Seeds that take seconds under the sanitizers (a
# picture of tens of millions of pixels, a package of a hundred thousand topics) lie
# apart in fuzz/<name>/slow: a fuzzing run given the corpus never spends its start on
# them, and a test of their own (fuzz_replay_<name>_slow) replays them.
function(plv_add_fuzz name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  set(corpus "${CMAKE_CURRENT_SOURCE_DIR}/corpus")
  add_library(fuzz_${name}_entry OBJECT ${ARG_SOURCES})
  plv_program_settings(fuzz_${name}_entry ${ARG_LIBS})
  target_precompile_headers(fuzz_${name}_entry REUSE_FROM plv_fuzz_pch)
  add_executable(fuzz_replay_${name})
  plv_program_settings(fuzz_replay_${name} fuzz_${name}_entry plv_fuzz_replay_main ${ARG_LIBS})
  add_test(NAME fuzz_replay_${name} COMMAND fuzz_replay_${name} "${corpus}")
  set_tests_properties(fuzz_replay_${name} PROPERTIES TIMEOUT 300)
  if(EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/slow")
    add_test(NAME fuzz_replay_${name}_slow COMMAND fuzz_replay_${name} "${CMAKE_CURRENT_SOURCE_DIR}/slow")
    set_tests_properties(fuzz_replay_${name}_slow PROPERTIES TIMEOUT 300)
  endif()
  if(PLV_FUZZ)
    add_executable(fuzz_${name})
    plv_program_settings(fuzz_${name} fuzz_${name}_entry ${ARG_LIBS})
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
