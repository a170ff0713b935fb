// Replay text -> replay lines. Besides never crashing, a replay that reads must write back
// as text that reads to the same lines.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/input/replay_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto script = hop::ReplayScript::parse(text, "fuzz.txt", &error);
    if (!script) return 0;
    std::string written;
    for (const hop::ReplayLine& line : script->lines()) written += line.text() + "\n";
    auto again = hop::ReplayScript::parse(written, "again.txt", &error);
    if (!again || again->lines().size() != script->lines().size()) std::abort();
    for (std::size_t i = 0; i < again->lines().size(); ++i)
        if (again->lines()[i].text() != script->lines()[i].text()) std::abort();
    return 0;
}
