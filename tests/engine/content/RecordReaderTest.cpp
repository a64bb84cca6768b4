/*
 * Checks how ReadRecord fills plain structs from JSON through their Describe functions, including
 * a vector of nested structs. One test covers lenient input, where unknown, missing and null
 * members are accepted; the other covers wrong types, which fail with a located message.
 */
#include <gtest/gtest.h>

#include "engine/content/RecordReader.h"

namespace {

struct LevelEntry {
    std::string lasso;
    std::vector<std::string> borders;
    template <class B>
    static void Describe(B& b) {
        b.Field("lasso", &LevelEntry::lasso).Field("borders", &LevelEntry::borders);
    }
};

struct LevelList {
    std::vector<LevelEntry> levels;
    // A default other than zero shows whether a missing member was left alone or cleared.
    int version = 3;
    template <class B>
    static void Describe(B& b) {
        b.Field("levels", &LevelList::levels).Field("version", &LevelList::version);
    }
};

}  // namespace

TEST(RecordReader, FillsMembersByNameIgnoringUnknownAndKeepingMissing) {
    auto j = nlohmann::json::parse(R"({"levels": [{"lasso": "L3", "borders": ["B7", "B9"], "note": "x"},
                                                   {"borders": ["B1"]}, {"lasso": null}], "extra": {"a": 1}})");
    LevelList list;
    std::string error;
    ASSERT_TRUE(eng::ReadRecord(j, list, error)) << error;
    EXPECT_TRUE(error.empty());
    ASSERT_EQ(list.levels.size(), 3u);
    EXPECT_EQ(list.levels[0].lasso, "L3");
    EXPECT_EQ(list.levels[0].borders, (std::vector<std::string>{"B7", "B9"}));
    // Entry 1 has no lasso and entry 2 has a null one; neither makes the read fail.
    EXPECT_EQ(list.levels[1].lasso, "");
    EXPECT_TRUE(list.levels[2].borders.empty());
    EXPECT_EQ(list.version, 3);
}

TEST(RecordReader, WrongTypesAreErrorsWithThePointerAndLeaveTheRecord) {
    LevelList list;
    // 9 differs from the default 3, so a record reset to its defaults would be noticed too.
    list.version = 9;
    std::string error;
    for (const auto& [text, message] : std::vector<std::pair<const char*, const char*>>{
             {R"({"levels": [{"lasso": "L1", "borders": ["B7", 9]}]})", "/levels/0/borders/1: expected a string"},
             {R"({"levels": {"lasso": "L1"}})", "/levels: expected an array"},
             {R"({"version": "two"})", "/version: expected an integer"},
             {R"([1])", "expected an object"}}) {
        EXPECT_FALSE(eng::ReadRecord(nlohmann::json::parse(text), list, error)) << text;
        EXPECT_EQ(error, message);
        // In the first text "L1" and "B7" are valid and come before the bad 9, yet no partly read
        // level may reach the list.
        EXPECT_TRUE(list.levels.empty());
        EXPECT_EQ(list.version, 9);
    }
}
