# The game's object types are registered per subsystem folder: src/game/<folder>/
# <folder>_types.cpp defines HOPSTONE_OBJECT_TYPES(<folder>). This writes the one function
# that calls them all, so a new folder needs no edit anywhere else. (Self-registering
# static objects would be dropped by the linker from a static library.)
function(hopstone_object_type_registry target)
  # Globbing the files themselves (not the folders) makes a new registration file re-run
  # the configuration.
  file(GLOB files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/game/*/*_types.cpp)
  list(SORT files)
  set(declarations "")
  set(calls "")
  foreach(file ${files})
    get_filename_component(dir ${file} DIRECTORY)
    get_filename_component(folder ${dir} NAME)
    get_filename_component(stem ${file} NAME_WE)
    if(stem STREQUAL "${folder}_types")
      string(APPEND declarations "void registerObjectTypesOf_${folder}(ObjectTypes& types);\n")
      string(APPEND calls "    registerObjectTypesOf_${folder}(types);\n")
    endif()
  endforeach()
  set(out ${CMAKE_BINARY_DIR}/generated/all_object_types.cpp)
  set(text "// Written by cmake/object_types.cmake from the src/game/*/*_types.cpp files.\n")
  string(APPEND text "#include \"game/types/game_types.h\"\n\nnamespace hop {\n\n")
  string(APPEND text "${declarations}\nvoid registerAllObjectTypes(ObjectTypes& types) {\n")
  string(APPEND text "${calls}}\n\n}  // namespace hop\n")
  file(CONFIGURE OUTPUT ${out} CONTENT "${text}" @ONLY)
  target_sources(${target} PRIVATE ${out})
endfunction()
