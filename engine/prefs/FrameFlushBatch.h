#pragma once
#include "engine/core/EngineSystem.h"
#include "engine/prefs/PrefsStore.h"

namespace eng {

// Holds a flush batch open on the store from the start of each frame to its end (before drawing): the
// values written during a frame (a won level saves stars, coins, the next level...) are made durable
// with one flush at the frame's end instead of one flush, two file syncs, per value in the middle of it.
class FrameFlushBatch final : public EngineSystem {
public:
    explicit FrameFlushBatch(PrefsStore& store) : _store(store) {}
    void BeginFrame(float) override;
    void EndFrame() override { Close(); }
    void Detached() override { Close(); }

private:
    void Close();
    PrefsStore& _store;
    bool _open = false;
};

}  // namespace eng
