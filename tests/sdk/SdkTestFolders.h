/*
 * Gives a test its own content and data folders under the system's temporary directory, with a
 * small string table already in place. SetUp builds them before the test body and TearDown deletes
 * them.
 */
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

// A fresh content folder and data folder per test, removed afterwards.
class SdkTestFolders : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Suite, test name and process id keep tests that run in parallel out of each other's
        // folders.
        _root = std::filesystem::temp_directory_path() /
                ("lassodrop-sdk-" + std::string(info->test_suite_name()) + "-" + info->name() + "-" +
                 std::to_string(::getpid()));
        // Clears leftovers of a run that ended before TearDown and had the same process id.
        std::filesystem::remove_all(_root);
        std::filesystem::create_directories(ContentDir() / "strings");
        std::filesystem::create_directories(DataDir());
        Write(ContentDir() / "strings" / "en.json", R"({"sdk_close": "Close", "level_label": "Level {0}"})");
    }
    void TearDown() override {
        // The error_code overload does not throw, so a failed cleanup does not fail the test.
        std::error_code error;
        std::filesystem::remove_all(_root, error);
    }

    std::filesystem::path ContentDir() const { return _root / "content"; }
    std::filesystem::path DataDir() const { return _root / "data"; }
    std::filesystem::path Root() const { return _root; }

    static void Write(const std::filesystem::path& file, const std::string& text) {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << text;
    }

private:
    std::filesystem::path _root;
};
