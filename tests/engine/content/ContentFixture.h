/*
 * Gives each test its own empty resource and scene folders by pointing the global roots of
 * Resources and SceneFiles at a temp directory, then puts the old roots back. Tests write their
 * JSON first and load it afterwards. A derived SetUp must call this one before writing, since the
 * directory path is chosen here.
 */
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/content/Resources.h"
#include "engine/content/SceneFiles.h"
#include "tests/engine/content/ContentTestTypes.h"

namespace contenttest {

// A fresh resource and scene folder per test, filled by the test itself.
class ContentFixture : public ::testing::Test {
protected:
    void SetUp() override {
        static int counter = 0;
        // The process id separates test programs running at once, the counter separates tests
        // within one.
        _dir = std::filesystem::temp_directory_path() /
               ("lassodrop_content_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        std::filesystem::create_directories(_dir / "resources");
        std::filesystem::create_directories(_dir / "scenes");
        _oldRoot = eng::Resources::Root();
        _oldScenes = eng::SceneFiles::Root();
        eng::Resources::SetRoot((_dir / "resources").string());
        eng::SceneFiles::SetRoot((_dir / "scenes").string());
        eng::Resources::Clear();
        eng::SceneFiles::Clear();
        // The hook log is shared by the whole process, so entries of an earlier test would
        // otherwise remain.
        HookLog().clear();
    }
    void TearDown() override {
        eng::Resources::Clear();
        eng::SceneFiles::Clear();
        eng::Resources::SetRoot(_oldRoot);
        eng::SceneFiles::SetRoot(_oldScenes);
        std::error_code ec;
        // The error_code overload reports a failed removal without throwing.
        std::filesystem::remove_all(_dir, ec);
    }
    // Writes <resources>/<path>.json.
    void Write(const std::string& path, const std::string& text) { WriteFile(_dir / "resources" / (path + ".json"), text); }
    void WriteScene(const std::string& name, const std::string& text) {
        WriteFile(_dir / "scenes" / (name + ".json"), text);
    }

private:
    static void WriteFile(const std::filesystem::path& file, const std::string& text) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary);
        out << text;
    }
    std::filesystem::path _dir;
    std::string _oldRoot, _oldScenes;
};

}  // namespace contenttest
