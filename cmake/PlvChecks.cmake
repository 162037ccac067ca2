# The checks that compile the tree a second way, beside the build itself, with the
# tree's warnings as errors. Every translation unit goes through the compiler cache.
#
# The header check (PLV_HEADER_CHECK): clang compiles the headers of the product code
#   - alone, followed by <zlib.h>: each header is self-contained and reaches only what its
#     library declares. A header whose own .cpp includes it first is shown to be so by
#     the compile of that .cpp (with its library's include paths, by both compilers:
#     the build and the source check, which reads it without the build's precompiled
#     header of standard headers), and is not compiled alone again;
#   - all together, after Qt's widget headers and before <zlib.h>: no two headers clash,
#     none names what zlib names, and none uses a name Qt's keyword macros take (slots,
#     signals, emit).
#
# The source check (PLV_SOURCE_CHECK): the other compiler of the two (clang beside a GCC
# build, GCC beside a clang build) reads the .cpp files of the product's targets
# ("product") or of every target, tests, fuzz entry points and benchmarks too ("all"),
# with the target's include paths, definitions and options, for its own warnings.
# Clang's come from the front end, so -fsyntax-only gives them all without generating
# code; GCC's flow warnings (maybe-uninitialized, array bounds, string overflows) come
# only from its optimiser, so GCC compiles at -O2, as a release build does, without the
# sanitizers, which would change what it sees. A test program's precompiled header is
# left out, so each test source also shows it includes what it uses.

find_program(PLV_CLANGXX NAMES clang++ REQUIRED)

set(_plv_check_dir "${PROJECT_BINARY_DIR}/header-check")
set(_plv_check_flags -std=c++20 -fPIC -O0 -Wall -Wextra -Wshadow -Wnon-virtual-dtor)
if(PLV_WERROR)
  list(APPEND _plv_check_flags -Werror)
endif()
# Regular expressions for the tree's include views and for the compiler's own folders,
# which must not be given again (the C++ headers' #include_next would miss them).
function(_plv_regex_of var)
  list(TRANSFORM ARGN REPLACE "([][+.*()^$?|\\\\])" "\\\\\\1")
  list(JOIN ARGN "|" alternatives)
  set(${var} "^(${alternatives})" PARENT_SCOPE)
endfunction()
_plv_regex_of(_plv_views_regex "${PLV_VIEWS_DIR}")
_plv_regex_of(_plv_own_regex "${PLV_VIEWS_DIR}" "${PROJECT_SOURCE_DIR}")
_plv_regex_of(_plv_implicit_regex ${CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES})
string(APPEND _plv_implicit_regex "$")

# The include paths of the targets as one generator expression (a list).
function(_plv_include_dirs var)
  set(dirs)
  foreach(target IN LISTS ARGN)
    get_target_property(type ${target} TYPE)
    get_target_property(imported ${target} IMPORTED)
    if(imported OR type STREQUAL "INTERFACE_LIBRARY")
      list(APPEND dirs "$<TARGET_PROPERTY:${target},INTERFACE_INCLUDE_DIRECTORIES>")
    else()
      list(APPEND dirs "$<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>")
    endif()
  endforeach()
  list(JOIN dirs "$<SEMICOLON>" joined)
  set(${var} "${joined}" PARENT_SCOPE)
endfunction()

