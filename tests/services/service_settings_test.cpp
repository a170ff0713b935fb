// The service settings: the shipped file, the player's own and the command line's laid over
// each other field by field; a broken file is ignored whole, named in the log.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/engine/log.h"
#include "platform/services/service_settings.h"

namespace hop::testing {
namespace {

namespace fs = std::filesystem;

// Each test gets its own log and an empty scratch folder, so the settings files it writes can't
// leak into the next test.
class ServiceSettingsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        log.setEcho(false);
        // The process id keeps two test processes running at the same time out of each other's
        // folder.
        folder = fs::temp_directory_path() / ("hopstone-settings-" + std::to_string(::getpid()));
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    std::string file(const std::string& name, const std::string& text) {
        const fs::path path = folder / name;
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the path is returned. Writing the same name again replaces the old text.
        std::ofstream(path) << text;
        return path.string();
    }

    Log log;
    fs::path folder;
};

TEST_F(ServiceSettingsTest, TheShippedFileReadsAndNamesEveryService) {
    const ServiceSettings s = loadServiceSettings({shippedServiceSettingsPath()}, log);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_TRUE(s.timeUrl.ends_with("/api/json/est/now")) << s.timeUrl;
    EXPECT_FALSE(s.probeUrl.empty());
    // Ad units in the ad network's form: a publisher, a slash, a unit.
    for (const std::string& unit : {s.bannerUnit, s.interstitialUnit, s.rewardedUnit})
        EXPECT_NE(unit.find('/'), std::string::npos) << unit;
    EXPECT_EQ(s.adFill, AdFill::Always);
}

TEST_F(ServiceSettingsTest, LaterFilesOverrideOnlyTheFieldsTheyHold) {
    const std::string shipped =
        file("shipped.json", R"({"probeUrl": "http://a/", "timeUrl": "http://b/now"})");
    const std::string player =
        file("player.json", R"({"timeUrl": "http://c/now", "adFill": "fail"})");
    const std::string given = file("given.json", R"({"adFill": "never", "maxBodyBytes": 100})");
    // The list runs from weakest to strongest. For adFill, the shipped file says nothing, the
    // player's says "fail" and the last says "never", so Never wins; timeUrl stays at the player's
    // value because the given file doesn't mention it.
    const ServiceSettings s =
        loadServiceSettings({shipped, player, given, (folder / "absent.json").string()}, log);
    EXPECT_EQ(s.probeUrl, "http://a/");
    EXPECT_EQ(s.timeUrl, "http://c/now");
    EXPECT_EQ(s.adFill, AdFill::Never);
    EXPECT_EQ(s.maxBodyBytes, 100);
    EXPECT_TRUE(log.lines().empty());  // a player without a file of their own is normal
}

TEST_F(ServiceSettingsTest, ABrokenFileIsIgnoredWholeAndNamed) {
    struct Case {
        const char* text;
        const char* reason;
    };
    const Case cases[] = {
        {"{\"timeUrl\": \"http://x/now\"", "not valid JSON"},
        {"[1, 2]", "not a JSON object"},
        {R"({"timeUrl": "http://x/now", "colour": "red"})", "unknown field 'colour'"},
        {R"({"timeUrl": 7})", "\"timeUrl\" must be non-empty text"},
        {R"({"timeUrl": ""})", "\"timeUrl\" must be non-empty text"},
        {R"({"timeUrl": "http://x/now", "adFill": "sometimes"})", "\"adFill\" must be"},
        {R"({"totalTimeoutMs": -5})", "\"totalTimeoutMs\" must be a number"},
        {"\xff\xfe garbage", "not valid JSON"},
    };
    const std::string shipped = file("shipped.json", R"({"timeUrl": "http://shipped/now"})");
    for (const Case& c : cases) {
        // Without this, lines from earlier cases would break the count of exactly one line per
        // broken file.
        log.clear();
        const std::string broken = file("broken.json", c.text);
        const ServiceSettings s = loadServiceSettings({shipped, broken}, log);
        EXPECT_EQ(s.timeUrl, "http://shipped/now") << c.text;
        // Neither file validly sets adFill, so this is the built-in default.
        EXPECT_EQ(s.adFill, AdFill::Always) << c.text;
        // An assertion, not an expectation: the checks below index the first line, which must
        // exist.
        ASSERT_EQ(log.lines().size(), 1u) << c.text;
        EXPECT_NE(log.lines()[0].find(broken), std::string::npos) << log.lines()[0];
        EXPECT_NE(log.lines()[0].find(c.reason), std::string::npos) << log.lines()[0];
    }
}

TEST_F(ServiceSettingsTest, ThePlayersFileLivesUnderTheConfigHome) {
    const char* old = std::getenv("XDG_CONFIG_HOME");
    // Copied because setenv may invalidate the pointer getenv returned.
    const std::string saved = old ? old : "";
    ::setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    EXPECT_EQ(playerServiceSettingsPath(), (folder / "hopstone" / "services.json").string());
    ::setenv("XDG_CONFIG_HOME", "relative/path", 1);  // not absolute: ignored, as the standard says
    EXPECT_TRUE(playerServiceSettingsPath().ends_with(".config/hopstone/services.json"));
    // Tests the pointer, not the copy, so a variable that was set but empty is restored as empty
    // instead of being removed.
    if (old)
        ::setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    else
        ::unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
}  // namespace hop::testing
