#pragma once
// Scenes: registered by name with a builder that creates their objects. Loads run at the end of the
// frame; a single load destroys every object not kept with DontDestroyOnLoad, an additive load keeps
// them. Asynchronous loads report progress and hold at 0.9 until activation is allowed.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/event.h"

namespace engine {

enum class LoadSceneMode { Single, Additive };

// A loaded scene (or an invalid one). Cheap to copy.
class Scene {
public:
    Scene() = default;
    Scene(int handle, std::string name, int buildIndex) : handle_(handle), name_(std::move(name)), buildIndex_(buildIndex) {}

    const std::string& name() const { return name_; }
    int handle() const { return handle_; }
    // Order of registration; -1 for the start-up scene.
    int buildIndex() const { return buildIndex_; }
    bool IsValid() const { return handle_ > 0; }
    bool isLoaded() const;
    friend bool operator==(const Scene& a, const Scene& b) { return a.handle_ == b.handle_; }

private:
    int handle_ = 0;
    std::string name_;
    int buildIndex_ = -1;
};

class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    // While false the load holds at 0.9.
    bool allowSceneActivation = true;
    Event<AsyncOperation*> completed;

private:
    float progress_ = 0.0f;
    bool done_ = false;
    friend class Runtime;
    friend struct RuntimeAccess;
};

class SceneManager {
public:
    static void RegisterScene(std::string name, std::function<void()> builder);
    // LoadScene(alias) loads the named scene (which keeps its own name).
    static void RegisterAlias(std::string alias, std::string name);
    static bool IsRegistered(std::string_view name);

    // Done at the end of the frame. An unknown name is logged as an error and nothing changes.
    static void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    static void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    // Null (and an error logged) for an unknown name. The runtime owns the operation.
    static AsyncOperation* LoadSceneAsync(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);

    static Scene GetActiveScene();
    static int sceneCount();

    static inline Event<Scene, LoadSceneMode> sceneLoaded;
    static inline Event<Scene> sceneUnloaded;
    // (previous active scene, new active scene)
    static inline Event<Scene, Scene> activeSceneChanged;
};

}  // namespace engine
