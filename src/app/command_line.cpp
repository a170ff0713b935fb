/*
 * Turns the program's arguments into an Options value or one error message, and finds output files
 * that would land on files the run has to keep. parseCommandLine works on the text alone and never
 * touches the disk, so a path it accepts may still not exist. outputClash is a separate step for
 * afterwards: it takes the parsed options and the progress store's path, and asks the file system
 * through sameFile whether two names mean one file. Both report trouble as text and leave printing
 * and exiting to the caller.
 */
#include "app/command_line.h"

#include <charconv>
#include <filesystem>
#include <system_error>

#include "platform/engine/file_reading.h"

namespace hop {
namespace {

// Accepts the text only if all of it is one decimal number that fits a long. from_chars stops at
// the first character it can't use, so "12a" ends at the "a" and fails the p == end test; empty
// text, a leading space, a leading "+" and an overflow are refused too. A minus sign passes, so
// callers check the range.
bool parseLong(const std::string& text, long& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end;
}

// Two names for one file: the same entry (a hard link, a link, a path spelt another way), or
// the same place for a file one of them would create.
bool sameFile(const std::string& a, const std::string& b) {
    namespace fs = std::filesystem;
    std::error_code error;
    if (fs::equivalent(a, b, error) && !error) return true;
    // Reached also when a file does not exist yet, which equivalent cannot match. weakly_canonical
    // resolves the part of the path that exists and tidies the rest, so "out.txt" and "./out.txt"
    // come out equal. The path is made absolute first, because a relative one with no existing
    // part would stay relative.
    const fs::path left = fs::weakly_canonical(fs::absolute(a, error), error);
    if (error) return false;
    const fs::path right = fs::weakly_canonical(fs::absolute(b, error), error);
    return !error && left == right;
}

}  // namespace

// Written by hand: a new option or a changed limit in parseCommandLine shows up here only if this
// text is edited with it.
std::string usageText() {
    return "usage: hopstone [options]\n"
           "  --headless            no window and no sound device; runs as fast as the CPU allows\n"
           "  --frames N            stop after N logic frames (100 frames = 1 s); headless runs\n"
           "                        without it end 1 s after the replay ends, or after 6000 "
           "frames\n"
           "  --scene N             start in scene N: 0 the main menu (the default), 51 the\n"
           "                        level select, 1-50 the levels (only those whose maps are\n"
           "                        made exist so far). A headless run of a scene that is not\n"
           "                        built exits with code 2\n"
           "  --level-file PATH     play the level map at PATH instead of a numbered scene\n"
           "  --store PATH          progress database to use instead of the player's own\n"
           "  --services PATH       service settings (web hosts, ad units, ad fill...) laid over\n"
           "                        the shipped and the player's own; a headless run uses the\n"
           "                        web and the ads only when given this\n"
           "  --input PATH          play back a recorded input replay\n"
           "  --record PATH         record this run's input to a replay file\n"
           "  --trace PATH          write one JSON line per frame, plus events, to PATH\n"
           "  --screenshot PATH     write a PNG of the last frame (use with --frames)\n"
           "  --window WxH          window (or headless screen) size in pixels, default 540x960\n"
           "  --renderer NAME       auto (default: the GPU if there is one), software or gpu\n"
           "  --dump-store          print every saved key and value as JSON and exit\n"
           "  --demo                show the art and animation demo scene\n"
           "  --help                show this text\n";
}

// Reads the arguments from left to right and stops at the first bad one, returning no Options at
// all. The program's own name must not be in args, since it would be refused as an unknown option.
// An option given twice keeps its last value, and --help does not end the reading, so a mistake
// after it is still an error.
ParseResult parseCommandLine(const std::vector<std::string>& args) {
    Options o;
    auto fail = [](std::string message) { return ParseResult{std::nullopt, std::move(message)}; };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the option's value and moves i past it, so the loop does not
        // read it as an option. One that starts with "--" counts as missing: "--trace --headless"
        // is an error, not a trace file named "--headless". A single dash passes, so "--frames -5"
        // gets as far as the number check. The reference a still names the option after i has
        // moved.
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--demo") {
            o.demo = true;
        } else if (a == "--dump-store") {
            o.dumpStore = true;
        } else if (a == "--frames" || a == "--scene") {
            long n = 0;
            if (!value(v)) return fail(a + " needs a number");
            if (!parseLong(v, n) || n < 0)
                return fail(a + ": " + quotedForMessage(v) + " is not a whole number of 0 or more");
            if (a == "--frames") {
                o.frames = n;
            } else {
                // Here v is known to be digits only, so it goes into the message unquoted.
                if (n > 51) return fail("--scene: " + v + " is not a scene (0 to 51)");
                o.scene = static_cast<int>(n);
            }
        } else if (a == "--window") {
            if (!value(v)) return fail("--window needs a size such as 540x960");
            size_t x = v.find('x');
            long w = 0, h = 0;
            // "540x960" splits at index 3 into "540" and "960". A second x stays in the right
            // half, so "540x960x2" fails as a number. The limits are tested on the longs, before
            // the casts to int.
            if (x == std::string::npos || !parseLong(v.substr(0, x), w) ||
                !parseLong(v.substr(x + 1), h) || w < 64 || h < 64 || w > 8192 || h > 8192)
                return fail("--window: " + quotedForMessage(v) +
                            " is not a size such as 540x960 (64 to 8192 pixels a side)");
            o.windowWidth = static_cast<int>(w);
            o.windowHeight = static_cast<int>(h);
        } else if (a == "--renderer") {
            if (!value(v)) return fail("--renderer needs one of auto, software, gpu");
            auto choice = parseRendererChoice(v);
            if (!choice)
                return fail("--renderer: " + quotedForMessage(v) +
                            " is not one of auto, software, gpu");
            o.renderer = *choice;
        } else if (a == "--level-file" || a == "--store" || a == "--input" || a == "--record" ||
                   a == "--trace" || a == "--screenshot" || a == "--services") {
            // An empty argument is refused as well, because an empty path stands for "not given"
            // in the checks further on.
            if (!value(v) || v.empty()) return fail(a + " needs a path");
            if (a == "--level-file")
                o.levelFile = v;
            else if (a == "--store")
                o.storePath = v;
            else if (a == "--input")
                o.inputPath = v;
            else if (a == "--record")
                o.recordPath = v;
            else if (a == "--trace")
                o.tracePath = v;
            else if (a == "--services")
                o.servicesPath = v;
            else
                o.screenshotPath = v;
        } else {
            return fail("unknown option " + quotedForMessage(a));
        }
    }
    // Tested after the loop, so the order of the two options does not matter. Scene 0 is a real
    // choice, hence the comparison with >= 0.
    if (o.scene >= 0 && !o.levelFile.empty())
        return fail("--scene and --level-file cannot be used together");
    if (!o.inputPath.empty() && !o.recordPath.empty())
        return fail("--input and --record cannot be used together");
    return {o, ""};
}

