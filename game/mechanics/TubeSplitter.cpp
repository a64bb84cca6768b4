#include "game/mechanics/TubeSplitter.h"

#include "engine/geometry/Rng.h"

namespace game {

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
