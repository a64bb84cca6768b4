#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace eng {

// Reads a whole file as one JSON document. False with a message (no file name) when it is missing,
// unreadable, empty or not valid JSON.
bool ReadJsonFile(const std::string& file, nlohmann::json& out, std::string& error);

}  // namespace eng
