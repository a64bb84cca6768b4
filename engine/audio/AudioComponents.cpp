/*
 * Enters AudioSource in the given type registry under the name that content refers to.
 */
#include "engine/audio/AudioComponents.h"

#include "engine/audio/AudioSource.h"
#include "engine/content/TypeBuilder.h"

namespace eng::audio {

void RegisterAudioComponents(eng::TypeRegistry& registry) {
    eng::RegisterType<eng::audio::AudioSource>(registry, "AudioSource");
}

}  // namespace eng::audio
