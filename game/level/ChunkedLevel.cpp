/*
 * Assembles a level under its root and keeps the chunk records in play order. The Construct forms
 * place the lasso chunk first, if there is one, then pass the border templates to
 * ConstructInternal, which stacks them downwards and joins them with connectors. Records are
 * appended without clearing the list, so a second Construct would add to the first. The lookups
 * read that list afterwards.
 */
#include "game/level/ChunkedLevel.h"

#include <stdexcept>
#include <string>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/balls/BigBall.h"
#include "game/level/BorderChunk.h"
#include "game/level/ChunkConnector.h"
#include "game/level/FinishesConfig.h"
#include "game/level/LassoChunk.h"
#include "game/level/LevelsManager.h"
#include "game/finish/FinishTrigger.h"

namespace game {

const ChunkInfo& ChunkedLevel::GetChunkInfo(int index) const {
    if (index < 0 || index >= GetChunksAmount())
        throw std::out_of_range("Chunk index " + std::to_string(index) + " is out of range of " +
                                std::to_string(GetChunksAmount()) + " chunks");
    return _chunks[static_cast<std::size_t>(index)];
}

// On an empty level this asks for index -1 and so throws, whereas GetFinishTrigger returns null.
const ChunkInfo& ChunkedLevel::GetLastChunkInfo() const { return GetChunkInfo(GetChunksAmount() - 1); }

FinishTrigger* ChunkedLevel::GetFinishTrigger() const {
    return _chunks.empty() ? nullptr : _chunks.back().GetFinishTrigger();
}

// Does nothing in a level without a lasso chunk.
void ChunkedLevel::RegisterBigBall(BigBall& ball) {
    if (LassoChunk* chunk = _lassoChunk.Get()) chunk->RegisterBigBall(ball);
}

// Clones the template under the root, strips preview objects from the clone and remembers its
// chunk. It adds no record, because only the caller knows whether a finish belongs to it.
LassoChunk& ChunkedLevel::PlaceLassoChunk(const LassoChunk& lassoTemplate) {
    eng::Entity& root = GetEntity();
    eng::Entity& instance = GetScene().Instantiate(lassoTemplate.GetEntity(), &root);
    // Leftovers of chunk previews.
    for (int i = 0; i < instance.ChildCount(); ++i) {
        eng::Entity* child = instance.ChildAt(i);
        if (child && child->Name() == "PinHolder" && !child->PendingDestroy()) {
            GetScene().Destroy(*child);
            // Only the first match is removed.
            break;
        }
    }
    std::vector<ChunkConnector*> previews;
    for (int i = 0; i < instance.ChildCount(); ++i)
        if (eng::Entity* child = instance.ChildAt(i)) child->GetComponentsInChildren(previews, true);
    // Again only the first connector found goes, together with its whole entity.
    if (!previews.empty()) GetScene().Destroy(previews.front()->GetEntity());
    LassoChunk& chunk = *instance.GetComponent<LassoChunk>();
    _lassoChunk.Reset(&chunk);
    return chunk;
}

void ChunkedLevel::Construct(LevelsManager& manager, const LassoChunk& lassoTemplate) {
    LassoChunk& chunk = PlaceLassoChunk(lassoTemplate);
    FinishTrigger* finish = nullptr;
    if (const FinishTrigger* finishTemplate = manager.GetLassoFinishTrigger())
        finish = GetScene().Instantiate(finishTemplate->GetEntity()).GetComponent<FinishTrigger>();
    else
        eng::Log::Error("No finish for a lasso-only level");
    // The record is added even without a finish, so the finish of a lasso-only level can be null.
    _chunks.push_back(ChunkInfo::Lasso(chunk, finish));
}

// An empty list records no chunks at all.
void ChunkedLevel::Construct(LevelsManager& manager, std::span<const BorderChunk* const> borderTemplates) {
    ConstructInternal(manager, borderTemplates, BorderOnlyFirstStageY);
}

void ChunkedLevel::Construct(LevelsManager& manager, const LassoChunk& lassoTemplate,
                             std::span<const BorderChunk* const> borderTemplates) {
    LassoChunk& chunk = PlaceLassoChunk(lassoTemplate);
    // Must come before the border chunks, since the order of records is the order of play.
    _chunks.push_back(ChunkInfo::Lasso(chunk));
    ConstructInternal(manager, borderTemplates, LassoLevelFirstStageY);
}

void ChunkedLevel::Construct(LevelsManager& manager, const BorderChunk& borderTemplate) {
    // The array lives only for this call, which is enough because the span is not kept.
    const BorderChunk* one[] = {&borderTemplate};
    Construct(manager, std::span<const BorderChunk* const>(one));
}

void ChunkedLevel::Construct(LevelsManager& manager, const LassoChunk& lassoTemplate,
                             const BorderChunk& borderTemplate) {
    const BorderChunk* one[] = {&borderTemplate};
    Construct(manager, lassoTemplate, std::span<const BorderChunk* const>(one));
}

// Each border chunk is recorded one pass late, because its outgoing connector is created together
// with the chunk below it. previous and previousIn carry the waiting chunk and its incoming
// connector over to the next pass.
void ChunkedLevel::ConstructInternal(LevelsManager& manager, std::span<const BorderChunk* const> borderTemplates,
                                     float firstY) {
    eng::Scene& scene = GetScene();
    BorderChunk* previous = nullptr;
    ChunkConnector* previousIn = nullptr;
    const int count = static_cast<int>(borderTemplates.size());
    for (int k = 0; k < count; ++k) {
        // Border-only levels start at 17 - 5 = 12 and go on at -38 and -88; below a lasso chunk
        // the first stage is at 17 - 43 - 5 = -31.
        const float y = firstY + OffsetBetweenBorderChunksY * static_cast<float>(k);
        eng::Entity& instance = scene.Instantiate(borderTemplates[static_cast<std::size_t>(k)]->GetEntity(),
                                                  {0, y + BorderPartOffsetY + BorderConnectorOffsetY, 0},
                                                  eng::Quat{}, &GetEntity());
        BorderChunk& chunk = *instance.GetComponent<BorderChunk>();

        const ChunkConnector* connectorTemplate = nullptr;
        if (k == 0) {
            // No border chunk lies above the first one, so only its own input side selects the
            // connector.
            connectorTemplate = &manager.ResolveLassoChunkConnector(chunk.input);
        } else {
            // A chunk with another below it is not the end of the level, so its finish goes. The
            // pointer is cleared too, so that the chunk no longer refers to the destroyed object.
            if (FinishTrigger* oldFinish = previous->GetFinishTrigger()) scene.Destroy(oldFinish->GetEntity());
            previous->SetFinishTrigger(nullptr);
            BorderChunkOutput upper = previous->output;
            if (upper == BorderChunkOutput::Custom) {
                // The pairing comes from the remote level list: keep the level playable.
                eng::Log::Error("Custom output is not supported for connector");
                upper = BorderChunkOutput::Center;
            }
            connectorTemplate = &manager.ResolveBorderChunkConnector(upper, chunk.input);
        }
        // The height is measured from the stage's reference y, not from the shifted chunk: at y =
        // 12 the chunk goes to 2.3 and the connector to 39.2.
        ChunkConnector* connector = scene.Instantiate(connectorTemplate->GetEntity(), {0, y + ConnectorOffsetY, 0},
                                                      eng::Quat{}, &instance)
                                        .GetComponent<ChunkConnector>();
        // With three templates, pass 1 records chunk 0 and pass 2 records chunks 1 and 2. A single
        // template is recorded by the next line alone, in pass 0.
        if (k > 0) _chunks.push_back(ChunkInfo::Border(*previous, previousIn, connector));
        if (k == count - 1) _chunks.push_back(ChunkInfo::Border(chunk, connector, chunk.GetFinishTrigger()));
        previous = &chunk;
        previousIn = connector;
    }
}

}  // namespace game
