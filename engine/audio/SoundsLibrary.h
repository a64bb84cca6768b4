#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace eng::audio {

// The game's sound clips by resource path: "Sounds/pop" (or just "pop") is pop.wav in the sounds
// folder (content/sounds). Each clip is decoded once and kept for the run.
class SoundsLibrary {
public:
    explicit SoundsLibrary(std::string folder);

    // The library over the project's content/sounds.
    static SoundsLibrary& Shared();

    // The clip, or nullptr after logging an error when the file is missing or broken (reported once).
    AudioClip* Load(std::string_view resourcePath);
    const std::string& Folder() const { return _folder; }

private:
    std::string _folder;
    std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> _clips;
};

}  // namespace eng::audio
