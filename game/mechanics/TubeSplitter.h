#pragma once
#include <vector>

#include "game/mechanics/Tube.h"

namespace game {

struct PathSplits {
    Tube::PathPoints path;
    // The branch's pipe, drawn from the end of the entry path along the branch (optional).
    eng::Ref<VolumeLineRenderer> pipeRenderer;

    const Tube::PathPoints& Path() const { return path; }

    template <class B>
    static void Describe(B& b) {
        b.Field("path", &PathSplits::path).Field("pipeRenderer", &PathSplits::pipeRenderer);
    }
};

// A tube that sends each ball down one of its branches, chosen at random, after its entry path.
class TubeSplitter : public Tube {
public:
    std::vector<PathSplits> pathsSplit;

    template <class B>
    static void Describe(B& b) {
        Tube::Describe(b);
        b.Field("pathsSplit", &TubeSplitter::pathsSplit);
    }

    void Start() override;

protected:
    void StartCarrying(eng::phys::Body& body, const PathPoints& path, std::optional<TubeConnectedInfo> next) override;

private:
    eng::Routine CarrySplit(eng::Ref<eng::phys::Body> body, PathPoints path, std::optional<TubeConnectedInfo> next);
};

}  // namespace game
