#pragma once
// One bundled level played in-process from its reference solution, headless, frame by frame.
#include <functional>
#include <string>
#include <vector>

#include "engine/app/RendererChoice.h"

namespace eng {
class Engine;
}

namespace bench {

struct FrameSample {
    double ms = 0;         // the whole frame
    double physicsMs = 0;  // inside Physics2D::Simulate
    double drawMs = 0;     // the render phase (world, UI, overlays)
    int balls = 0;         // active small balls after the frame
};

struct LevelRun {
    int level = 0;
    bool won = false;
    std::vector<FrameSample> frames;  // frames of the game scene, the load frame left out
    double loadMs = 0;                // the frame that built the game scene
    int ballsPeak = 0;
    double rssMb = 0;  // the largest resident size seen after a frame
    std::string renderer;  // what drew the window ("software", "opengl"); empty headless
};

struct LevelRunOptions {
    // Every frame drawn into a 540 × 1170 software target.
    bool draw = false;
    // Played in a real window (needs a display): every frame drawn and presented by the window's renderer.
    bool window = false;
    eng::RendererChoice renderer = eng::RendererChoice::Auto;
    // Called after every fixed tick's physics with the tick's number (from 1) counted in the game scene.
    std::function<void(eng::Engine&, int tick)> afterTick;
    // Balls drawn as their sphere meshes instead of cached pictures (drawn runs).
    bool sphereMeshes = false;
    // A drawn run writes this game-scene frame (from 0) as a PNG to shotFile.
    int shotFrame = -1;
    std::string shotFile;
};

// With LASSODROP_BENCH_FRAMES set to a folder, every run's frame times go to level-N[-drawn].csv in it
// (the last run of a level overwrites the earlier ones).
LevelRun PlayLevel(int level, const LevelRunOptions& options = {});
// Levels with a reference solution in the content folder, in order (LASSODROP_BENCH_LEVELS=2,14 picks some).
std::vector<int> BundledLevels();

double Median(std::vector<double> values);
double Worst(const std::vector<double>& values);

}  // namespace bench