# Compiles source into object with the include paths of the targets: the tree's own
# views (or, with WHOLE_TREE, the top of the tree instead) as -I, the third-party paths
# as -isystem.
function(_plv_check_compile source object)
  cmake_parse_arguments(ARG "WHOLE_TREE" "" "TARGETS" ${ARGN})
  _plv_include_dirs(dirs ${ARG_TARGETS})
  set(own "$<FILTER:${dirs},INCLUDE,${_plv_views_regex}>")
  set(others "$<FILTER:$<FILTER:${dirs},EXCLUDE,${_plv_views_regex}>,EXCLUDE,${_plv_implicit_regex}>")
  if(ARG_WHOLE_TREE)
    set(includes "-I${PROJECT_SOURCE_DIR}")
  else()
    set(includes "$<$<BOOL:${own}>:-I$<JOIN:${own},$<SEMICOLON>-I>>")
  endif()
  list(APPEND includes "$<$<BOOL:${others}>:-isystem$<JOIN:$<REMOVE_DUPLICATES:${others}>,$<SEMICOLON>-isystem>>")
  add_custom_command(OUTPUT "${object}"
    COMMAND ${CMAKE_CXX_COMPILER_LAUNCHER} ${PLV_CLANGXX} ${_plv_check_flags} ${includes}
      -MD -MF "${object}.d" -c "${source}" -o "${object}"
    DEPENDS "${source}" DEPFILE "${object}.d"
    COMMAND_EXPAND_LISTS VERBATIM)
endfunction()

# Whether the .cpp beside header, of the same name, includes it before anything else.
function(_plv_included_first_by_own_source header var)
  string(REGEX REPLACE "\\.h$" ".cpp" source "${PROJECT_SOURCE_DIR}/${header}")
  set(${var} FALSE PARENT_SCOPE)
  if(EXISTS "${source}")
    file(STRINGS "${source}" first REGEX "^[ \t]*#[ \t]*include" LIMIT_COUNT 1)
    if(first MATCHES "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\"" AND CMAKE_MATCH_1 STREQUAL header)
      set(${var} TRUE PARENT_SCOPE)
    endif()
  endif()
endfunction()

