// SceneManager: the scene registry and load requests (carried out by the frame loop).
#include "engine/core/scene_manager.h"

#include "engine/core/log.h"
#include "engine/core/runtime_impl.h"

namespace engine {

namespace {
// Aliases come first, so an alias hides a scene of the same name. Only one step is followed: the
// target of an alias is not looked up as an alias again. The result is the position in the
// registry, which also serves as the build index, or -1.
int FindScene(RuntimeImpl& rt, std::string_view name) {
    for (const auto& [alias, target] : rt.aliases) {
        if (alias == name) {
            name = target;
            break;
        }
    }
    for (std::size_t i = 0; i < rt.registry.size(); ++i) {
        if (rt.registry[i].name == name) return static_cast<int>(i);
    }
    return -1;
}
}  // namespace

bool Scene::isLoaded() const {
    RuntimeImpl* rt = RuntimeAccess::RtOrNull();
    if (rt == nullptr) return false;
    // Searches by handle, so a Scene value kept after its scene has gone from the list gives
    // false.
    for (const SceneRecord& s : rt->scenes) {
        if (s.handle == handle_) return true;
    }
    return false;
}

void SceneManager::RegisterScene(std::string name, std::function<void()> builder) {
    RuntimeImpl& rt = RuntimeAccess::Rt();
    for (auto& s : rt.registry) {
        if (s.name == name) {
            // The builder is replaced in place, so the scene keeps its index and requests already
            // queued under that index stay valid; they will find the new builder.
            s.builder = std::move(builder);
            return;
        }
    }
    rt.registry.push_back({std::move(name), std::move(builder)});
}

// The target is not checked, so an alias may be registered before its scene. Registering the same
// alias again redirects it.
void SceneManager::RegisterAlias(std::string alias, std::string name) {
    RuntimeImpl& rt = RuntimeAccess::Rt();
    for (auto& a : rt.aliases) {
        if (a.first == alias) {
            a.second = std::move(name);
            return;
        }
    }
    rt.aliases.emplace_back(std::move(alias), std::move(name));
}

bool SceneManager::IsRegistered(std::string_view name) {
    RuntimeImpl* rt = RuntimeAccess::RtOrNull();
    return rt != nullptr && FindScene(*rt, name) >= 0;
}

void SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    RuntimeImpl& rt = RuntimeAccess::Rt();
    const int index = FindScene(rt, name);
    if (index < 0) {
        Log::Error("LoadScene: no scene named \"" + std::string(name) + "\" is registered");
        return;
    }
    // Only queues the request, so the caller's scene stays intact while its code is still running.
    // The name is resolved now, and a later change of an alias does not affect this load.
    rt.loadRequests.push_back({index, mode, nullptr});
}

void SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    RuntimeImpl& rt = RuntimeAccess::Rt();
    if (buildIndex < 0 || buildIndex >= static_cast<int>(rt.registry.size())) {
        Log::Error("LoadScene: no scene has the index " + std::to_string(buildIndex));
        return;
    }
    rt.loadRequests.push_back({buildIndex, mode, nullptr});
}

AsyncOperation* SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    RuntimeImpl& rt = RuntimeAccess::Rt();
    const int index = FindScene(rt, name);
    if (index < 0) {
        Log::Error("LoadSceneAsync: no scene named \"" + std::string(name) + "\" is registered");
        return nullptr;
    }
    AsyncLoad load;
    load.operation = std::make_unique<AsyncOperation>();
    load.sceneIndex = index;
    load.mode = mode;
    // Taken before the record is moved into the list. Moving the unique_ptr does not move the
    // operation, so the pointer stays good as long as the runtime keeps the operation.
    AsyncOperation* op = load.operation.get();
    rt.asyncLoads.push_back(std::move(load));
    return op;
}

Scene SceneManager::GetActiveScene() {
    RuntimeImpl* rt = RuntimeAccess::RtOrNull();
    if (rt == nullptr) return {};
    // Returns a copy that does not follow later changes. Without a runtime or a matching record
    // the result is a default Scene, whose handle 0 makes IsValid false.
    for (const SceneRecord& s : rt->scenes) {
        if (s.handle == rt->activeScene) return Scene(s.handle, s.name, s.buildIndex);
    }
    return {};
}

int SceneManager::sceneCount() {
    RuntimeImpl* rt = RuntimeAccess::RtOrNull();
    return rt != nullptr ? static_cast<int>(rt->scenes.size()) : 0;
}

}  // namespace engine
