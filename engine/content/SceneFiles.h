#pragma once
#include <string>

namespace eng {

class Engine;
class Scene;

// Scenes authored as files: <root>/<Name>.json holds {"kind": "scene", "version": 1, "roots": [node, ...]}
// in the template node format; references resolve from the scene's roots ("GameManager/Camera").
// A file is read once into prototypes; each load of the scene instantiates its roots in order, so
// their hooks run then.
class SceneFiles {
public:
    // Default: the content folder's scenes.
    static void SetRoot(std::string root);
    static const std::string& Root();

    // Registers a builder for the scene named `name` that instantiates the file's roots.
    static void Register(Engine& engine, const std::string& name);
    // Instantiates the file's roots into the scene. False (after logging) when missing or broken.
    static bool Build(Scene& scene, const std::string& name);
    // Forgets the read files (tests).
    static void Clear();
};

}  // namespace eng