# plv_add_header_check(): call once, after every library of the tree is defined.
function(plv_add_header_check)
  find_package(Qt6 REQUIRED COMPONENTS Widgets)
  plv_layer_folders(folders)
  set(objects)
  set(owners)
  set(together "#include <QtWidgets/QtWidgets>\n")
  foreach(folder IN LISTS folders)
    file(GLOB_RECURSE headers RELATIVE "${PROJECT_SOURCE_DIR}" CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/${folder}/*.h")
    get_property(library GLOBAL PROPERTY PLV_OWNER_${folder})
    foreach(header IN LISTS headers)
      # A folder that holds listed folders ("app" holds "app/bridge") finds their headers
      # again: each is checked once, with the folder listed for it.
      if(DEFINED _plv_checked_${header})
        continue()
      endif()
      set(_plv_checked_${header} TRUE)
      string(APPEND together "#include \"${header}\"\n")
      # The folder's library; else, for an interface header, its interface target.
      set(owner "${library}")
      if(NOT owner)
        get_property(owner GLOBAL PROPERTY PLV_OWNER_${header})
      endif()
      list(APPEND owners ${owner})
      _plv_included_first_by_own_source("${header}" proven)
      if(proven)
        continue()
      endif()
      set(source "${_plv_check_dir}/${header}.cpp")
      file(GENERATE OUTPUT "${source}" CONTENT "#include \"${header}\"\n#include <zlib.h>\n")
      if(owner)
        _plv_check_compile("${source}" "${source}.o" TARGETS ${owner})
      else()
        _plv_check_compile("${source}" "${source}.o" WHOLE_TREE)
      endif()
      list(APPEND objects "${source}.o")
    endforeach()
  endforeach()
  string(APPEND together "#include <zlib.h>\n")
  file(GENERATE OUTPUT "${_plv_check_dir}/together.cpp" CONTENT "${together}")
  list(REMOVE_DUPLICATES owners)
  _plv_check_compile("${_plv_check_dir}/together.cpp" "${_plv_check_dir}/together.cpp.o" WHOLE_TREE
    TARGETS Qt6::Widgets ${owners})
  add_custom_target(plv_header_check ALL DEPENDS ${objects} "${_plv_check_dir}/together.cpp.o")
endfunction()

# Every target defined in dir and the folders below it.
function(_plv_targets_below dir var)
  get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    _plv_targets_below("${sub}" more)
    list(APPEND targets ${more})
  endforeach()
  set(${var} ${targets} PARENT_SCOPE)
endfunction()

# The second compiler of the source check: clang's front end only, or GCC's optimiser
# without the sanitizers (the build's own options name them), whose object is the proof.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  set(_plv_second_compiler "${PLV_CLANGXX}")
  set(_plv_second_flags -fsyntax-only)
  set(_plv_second_writes_object FALSE)
else()
  find_program(PLV_GXX NAMES g++ REQUIRED)
  set(_plv_second_compiler "${PLV_GXX}")
  set(_plv_second_flags -O2 -DNDEBUG)
  set(_plv_second_writes_object TRUE)
endif()

# plv_add_source_check(<product|all>): call once, after every target of the tree is
# defined.
function(plv_add_source_check scope)
  if(NOT scope MATCHES "^(product|all)$")
    message(FATAL_ERROR "PLV_SOURCE_CHECK is product or all, not '${scope}'")
  endif()
  set(check_dir "${PROJECT_BINARY_DIR}/source-check")
  set(proofs)
  _plv_targets_below("${PROJECT_SOURCE_DIR}" targets)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    get_target_property(source_dir ${target} SOURCE_DIR)
    file(RELATIVE_PATH target_rel "${PROJECT_SOURCE_DIR}" "${source_dir}")
    if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$" OR
       (scope STREQUAL "product" AND target_rel MATCHES "^(tests|fuzz|bench)(/|$)"))
      continue()
    endif()
    get_target_property(sources ${target} SOURCES)
    # A source of a Qt target may include the meta-object code that moc makes of it.
    get_target_property(automoc ${target} AUTOMOC)
    set(made_first)
    if(automoc)
      set(made_first ${target}_autogen)
    endif()
    set(defines "$<TARGET_PROPERTY:${target},COMPILE_DEFINITIONS>")
    # Neither the sanitizers nor GCC's switch for its unity batches concern the second
    # compiler, which reads each source alone.
    set(options
      "$<FILTER:$<TARGET_PROPERTY:${target},COMPILE_OPTIONS>,EXCLUDE,^(-f(no-)?sanitize|-Wno-subobject-linkage$)>")
    _plv_include_dirs(dirs ${target})
    set(own "$<FILTER:${dirs},INCLUDE,${_plv_own_regex}>")
    set(others "$<FILTER:$<FILTER:${dirs},EXCLUDE,${_plv_own_regex}>,EXCLUDE,${_plv_implicit_regex}>")
    set(flags -std=c++20 ${options} ${_plv_second_flags}
      "$<$<BOOL:${defines}>:-D$<JOIN:${defines},$<SEMICOLON>-D>>"
      "$<$<BOOL:${own}>:-I$<JOIN:${own},$<SEMICOLON>-I>>"
      "$<$<BOOL:${others}>:-isystem$<JOIN:$<REMOVE_DUPLICATES:${others}>,$<SEMICOLON>-isystem>>")
    foreach(source IN LISTS sources)
      if(NOT source MATCHES "\\.cpp$" OR source MATCHES "^\\$<")
        continue()
      endif()
      get_filename_component(source "${source}" ABSOLUTE BASE_DIR "${source_dir}")
      file(RELATIVE_PATH rel "${PROJECT_SOURCE_DIR}" "${source}")
      set(proof "${check_dir}/${target}/${rel}.o")
      get_filename_component(proof_dir "${proof}" DIRECTORY)
      file(MAKE_DIRECTORY "${proof_dir}")
      if(_plv_second_writes_object)
        set(write -o "${proof}")
      else()
        set(write COMMAND touch "${proof}")
      endif()
      add_custom_command(OUTPUT "${proof}"
        COMMAND ${CMAKE_CXX_COMPILER_LAUNCHER} ${_plv_second_compiler} ${flags}
          -MD -MF "${proof}.d" -MT "${proof}" -c "${source}" ${write}
        DEPENDS "${source}" ${made_first} DEPFILE "${proof}.d"
        COMMAND_EXPAND_LISTS VERBATIM)
      list(APPEND proofs "${proof}")
    endforeach()
  endforeach()
  add_custom_target(plv_source_check ALL DEPENDS ${proofs})
endfunction()
