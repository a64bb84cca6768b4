#pragma once
#include <filesystem>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace game {

struct LevelsConfig;

// Loads every piece of authored content the way the game does and reports each problem on one line as
// "file: /json/pointer: message" (file relative to the content folder). Also gathers which component
// types each level uses.
class ContentValidator {
public:
    explicit ContentValidator(std::filesystem::path contentDir);

    // Runs every check; returns the problems found (also kept in Problems()).
    const std::vector<std::string>& Run();
    const std::vector<std::string>& Problems() const { return _problems; }
    // Component type -> one-based numbers of the levels whose chunks hold it.
    const std::map<std::string, std::set<int>>& Coverage() const { return _coverage; }
    void PrintCoverage(std::ostream& out) const;

private:
    void Report(const std::string& file, const std::string& pointer, const std::string& message);
    void Capture(const std::vector<std::string>& loggedErrors);
    void CheckResources();
    void CheckPictures();
    void CheckScenes();
    void CheckNodes(const std::string& file, const nlohmann::json& node, const std::string& pointer);
    void CheckStyleCatalogue(const std::string& file, const nlohmann::json& component, const std::string& pointer);
    void CheckRemoteConfigAndLevels();
    void CheckCupSets();
    void CheckStrings();
    void CheckLevelVariety(const LevelsConfig& parsed);
    void CheckSolutions(int levelCount);
    void CollectCoverage(int levelNumber, const std::string& chunkPath);

    std::filesystem::path _contentDir;
    std::vector<std::string> _problems;
    std::map<std::string, std::set<int>> _coverage;
    std::set<std::string> _localizationKeys;
};

}  // namespace game
