#include "game/mechanics/TubeSplitter.h"

#include "engine/geometry/Rng.h"

namespace game {

void TubeSplitter::Start() {
    // The branches' pipes start where the entry path was authored to end, before a free end is pushed out.
    const eng::Entity* entryEnd = startPath.empty() ? nullptr : startPath.back().Get();
    const eng::Vec3 entryEndPosition = entryEnd ? entryEnd->GetTransform().Position() : eng::Vec3{};
    Tube::Start();
    for (const PathSplits& branch : pathsSplit) {
        VolumeLineRenderer* renderer = branch.pipeRenderer.Get();
        if (!renderer) continue;
        const eng::Transform& space = renderer->GetTransform();
        std::vector<eng::Vec2> points;
        if (entryEnd) points.push_back(space.InverseTransformPoint(entryEndPosition).XY());
        for (const auto& point : branch.path)
            if (point) points.push_back(space.InverseTransformPoint(point->GetTransform().Position()).XY());
        if (points.size() >= 2) renderer->UpdateMesh(points, 0, 0);
    }
}

void TubeSplitter::StartCarrying(eng::phys::Body& body, const PathPoints& path, std::optional<TubeConnectedInfo> next) {
    if (pathsSplit.empty()) {
        Tube::StartCarrying(body, path, next);
        return;
    }
    StartRoutine(CarrySplit(eng::Ref<eng::phys::Body>(&body), path, next));
}

// The entry leg ends inside the splitter; only the branch leg hands the ball on or shoots it out.
eng::Routine TubeSplitter::CarrySplit(eng::Ref<eng::phys::Body> body, PathPoints path,
                                      std::optional<TubeConnectedInfo> next) {
    const PathSplits& branch =
        pathsSplit[static_cast<std::size_t>(eng::Rng::Global().Range(0, static_cast<int>(pathsSplit.size())))];
    const PathPoints branchPath = branch.Path();
    co_await Carry(body, std::move(path), next, false);
    if (!body) co_return;
    co_await Carry(body, branchPath, next, true);
}

}  // namespace game
