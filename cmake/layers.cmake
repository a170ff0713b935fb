# The source folders are layers, each a library: platform (engine and device services),
# game (behaviours), scenes (scene builders), app (command line and start-up). Code of a
# layer sees its own folder and those of the layers it is built on, nothing else, so an
# include that goes the wrong way is a compile error rather than a review comment:
#
#   - every layer gets an include root that holds one link, <root>/<layer> -> src/<layer>,
#     and passes it on to the layers above through its link interface;
#   - SDL, Box2D, SQLite and curl are linked privately to platform, and every other layer
#     is compiled with a guard folder in front of the system headers: one stand-in per
#     header of those libraries that stops the compile with a message.

set(HOPSTONE_LAYER_ROOTS ${CMAKE_BINARY_DIR}/layer_roots)
set(HOPSTONE_LIBRARY_GUARD ${CMAKE_BINARY_DIR}/library_guard)

# hopstone_layer(<layer> [ON <layers below>...]): the library hopstone_<layer> built from
# src/<layer>/**/*.cpp (minus EXCLUDE files), seeing the roots of the layers below.
function(hopstone_layer layer)
  cmake_parse_arguments(L "" "" "ON;EXCLUDE" ${ARGN})
  set(root ${HOPSTONE_LAYER_ROOTS}/${layer})
  if(NOT IS_SYMLINK ${root}/${layer})
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${layer} ${root}/${layer} SYMBOLIC)
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${layer}/*.cpp)
  foreach(excluded ${L_EXCLUDE})
    list(REMOVE_ITEM sources ${CMAKE_SOURCE_DIR}/src/${layer}/${excluded})
  endforeach()
  add_library(hopstone_${layer} STATIC ${sources})
  target_include_directories(hopstone_${layer} PUBLIC ${root})
  foreach(below ${L_ON})
    target_link_libraries(hopstone_${layer} PUBLIC hopstone_${below})
  endforeach()
  if(NOT layer STREQUAL "platform")
    hopstone_guard_libraries(hopstone_${layer})
  endif()
endfunction()

# Compiles `target` with the guard folder, which makes the platform's libraries unreachable.
function(hopstone_guard_libraries target)
  target_include_directories(${target} BEFORE PRIVATE ${HOPSTONE_LIBRARY_GUARD})
endfunction()

# Splits a record "a|b|c|..." into the variables named after it, in order.
macro(hopstone_split_record record)
  string(REPLACE "|" ";" _fields "${record}")
  set(_index 0)
  foreach(_name ${ARGN})
    list(GET _fields ${_index} ${_name})
    math(EXPR _index "${_index} + 1")
  endforeach()
endmacro()

# Writes the guard folder: for each header of each library, a file of the same name (also
# under the library's own folder name, as in <SDL2/SDL.h>) that stops the compile. Each
# argument is "library|folder|header patterns|prefixes", lists separated by commas; the
# prefix "." writes the bare name.
function(hopstone_write_library_guard)
  file(REMOVE_RECURSE ${HOPSTONE_LIBRARY_GUARD})
  foreach(entry ${ARGN})
    hopstone_split_record("${entry}" library folder patterns prefixes)
    string(REPLACE "," ";" patterns "${patterns}")
    string(REPLACE "," ";" prefixes "${prefixes}")
    list(TRANSFORM patterns PREPEND ${folder}/)
    file(GLOB headers RELATIVE ${folder} ${patterns})
    if(NOT headers)
      message(FATAL_ERROR "No ${library} headers in ${folder}")
    endif()
    foreach(header ${headers})
      foreach(prefix ${prefixes})
        if(prefix STREQUAL ".")
          set(name ${header})
        else()
          set(name ${prefix}/${header})
        endif()
        file(WRITE ${HOPSTONE_LIBRARY_GUARD}/${name}
          "// Written by cmake/layers.cmake.\n"
          "#error \"<${name}> (${library}) is for src/platform only: game, scene and app "
          "code use the platform's own interfaces\"\n")
      endforeach()
    endforeach()
  endforeach()
endfunction()

# hopstone_layer_checks(<case>...): one test per case, labelled "layers", that compiles a
# one-line file with the include view of a layer. A case is "name|layer|header|expect":
# expect is "ok" (it compiles), "hidden" (the header is not found) or "guarded" (a guard
# stand-in stops it). `header` is written as it stands after #include.
function(hopstone_layer_checks)
  foreach(case ${ARGN})
    hopstone_split_record("${case}" name layer header expect)
    set(probe ${CMAKE_BINARY_DIR}/layer_checks/${name}.cpp)
    file(CONFIGURE OUTPUT ${probe} CONTENT "#include ${header}\n")
    set(test Layers.${name})
    add_test(NAME ${test}
      COMMAND ${CMAKE_CXX_COMPILER} -std=c++20 -fsyntax-only
              "-I$<JOIN:$<TARGET_PROPERTY:hopstone_${layer},INCLUDE_DIRECTORIES>,;-I>"
              ${probe}
      COMMAND_EXPAND_LISTS)
    string(REGEX REPLACE "^[<\"](.*)[>\"]$" "\\1" bare "${header}")
    string(REPLACE "." "\\." bare "${bare}")
    if(expect STREQUAL "hidden")
      set_tests_properties(${test} PROPERTIES
        PASS_REGULAR_EXPRESSION "${bare}[^\n]*(No such file|not found)")
    elseif(expect STREQUAL "guarded")
      set_tests_properties(${test} PROPERTIES PASS_REGULAR_EXPRESSION "is for src/platform only")
    endif()
    set_tests_properties(${test} PROPERTIES LABELS layers)
  endforeach()
  add_test(NAME Layers.NoIncludeClimbsOutOfItsFolder
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR}/src
            -P ${CMAKE_SOURCE_DIR}/cmake/check_relative_includes.cmake)
  set_tests_properties(Layers.NoIncludeClimbsOutOfItsFolder PROPERTIES LABELS layers)
endfunction()
