/*
 * Maps sound names to decoded clips, reading a WAV on the first request and answering later ones
 * from the map, which owns the clips.
 */
#include "engine/audio/SoundsLibrary.h"
#include "engine/content/ContentDir.h"

namespace eng::audio {

SoundsLibrary::SoundsLibrary(std::string folder) : _folder(std::move(folder)) {}

SoundsLibrary& SoundsLibrary::Shared() {
    // The folder is fixed on the first call, so ContentDir::Set has to run before it.
    static SoundsLibrary library((ContentDir::Get() / "sounds").string());
    return library;
}

AudioClip* SoundsLibrary::Load(std::string_view resourcePath) {
    std::string_view name = resourcePath;
    if (name.rfind("Sounds/", 0) == 0) name.remove_prefix(7);
    if (auto it = _clips.find(name); it != _clips.end()) return it->second.get();
    auto clip = AudioClip::LoadWav(_folder + "/" + std::string(name) + ".wav", std::string(name));
    // Taken before the move below empties `clip`.
    AudioClip* raw = clip.get();
    _clips.emplace(std::string(name), std::move(clip));  // a failure is kept as nullptr
    return raw;
}

}  // namespace eng::audio

namespace eng::audio {
AudioClip* LoadClipResource(std::string_view resourcePath) { return SoundsLibrary::Shared().Load(resourcePath); }
}  // namespace eng::audio
