#pragma once
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace eng {

// JSON nesting allowed in any text the game reads (templates nest children up to 64 deep, two JSON
// levels each). The parser is iterative, but dumping or copying a value recurses once per level, so
// deeper texts are refused before they become values.
constexpr int MaxJsonDepth = 160;
// Authored content files (templates, scenes) are far smaller than this.
constexpr std::size_t MaxContentFileBytes = 4u << 20;

// Reads a file of at most maxBytes, never reading past that (a stream without end is refused too).
// False with a message (no file name) when it is missing, unreadable or too big.
bool ReadTextFile(const std::filesystem::path& file, std::size_t maxBytes, std::string& out, std::string& error);

// Parses one JSON document nested at most maxDepth arrays/objects deep. False with a message when the
// text is empty, not valid JSON or nested deeper.
bool ParseJson(std::string_view text, nlohmann::json& out, std::string& error, int maxDepth = MaxJsonDepth);

// Reads a whole file as one JSON document, with the limits above. False with a message (no file name)
// when it is missing, unreadable, too big, empty, too deep or not valid JSON.
bool ReadJsonFile(const std::string& file, nlohmann::json& out, std::string& error,
                  std::size_t maxBytes = MaxContentFileBytes);

}  // namespace eng
