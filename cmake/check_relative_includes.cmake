# Run as a test: `cmake -DSOURCE_DIR=<src> -P check_relative_includes.cmake`. A quoted
# include is looked up next to the including file before the include roots, so one that
# climbs out with ".." would reach a layer that the include roots hide. Fails naming each.
file(GLOB_RECURSE files ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.cpp)
set(found "")
foreach(file ${files})
  file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<][^\">]*\\.\\./")
  foreach(line ${lines})
    file(RELATIVE_PATH shown ${SOURCE_DIR} ${file})
    string(STRIP "${line}" line)
    string(APPEND found "  ${shown}: ${line}\n")
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "Includes that climb out of their folder (include \"layer/...\" instead):\n${found}")
endif()
