# The checks clang makes of the tree, beside the GCC build, with the tree's warnings as
# errors. Every translation unit goes through the compiler cache.
#
# The header check (PLV_HEADER_CHECK): clang compiles every header of the product code
#   - alone, followed by <zlib.h>: each header is self-contained, reaches only what its
#     library declares, and names nothing zlib also names;
#   - all together, after Qt's widget headers and before <zlib.h>: no two headers clash,
#     and none uses a name Qt's keyword macros take (slots, signals, emit).
#
# The source check (PLV_CLANG_CHECK): clang reads every .cpp of every target (product,
# tests, fuzz entry points, benchmarks) with its target's include paths, definitions and
# options, for clang's own warnings. Warnings come from the front end, so -fsyntax-only
# gives them all without generating code; a test program's precompiled header is left
# out, so each test source also shows it includes what it uses.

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
      # The folder's library; else, for an interface header, its interface target.
      set(owner "${library}")
      if(NOT owner)
        get_property(owner GLOBAL PROPERTY PLV_OWNER_${header})
      endif()
      set(source "${_plv_check_dir}/${header}.cpp")
      file(GENERATE OUTPUT "${source}" CONTENT "#include \"${header}\"\n#include <zlib.h>\n")
      if(owner)
        _plv_check_compile("${source}" "${source}.o" TARGETS ${owner})
        list(APPEND owners ${owner})
      else()
        _plv_check_compile("${source}" "${source}.o" WHOLE_TREE)
      endif()
      list(APPEND objects "${source}.o")
      string(APPEND together "#include \"${header}\"\n")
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

# plv_add_source_check(): call once, after every target of the tree is defined.
function(plv_add_source_check)
  set(check_dir "${PROJECT_BINARY_DIR}/clang-check")
  set(stamps)
  _plv_targets_below("${PROJECT_SOURCE_DIR}" targets)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
      continue()
    endif()
    get_target_property(sources ${target} SOURCES)
    get_target_property(source_dir ${target} SOURCE_DIR)
    set(defines "$<TARGET_PROPERTY:${target},COMPILE_DEFINITIONS>")
    set(options "$<TARGET_PROPERTY:${target},COMPILE_OPTIONS>")
    _plv_include_dirs(dirs ${target})
    set(own "$<FILTER:${dirs},INCLUDE,${_plv_own_regex}>")
    set(others "$<FILTER:$<FILTER:${dirs},EXCLUDE,${_plv_own_regex}>,EXCLUDE,${_plv_implicit_regex}>")
    set(flags -std=c++20 ${options}
      "$<$<BOOL:${defines}>:-D$<JOIN:${defines},$<SEMICOLON>-D>>"
      "$<$<BOOL:${own}>:-I$<JOIN:${own},$<SEMICOLON>-I>>"
      "$<$<BOOL:${others}>:-isystem$<JOIN:$<REMOVE_DUPLICATES:${others}>,$<SEMICOLON>-isystem>>")
    foreach(source IN LISTS sources)
      if(NOT source MATCHES "\\.cpp$" OR source MATCHES "^\\$<")
        continue()
      endif()
      get_filename_component(source "${source}" ABSOLUTE BASE_DIR "${source_dir}")
      file(RELATIVE_PATH rel "${PROJECT_SOURCE_DIR}" "${source}")
      set(stamp "${check_dir}/${target}/${rel}.checked")
      get_filename_component(stamp_dir "${stamp}" DIRECTORY)
      file(MAKE_DIRECTORY "${stamp_dir}")
      add_custom_command(OUTPUT "${stamp}"
        COMMAND ${CMAKE_CXX_COMPILER_LAUNCHER} ${PLV_CLANGXX} ${flags}
          -fsyntax-only -MD -MF "${stamp}.d" -MT "${stamp}" -c "${source}"
        COMMAND touch "${stamp}"
        DEPENDS "${source}" DEPFILE "${stamp}.d"
        COMMAND_EXPAND_LISTS VERBATIM)
      list(APPEND stamps "${stamp}")
    endforeach()
  endforeach()
  add_custom_target(plv_clang_check ALL DEPENDS ${stamps})
endfunction()
