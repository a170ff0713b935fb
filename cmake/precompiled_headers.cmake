# Headers that nearly every file includes, parsed once per build instead of once per file:
# the standard library for the layers, and for the tests also GoogleTest, JSON and the
# engine's core. A compiled header serves only files compiled with the same definitions,
# so the platform (which sees its libraries' own) has one, game, scenes and app share the
# game's (REUSE_FROM), and every test program shares the test support library's. CMake
# compiles them with -Winvalid-pch, so one that does not fit stops the build instead of
# being skipped without a word.
#
# A compiled header makes what it holds visible to every file, so a file that forgets an
# include still builds here. The release and fuzz builds compile without them and so keep
# every file honest about what it includes. (GCC 12 also loses track of the standard
# headers being system headers when they come from a compiled header, and at -O3 reports
# its false alarms inside them.)

set(HOPSTONE_STANDARD_HEADERS
  <algorithm> <array> <cmath> <cstddef> <cstdint> <functional> <map> <memory> <optional>
  <string> <string_view> <utility> <vector>)

# hopstone_precompile_layers(<layer> <layers that reuse its header>...)
function(hopstone_precompile_layers first)
  target_precompile_headers(hopstone_${first} PRIVATE ${HOPSTONE_STANDARD_HEADERS})
  foreach(layer ${ARGN})
    target_precompile_headers(hopstone_${layer} REUSE_FROM hopstone_${first})
  endforeach()
endfunction()

# hopstone_precompile_tests(<support library> <test programs>...)
function(hopstone_precompile_tests support)
  target_precompile_headers(${support} PRIVATE
    ${HOPSTONE_STANDARD_HEADERS} <filesystem> <fstream>
    <gtest/gtest.h> <gmock/gmock.h> <nlohmann/json.hpp>
    [["platform/engine/engine.h"]] [["platform/engine/log.h"]]
    [["platform/services/services.h"]])
  foreach(program ${ARGN})
    target_precompile_headers(${program} REUSE_FROM ${support})
  endforeach()
endfunction()