std::string quotedPath(const std::string& path) {
    // Long enough for any real path; a longer one is cut, not echoed without end.
    constexpr std::size_t kPathChars = 1024;
    return quotedForMessage(path, kPathChars);
}

// Returns the message for the first clash found, or an empty string if there is none. The store is
// judged by storePath, not by options.storePath.
std::string outputClash(const Options& options, const std::string& storePath) {
    struct Named {
        std::string_view what;
        // A reference, so an entry is valid only as long as the string it was made from.
        const std::string& path;
    };
    const Named outputs[] = {{"--trace", options.tracePath},
                             {"--record", options.recordPath},
                             {"--screenshot", options.screenshotPath}};
    // SQLite's journals hold the newest saves until they are folded into the file.
    const std::string wal = storePath + "-wal", shm = storePath + "-shm",
                      journal = storePath + "-journal";
    const Named kept[] = {{"the progress store", storePath},
                          {"the progress store's journal", wal},
                          {"the progress store's journal", shm},
                          {"the progress store's journal", journal},
                          {"the replay played (--input)", options.inputPath},
                          {"the map played (--level-file)", options.levelFile},
                          {"the service settings (--services)", options.servicesPath}};
    for (size_t i = 0; i < std::size(outputs); ++i) {
        const Named& out = outputs[i];
        if (out.path.empty()) continue;
        for (const Named& other : kept) {
            // The kept file need not exist: with the store at "p.db", "--trace ./p.db-wal" is
            // refused even before SQLite has made that journal.
            if (!other.path.empty() && sameFile(out.path, other.path))
                return std::string(out.what) + ": " + quotedPath(out.path) + " is " +
                       std::string(other.what) + "; writing there would destroy it";
        }
        // Starting at i + 1 compares each pair of outputs once and never an output with itself.
        for (size_t j = i + 1; j < std::size(outputs); ++j) {
            if (!outputs[j].path.empty() && sameFile(out.path, outputs[j].path))
                return std::string(out.what) + " and " + std::string(outputs[j].what) +
                       " name one file " + quotedPath(out.path);
        }
    }
    return {};
}

}  // namespace hop
