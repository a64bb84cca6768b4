/*
 * Turns a level index into a built ChunkedLevel. The index picks a LevelConfig, the names in it
 * are loaded as chunk templates, and Construct receives the lasso template, the border templates
 * or both. A chunk that can't be used is logged and replaced by a fallback, so a bad list entry
 * still gives a level. A template reference needed from the manager itself throws std::logic_error
 * when it is empty. The Resolve methods and GetLassoFinishTrigger hand out the connector and
 * finish templates, not instances.
 */
#include "game/level/LevelsManager.h"

#include <algorithm>
#include <stdexcept>

#include "engine/content/Resources.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/geometry/Rng.h"
#include "game/level/BorderChunk.h"
#include "game/level/ChunkConnector.h"
#include "game/level/ChunkedLevel.h"
#include "game/level/FinishesConfig.h"
#include "game/level/LassoChunk.h"
#include "game/data/GameData.h"
#include "game/finish/FinishTrigger.h"

namespace game {

namespace {
// Chunk names come from the remote level list: only plain names may reach a resource path.
bool IsPlainName(const std::string& name) {
    // Dots and slashes fail the test, so a name such as ../A can't leave the base folder. The
    // spelled-out ranges don't depend on the locale.
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

// Null for a name that isn't plain, for a missing template and for a template whose entity has no
// T. The result points into the template, which is not a live chunk.
template <class T>
const T* LoadChunk(std::string_view basePath, const std::string& name) {
    if (!IsPlainName(name)) return nullptr;
    const eng::Entity* prototype = eng::Resources::LoadTemplate(std::string(basePath) + name);
    return prototype ? prototype->GetComponent<T>() : nullptr;
}

// An enumeration can hold a number that has no enumerator. The test relies on values that run from
// 0 without gaps and on Right being the last.
bool InRange(BorderChunkInput input) {
    auto i = static_cast<int>(input);
    return i >= 0 && i <= static_cast<int>(BorderChunkInput::Right);
}
// Custom counts as in range, so a chunk with that output loads; the connector lookup turns it down
// on its own.
bool InRange(BorderChunkOutput output) {
    auto i = static_cast<int>(output);
    return i >= 0 && i <= static_cast<int>(BorderChunkOutput::Custom);
}
}  // namespace

int LevelsManager::ResolveLevelConfigIndex(int levelIndex, int levelsCount) {
    levelIndex = std::max(0, levelIndex);
    if (levelIndex < levelsCount) return levelIndex;
    // With 20 levels m is 10, so index 25 draws from 10 to 19; with 8 levels m is 3, and with 3
    // levels the whole list is open. The count must be above zero, or there is nothing to draw
    // from.
    const int m = std::clamp(levelsCount - 5, 0, 10);
    // A local generator seeded from the index alone needs no saved state and leaves the global one
    // untouched. A change to the seed, the bounds or the list length gives players other levels
    // past the end.
    eng::Rng rng(static_cast<std::uint64_t>(levelIndex) * 5u);
    return rng.Range(m, levelsCount);
}

ChunkedLevel& LevelsManager::InstantiateLevel(int levelIndex) {
    return InstantiateLevel(levelIndex, GameData::Inst().GetLevelConfigs());
}

ChunkedLevel& LevelsManager::InstantiateLevel(int levelIndex, const std::vector<LevelConfig>& levels) {
    // Caught here because an index can't be resolved in an empty list; the empty config then leads
    // to the fallback lasso chunk.
    if (levels.empty()) {
        eng::Log::Error("Empty level list. Fallback to lasso level");
        return InstantiateLevel(LevelConfig{});
    }
    const int index = ResolveLevelConfigIndex(levelIndex, static_cast<int>(levels.size()));
    return InstantiateLevel(levels[static_cast<std::size_t>(index)]);
}

ChunkedLevel& LevelsManager::InstantiateLevel(const LevelConfig& config) {
    const ChunkedLevel* base = chunkedLevelBase.Get();
    if (!base) throw std::logic_error("LevelsManager has no level root template");
    ChunkedLevel& level = *GetScene().Instantiate(base->GetEntity()).GetComponent<ChunkedLevel>();

    if (config.lasso.empty() && config.borders.empty()) {
        eng::Log::Error("Empty config. Fallback to lasso level");
        level.Construct(*this, LassoChunkOrFallback({}));
        return level;
    }
    std::vector<const BorderChunk*> borders;
    // Only the last border has to hold a finish: of three, that is i = 2, where i + 1 equals the
    // size.
    for (std::size_t i = 0; i < config.borders.size(); ++i)
        borders.push_back(&BorderChunkOrFallback(config.borders[i], i + 1 == config.borders.size()));
    // The span views the local vector, so it is valid only during the Construct call.
    if (config.lasso.empty())
        level.Construct(*this, std::span<const BorderChunk* const>(borders));
    else if (borders.empty())
        level.Construct(*this, LassoChunkOrFallback(config.lasso));
    else
        level.Construct(*this, LassoChunkOrFallback(config.lasso), std::span<const BorderChunk* const>(borders));
    return level;
}

const LassoChunk* LevelsManager::LoadLassoChunk(const std::string& name) {
    return LoadChunk<LassoChunk>(LassoChunksBasePath, name);
}

const BorderChunk* LevelsManager::LoadBorderChunk(const std::string& name) {
    const BorderChunk* chunk = LoadChunk<BorderChunk>(BorderChunksBasePath, name);
    // Refused at load time, so the chunk gives way to the fallback before its values can make a
    // connector lookup throw.
    if (chunk && (!InRange(chunk->input) || !InRange(chunk->output))) {
        eng::Log::Error("Border chunk " + name + " has an input or output out of range");
        return nullptr;
    }
    return chunk;
}

// An empty name asks for the fallback without logging; an error is logged only for a name that
// fails to load.
const LassoChunk& LevelsManager::LassoChunkOrFallback(const std::string& name) const {
    if (!name.empty()) {
        if (const LassoChunk* chunk = LoadLassoChunk(name)) return *chunk;
        eng::Log::Error("No lasso chunk at path " + std::string(LassoChunksBasePath) + name);
    }
    if (!fallbackLassoChunk) throw std::logic_error("LevelsManager has no fallback lasso chunk");
    return *fallbackLassoChunk;
}

// A last chunk without a finish is dropped even though it loaded. The fallback is returned without
// that test, so it must bring a finish of its own.
const BorderChunk& LevelsManager::BorderChunkOrFallback(const std::string& name, bool last) const {
    const BorderChunk* chunk = LoadBorderChunk(name);
    if (!chunk) {
        eng::Log::Error("No border chunk at path " + std::string(BorderChunksBasePath) + name);
    } else if (last && !chunk->GetFinishTrigger()) {
        eng::Log::Error("No finish in the last border chunk " + name + ". Fallback to border chunk");
        chunk = nullptr;
    }
    if (chunk) return *chunk;
    if (!fallbackBorderChunk) throw std::logic_error("LevelsManager has no fallback border chunk");
    return *fallbackBorderChunk;
}

const ChunkConnector& LevelsManager::ResolveLassoChunkConnector(BorderChunkInput input) const {
    const eng::Ref<ChunkConnector>* slot = nullptr;
    switch (input) {
        case BorderChunkInput::Left: slot = &connectorLassoLeft; break;
        case BorderChunkInput::Center: slot = &connectorLassoCenter; break;
        case BorderChunkInput::Right: slot = &connectorLassoRight; break;
        // Reached by a number outside the enumeration.
        default: throw std::out_of_range("input");
    }
    if (!slot->Get()) throw std::logic_error("LevelsManager has no lasso connector for that input");
    return **slot;
}

const ChunkConnector& LevelsManager::ResolveBorderChunkConnector(BorderChunkOutput output,
                                                                 BorderChunkInput input) const {
    // Has to be tested apart, since Custom passes InRange but has no row in the table below.
    if (output == BorderChunkOutput::Custom) throw std::invalid_argument("Custom output is not supported for connector");
    if (!InRange(output)) throw std::out_of_range("output");
    if (!InRange(input)) throw std::out_of_range("input");
    // Rows are the output of the upper lookup key, columns the input: Left with Right reads row 0,
    // column 2. Both enumerations must therefore run Left, Center, Right from 0.
    const eng::Ref<ChunkConnector>* table[3][3] = {
        {&connectorBorderLeftLeft, &connectorBorderLeftCenter, &connectorBorderLeftRight},
        {&connectorBorderCenterLeft, &connectorBorderCenterCenter, &connectorBorderCenterRight},
        {&connectorBorderRightLeft, &connectorBorderRightCenter, &connectorBorderRightRight},
    };
    const eng::Ref<ChunkConnector>& slot = *table[static_cast<int>(output)][static_cast<int>(input)];
    if (!slot.Get()) throw std::logic_error("LevelsManager has no border connector for that pair");
    return *slot;
}

// Null when there is no finishes config or its lasso finish is empty, so callers have to check.
const FinishTrigger* LevelsManager::GetLassoFinishTrigger() const {
    const FinishesConfig* config = finishes.Get();
    return config ? config->lassoCenterFinish.Get() : nullptr;
}

}  // namespace game
