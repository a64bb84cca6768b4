/*
 * Counts checkpoints to show that a FrameFlushBatch added to the engine turns the flushes of one
 * frame into a single one, and that removing it brings immediate flushing back. ProgressWriter
 * supplies the load: three writes, each followed by a flush, in every frame.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/prefs/FrameFlushBatch.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "tests/engine/prefs/TempFolder.h"

namespace {

// Writes and flushes three values in every frame's update, as a won level saves its progress.
struct ProgressWriter : eng::EngineSystem {
    explicit ProgressWriter(eng::PrefsStore& s) : store(s) {}
    void AfterUpdate(float, float) override {
        for (const char* key : {"LevelIndex", "SoftCurrency", "LevelStars3"}) {
            store.SetInt(key, ++writes);
            store.Flush();
        }
    }
    eng::PrefsStore& store;
    int writes = 0;
};

TEST(FrameFlushBatch, TheFlushesOfAFrameAreMadeOnceAtItsEnd) {
    TempFolder folder;
    auto store = eng::SqlitePrefsStore::Open(folder.Path() / "prefs.db");
    eng::Engine engine;
    ProgressWriter writer(*store);
    engine.AddSystem(writer);
    engine.Advance(1);
    EXPECT_EQ(store->Checkpoints(), 3) << "without the batch, one per flush";

    eng::FrameFlushBatch batch(*store);
    engine.AddSystem(batch);
    engine.Advance(2);
    // Two frames ask for six flushes but add only one checkpoint each: 3 + 2 = 5.
    EXPECT_EQ(store->Checkpoints(), 5);

    engine.RemoveSystem(batch);
    store->Flush();
    EXPECT_EQ(store->Checkpoints(), 6) << "no batch left open";
    engine.RemoveSystem(writer);
    store.reset();
    auto reopened = eng::SqlitePrefsStore::Open(folder.Path() / "prefs.db");
    // Three frames of three writes count up to 9, and this key is the last one written in each
    // frame.
    EXPECT_EQ(reopened->GetInt("LevelStars3", 0), 9);
}

}  // namespace
