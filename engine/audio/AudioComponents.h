#pragma once

namespace eng {
class TypeRegistry;
}

namespace eng::audio {

// Registers the component and asset types of engine/audio/ by their authored names; called once at start-up.
void RegisterAudioComponents(eng::TypeRegistry& registry);

}  // namespace eng::audio
