# The list of text keys the product's sources name, one "table key" line each, sorted:
#   cmake -DSOURCE_ROOT=<tree> -DFOLDERS=<folder,folder...> -DOUTPUT=<file> -P PlvTextKeys.cmake
# A key's prefix says which string table holds its text, so a key the sources raise by a
# constant, a table of keys or a call all land in the list alike. The list is written
# only when it changes, so that what depends on it is not remade for nothing.
string(REPLACE "," ";" folders "${FOLDERS}")
set(prefixes ENGINE_IDS PV_DOCGROUP_IDS DEFAULT_DOCGROUP_IDS ID_AXON FRAME)
set(tables engine docgroups docgroups axon frame)

list(JOIN prefixes "|" alternatives)
set(key_pattern "\"(${alternatives})_[A-Za-z0-9_]+\"")
set(globs)
foreach(folder IN LISTS folders)
  list(APPEND globs "${SOURCE_ROOT}/${folder}/*.cpp" "${SOURCE_ROOT}/${folder}/*.h")
endforeach()
file(GLOB_RECURSE sources ${globs})

set(entries)
foreach(source IN LISTS sources)
  file(STRINGS "${source}" lines REGEX "${key_pattern}")
  foreach(line IN LISTS lines)
    string(REGEX MATCHALL "${key_pattern}" quoted "${line}")
    foreach(literal IN LISTS quoted)
      string(REPLACE "\"" "" key "${literal}")
      foreach(prefix table IN ZIP_LISTS prefixes tables)
        if(key MATCHES "^${prefix}_")
          list(APPEND entries "${table} ${key}")
          break()
        endif()
      endforeach()
    endforeach()
  endforeach()
endforeach()
list(REMOVE_DUPLICATES entries)
list(SORT entries)
list(JOIN entries "\n" text)
file(WRITE "${OUTPUT}.new" "${text}\n")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
