#pragma once
// A fresh folder per test for store files, with the log captured instead of printed.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/log.h"

namespace hop::store_test {

class StoreFolder : public ::testing::Test {
  protected:
    Log quiet;  // what the stores under test report
    Log& log() { return quiet; }

    std::string folder;
    std::string path;  // where the store under test lives

    void SetUp() override {
        log().setEcho(false);
        log().clear();
        char pattern[] = "/tmp/hopstone-store-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        path = folder + "/progress.db";
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    /// Names of the files in the folder, sorted.
    std::vector<std::string> fileNames() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    /// The first log line holding every one of the parts, or empty.
    std::string logLineWith(std::initializer_list<std::string_view> parts) {
        for (const std::string& line : log().lines()) {
            bool all = true;
            for (std::string_view part : parts) all = all && line.find(part) != std::string::npos;
            if (all) return line;
        }
        return {};
    }
};

inline std::string readFile(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeFile(const std::string& name, std::string_view bytes) {
    std::ofstream(name, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

}  // namespace hop::store_test
