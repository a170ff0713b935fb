/*
 * Turns JSON text into service settings through a table that maps each accepted field name to a
 * checker for its value. The loader walks the files in order, reads each within a size limit and
 * applies it over the result so far, so later files win field by field. Fields are written to a
 * copy that replaces the settings only when all of them passed, so a bad file leaves no partial
 * change behind.
 */
#include "platform/services/service_settings.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>

#include "platform/engine/file_reading.h"
#include "platform/engine/log.h"

namespace hop {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr std::size_t kMaxSettingsFileBytes = 64 * 1024;

/// One field of the file: checks its kind and writes it; false with a reason otherwise.
using FieldReader = std::function<bool(const json&, ServiceSettings&, std::string&)>;

// Builds a reader bound to one string member. Only the member pointer is captured, so a table
// entry serves whichever ServiceSettings it is handed. An empty string is refused unless
// mayBeEmpty is set, as it is for reviewError alone.
FieldReader text(std::string ServiceSettings::*field, bool mayBeEmpty = false) {
    return [field, mayBeEmpty](const json& v, ServiceSettings& s, std::string& why) {
        if (!v.is_string() || (!mayBeEmpty && v.get<std::string>().empty())) {
            why = mayBeEmpty ? "must be text" : "must be non-empty text";
            return false;
        }
        s.*field = v.get<std::string>();
        return true;
    };
}

// Both bounds are inclusive and tested on the double before the cast, so with the table's bounds
// the value fits T. For an integer member the cast drops the fraction: 1500.9 for connectTimeoutMs
// is stored as 1500.
template <class T>
FieldReader number(T ServiceSettings::*field, double low, double high) {
    return [field, low, high](const json& v, ServiceSettings& s, std::string& why) {
        if (!v.is_number() || v.get<double>() < low || v.get<double>() > high) {
            why = "must be a number from " + std::to_string(low) + " to " + std::to_string(high);
            return false;
        }
        s.*field = static_cast<T>(v.get<double>());
        return true;
    };
}

bool readFill(const json& v, ServiceSettings& s, std::string& why) {
    static const std::map<std::string, AdFill, std::less<>> fills = {
        {"always", AdFill::Always}, {"never", AdFill::Never}, {"fail", AdFill::Fail}};
    if (v.is_string()) {
        if (auto it = fills.find(v.get<std::string>()); it != fills.end()) {
            s.adFill = it->second;
            return true;
        }
    }
    why = "must be \"always\", \"never\" or \"fail\"";
    return false;
}

// Built on the first call and kept for the rest of the run. A name without an entry is rejected as
// unknown, so a new member of ServiceSettings needs one here before a file can set it.
const std::map<std::string, FieldReader, std::less<>>& fields() {
    static const std::map<std::string, FieldReader, std::less<>> table = {
        {"probeUrl", text(&ServiceSettings::probeUrl)},
        {"timeUrl", text(&ServiceSettings::timeUrl)},
        {"bannerUnit", text(&ServiceSettings::bannerUnit)},
        {"interstitialUnit", text(&ServiceSettings::interstitialUnit)},
        {"rewardedUnit", text(&ServiceSettings::rewardedUnit)},
        {"packageIdentifier", text(&ServiceSettings::packageIdentifier)},
        {"connectTimeoutMs", number(&ServiceSettings::connectTimeoutMs, 1, 120000)},
        {"totalTimeoutMs", number(&ServiceSettings::totalTimeoutMs, 1, 600000)},
        {"maxBodyBytes", number(&ServiceSettings::maxBodyBytes, 1, 16 << 20)},
        {"adFill", readFill},
        {"adLoadSeconds", number(&ServiceSettings::adLoadSeconds, 0, 60)},
        {"rewardedSeconds", number(&ServiceSettings::rewardedSeconds, 0.1, 120)},
        {"rewardedSkipAfterSeconds", number(&ServiceSettings::rewardedSkipAfterSeconds, 0, 120)},
        {"reviewError", text(&ServiceSettings::reviewError, true)},
        {"reviewAnswerSeconds", number(&ServiceSettings::reviewAnswerSeconds, 0, 60)},
    };
    return table;
}

}  // namespace

std::string shippedServiceSettingsPath() {
    return (fs::path(HOPSTONE_ASSET_DIR) / "services.json").string();
}

std::string playerServiceSettingsPath() {
    fs::path base;
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    // A relative or empty XDG_CONFIG_HOME is passed over in favour of HOME; with HOME unset or
    // empty too, the path becomes ./.config/hopstone/services.json.
    if (configHome != nullptr && fs::path(configHome).is_absolute()) {
        base = configHome;
    } else {
        const char* home = std::getenv("HOME");
        base = fs::path(home != nullptr && *home != '\0' ? home : ".") / ".config";
    }
    return (base / "hopstone" / "services.json").string();
}

bool applyServiceSettings(std::string_view text, ServiceSettings& settings, std::string& error) {
    // With exceptions off, a syntax error comes back as a discarded value, which is tested before
    // the object check so that it gets its own message.
    const json doc = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) {
        error = "not valid JSON";
        return false;
    }
    if (!doc.is_object()) {
        error = "not a JSON object";
        return false;
    }
    ServiceSettings changed = settings;
    for (const auto& [name, value] : doc.items()) {
        const auto it = fields().find(name);
        if (it == fields().end()) {
            error = "unknown field " + quotedForMessage(name);
            return false;
        }
        std::string why;
        if (!it->second(value, changed, why)) {
            error = "\"" + name + "\" " + why;
            return false;
        }
    }
    settings = std::move(changed);
    return true;
}

ServiceSettings loadServiceSettings(const std::vector<std::string>& files, Log& log) {
    ServiceSettings settings;
    for (const std::string& path : files) {
        std::error_code ignored;
        if (!fs::exists(path, ignored)) {
            if (path == shippedServiceSettingsPath())
                log.line("Service settings: the shipped file " + path +
                         " is missing; using the built-in values");
            continue;
        }
        std::string text, error;
        // The order matters: the text is applied only when the read succeeded, and either failure
        // is reported through error.
        if (!readBoundedFile(path, kMaxSettingsFileBytes, "service settings file", text, error) ||
            !applyServiceSettings(text, settings, error)) {
            log.line("Service settings: ignoring " + path + ": " + error +
                     "; the values beneath it hold");
        }
    }
    return settings;
}

}  // namespace hop
