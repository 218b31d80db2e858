#pragma once
// ScenePreload: work a scene wants started before it is built, such as files read on worker threads.
// The loaders (a loading screen, a delayed load) start it as soon as a load of the scene is asked
// for, so it runs while the loading screen shows. A preload only starts work and returns; the scene
// takes the results when it needs them and must still work when nothing was started.
#include <functional>
#include <string>
#include <string_view>

namespace vc {

class ScenePreload {
public:
    // One preload per scene name; a second registration replaces the first.
    static void Register(std::string scene, std::function<void()> preload);
    // Runs the scene's preload, if it has one.
    static void Start(std::string_view scene);
};

}  // namespace vc
