#pragma once
// Where the device services reach out to: the web hosts of the daily reward, the three ad
// units, the package identifier, and how the desktop stand-ins behave (ad fill, the local
// review flow's answer). Shipped in assets/services.json; a player or a test may lay a file
// of its own over it. Every field a file leaves out keeps the value beneath it.
#include <string>
#include <string_view>
#include <vector>

namespace hop {

class Log;

/// Whether the house ads fill: every load succeeds, none ever answers, or every load fails.
enum class AdFill { Always, Never, Fail };

struct ServiceSettings {
    std::string probeUrl = "https://www.example.com/";
    std::string timeUrl = "http://worldclockapi.com/api/json/est/now";
    std::string bannerUnit = "ca-app-pub-0000000000000000/1000000001";
    std::string interstitialUnit = "ca-app-pub-0000000000000000/1000000002";
    std::string rewardedUnit = "ca-app-pub-0000000000000000/1000000003";
    std::string packageIdentifier = "org.hopstone.game";

    // The web client's limits: a reply that takes longer, or grows larger, is a network error.
    int connectTimeoutMs = 5000;
    int totalTimeoutMs = 10000;
    long maxBodyBytes = 64 * 1024;

    // The desktop's house ads.
    AdFill adFill = AdFill::Always;
    /// Seconds (of frames, whatever the time scale) from a load to its answer.
    float adLoadSeconds = 1.0f;
    /// The rewarded video's length; the reward comes when it has run to the end.
    float rewardedSeconds = 5.0f;
    /// The rewarded video can be skipped after this long (skipping grants nothing).
    float rewardedSkipAfterSeconds = 2.0f;

    // The desktop's local review flow: it answers a request with a ticket, or with this error
    // when set.
    std::string reviewError;
    float reviewAnswerSeconds = 0.5f;
};

/// The shipped settings file.
std::string shippedServiceSettingsPath();
/// "$XDG_CONFIG_HOME/hopstone/services.json" (or ~/.config/...), whether it exists or not.
std::string playerServiceSettingsPath();

/// Reads `files` in order over the built-in values: the shipped file, then the player's,
/// then one given on the command line. A missing file is skipped (the shipped one is
/// expected, so its absence is logged); a malformed one, or one with a field of the wrong
/// kind, is ignored as a whole and named in the log, so the values beneath it hold.
ServiceSettings loadServiceSettings(const std::vector<std::string>& files, Log& log);

/// Reads one settings text over `settings`; false with `error` set when it is not a JSON
/// object of known fields with values of the right kind (nothing is changed then).
bool applyServiceSettings(std::string_view json, ServiceSettings& settings, std::string& error);

}  // namespace hop
