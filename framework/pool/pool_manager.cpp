#include "framework/pool/pool_manager.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/ui/rect_transform.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "framework/flow/game_manager.h"
#include "framework/pool/i_initable.h"

namespace vc {

namespace {
constexpr int kFirstTakeCount = 2;
constexpr int kRefillCount = 3;
constexpr float kAutoFillPeriod = 0.6f;
// Waiting returns the list holds before it grows: more sounds than ever play at once.
constexpr std::size_t kDelayedReturnsReserve = 128;
constexpr float kDebugPeriod = 10.0f;
constexpr std::string_view kCloneMark = "(Clone)";
}  // namespace

PoolManager::PoolManager() = default;

PoolManager::PoolManager(const PoolManager& other) : GameBehaviour(other), IsDebug(other.IsDebug) {}

PoolManager* PoolManager::Instance() {
    return SceneInstance<PoolManager>::Require(instance.GetOrFind(), "PoolManager");
}

void PoolManager::Awake() {
    instance.KeepFirst(this);
    slowUpdateProc = SlowUpdateProc([this] { DebugListing(); }, kDebugPeriod);
    autoFillUpdateProc = SlowUpdateProc([this] { AutoFill(); }, kAutoFillPeriod);
    delayedReturns_.reserve(kDelayedReturnsReserve);
}

void PoolManager::Update() {
    if (delayedReturns_.empty()) return;
    const CallbackScope scope;
    const float now = Time::time();
    for (std::size_t i = 0; i < delayedReturns_.size();) {
        if (delayedReturns_[i].dueTime > now) {
            ++i;
            continue;
        }
        const DelayedReturn due = delayedReturns_[i];
        // Out of the list before the return runs: its callbacks may schedule more.
        delayedReturns_.erase(delayedReturns_.begin() + static_cast<std::ptrdiff_t>(i));
        // Only the use the delay was asked for: an object given back and taken again since then is
        // someone else's now.
        GameObject* target = due.object.get();
        InUse* inUse = FindInUse(target);
        if (inUse != nullptr && inUse->use == due.use) ReturnToPool(target);
    }
}

void PoolManager::OnDisable() {
    // As a routine would, a waiting return ends with the manager.
    delayedReturns_.clear();
}

void PoolManager::FixedUpdate() {
    // Clones' callbacks may destroy things at once; that waits until both tickers are done.
    const CallbackScope scope;
    slowUpdateProc.ProceedOnFixedUpdate();
    autoFillUpdateProc.ProceedOnFixedUpdate();
}

void PoolManager::OnDestroy() {
    instance.Forget(this);
}

// ---- pool creation ----

void PoolManager::InitPoolingPrefab(Component* prefabComponent, int initialCount) {
    if (prefabComponent != nullptr) InitPoolingPrefab(prefabComponent->gameObject(), initialCount);
}

void PoolManager::InitPoolingPrefab(GameObject* prefab, int initialCount) {
    if (prefab == nullptr) throw std::invalid_argument("PoolManager: no template to pool");
    if (poolConfigsByName.find(prefab->name()) != poolConfigsByName.end()) return;
    const CallbackScope scope;
    InitCustomConfig(prefab, initialCount);
}

void PoolManager::InitCustomConfig(GameObject* prefab, int initialCount) {
    const std::string& name = prefab->name();
    // Every clone's name carries the mark, so a clone can never be told apart from its siblings.
    if (name.find(kCloneMark) != std::string::npos) throw std::runtime_error("Prefab based objects are only allowed");

    PoolConfig config;
    config.Prefab = Ref<GameObject>(prefab);
    config.InitialCount = initialCount;
    config.name = name;
    for (Component* component : prefab->components()) {
        if (dynamic_cast<IInitable*>(component) == nullptr) continue;
        std::type_index type(typeid(*component));
        // Each type once: a type listed twice would get Init twice on each of its components.
        if (std::find(config.InitableComponents.begin(), config.InitableComponents.end(), type) ==
            config.InitableComponents.end())
            config.InitableComponents.push_back(type);
    }

    GameObject* holder = GameObject::Create(name + "_Pool", gameObject());
    holder->transform().SetPosition(Vector3::zero());
    config.wrapper = Ref<GameObject>(holder);

    VacantList& vacant = storage[name];
    config.vacant = &vacant;
    auto [it, inserted] = poolConfigsByName.emplace(name, std::move(config));
    (void)inserted;
    for (int i = 0; i < initialCount; ++i) InitObject(it->second, vacant);
}

void PoolManager::InitObject(PoolConfig& config, VacantList& vacant) {
    GameObject* prefab = config.Prefab.get();
    GameObject* holder = config.wrapper.get();
    if (prefab == nullptr || holder == nullptr) return;
    GameObject* clone = Instantiate(prefab);
    if (clone == nullptr) return;  // its Awake destroyed it
    clone->transform().SetParent(&holder->transform(), !IsInterfaceObject(clone));
    clone->transform().SetPosition(Vector3::zero());
    clone->SetActive(false);
    vacant.push_back(Ref<GameObject>(clone));
    ++TotalItemsCount;
}

// ---- taking ----

GameObject* PoolManager::GetFromPool(GameObject* prefab, Vector3 position, Quaternion rotation) {
    if (prefab == nullptr) throw std::invalid_argument("PoolManager: no template to take from");
    return Take(prefab, prefab->name(), position, rotation);
}

GameObject* PoolManager::GetFromPoolNotInitable(std::string_view poolName, Vector3 position, Quaternion rotation) {
    return Take(nullptr, poolName, position, rotation);
}

GameObject* PoolManager::Take(GameObject* prefabToPool, std::string_view poolName, Vector3 position,
                              Quaternion rotation) {
    const Ref<PoolManager> self(this);
    Ref<GameObject> taken;
    std::uint64_t use = 0;
    {
        // OnEnable and Init may destroy the object, or this manager, at once: that waits until the
        // take is done, and only Refs are read after it.
        const CallbackScope scope;
        taken = TakeVacant(prefabToPool, poolName, position, rotation, use);
    }
    if (GameObject* object = taken.get()) return object;
    std::string pool = "?";
    if (PoolManager* manager = self.get()) pool = manager->ForgetUse(use);
    throw std::runtime_error("PoolManager: the object taken from pool " + pool +
                             " was destroyed while it was taken");
}

GameObject* PoolManager::TakeVacant(GameObject* prefabToPool, std::string_view poolName, Vector3 position,
                                    Quaternion rotation, std::uint64_t& use) {
    auto configIt = poolConfigsByName.find(poolName);
    if (configIt == poolConfigsByName.end() && prefabToPool != nullptr) {
        InitCustomConfig(prefabToPool, kFirstTakeCount);
        configIt = poolConfigsByName.find(poolName);
    }
    if (configIt == poolConfigsByName.end())
        throw std::runtime_error("No such pool named " + std::string(poolName));
    PoolConfig& config = configIt->second;
    VacantList& vacant = *config.vacant;

    // A vacant object destroyed by other code is dropped rather than handed out.
    while (!vacant.empty() && vacant.back().get() == nullptr) vacant.pop_back();
    if (vacant.empty()) {
        PoolFillRequest now{&vacant, &config, 1};
        CompleteRequest(now);
    }
    if (vacant.empty()) {
        if (!config.Prefab)
            throw std::runtime_error("PoolManager: the template of pool " + config.name + " no longer exists");
        // A full pool fails like a missing one (callers know this text); the warning just logged by
        // CompleteRequest names the maximum.
        throw std::runtime_error("No such pool named " + config.name);
    }

    GameObject* object = vacant.back().get();
    Transform& t = object->transform();
    t.SetParent(nullptr, !IsInterfaceObject(object));
    t.SetPosition(position);
    t.SetRotation(rotation);

    use = ++useCounter;
    if (!spareNodes.empty()) {
        auto node = std::move(spareNodes.back());
        spareNodes.pop_back();
        node.key() = object->GetInstanceID();
        node.mapped() = InUse{Ref<GameObject>(object), &config, use};
        itemsInUse.insert(std::move(node));
    } else {
        itemsInUse[object->GetInstanceID()] = InUse{Ref<GameObject>(object), &config, use};
    }
    activeItems.push_back(ActiveItem{Ref<GameObject>(object), use});
    if (IsDebug) debugItemsInUse[object->GetInstanceID()] = Time::timeSinceLevelLoad();

    vacant.pop_back();
    if (vacant.empty()) fillRequests.push_back(PoolFillRequest{&vacant, &config, kRefillCount});

    // Counted before any callback runs, so a callback that gives the object back finds true counts.
    ++config.itemsInUse;
    ++ItemInUseCount;
    const std::uint64_t releases = releaseCount;
    object->SetActive(true);
    bool kept = false;
    try {
        kept = StillTaken(object, use, releases) && CallInit(object, config, true, use, releases);
    } catch (...) {
        // The caller never gets an object whose Init failed: it goes back, and the failure goes on.
        if (StillTaken(object, use, releases)) ReturnToPool(object);
        throw;
    }
    if (!kept)
        throw std::runtime_error("PoolManager: " + object->name() + " went back to pool " + config.name +
                                 " while it was taken");
    return object;
}

bool PoolManager::StillTaken(GameObject* object, std::uint64_t use, std::uint64_t releasesBefore) {
    if (releaseCount == releasesBefore) return true;  // nothing went back meanwhile
    InUse* inUse = FindInUse(object);
    return inUse != nullptr && inUse->use == use;
}

bool PoolManager::CallInit(GameObject* object, const PoolConfig& config, bool init, std::uint64_t use,
                           std::uint64_t releasesBefore) {
    for (const std::type_index& type : config.InitableComponents) {
        // By index: Init may add components to the object.
        const std::vector<Component*>& components = object->components();
        for (std::size_t i = 0; i < components.size(); ++i) {
            Component* component = components[i];
            if (component == nullptr || std::type_index(typeid(*component)) != type) continue;
            if (auto* initable = dynamic_cast<IInitable*>(component)) {
                if (!init) {
                    initable->DeInit();
                    continue;
                }
                initable->Init();
                // An Init that gave the object back ends its take: the rest are not initialised.
                if (!StillTaken(object, use, releasesBefore)) return false;
            }
        }
    }
    return true;
}

std::string PoolManager::ForgetUse(std::uint64_t use) {
    for (auto it = itemsInUse.begin(); it != itemsInUse.end(); ++it) {
        if (it->second.use != use) continue;
        std::string name = it->second.config != nullptr ? it->second.config->name : std::string("?");
        Release(it);
        return name;
    }
    return "?";
}

bool PoolManager::IsInterfaceObject(GameObject* object) {
    return object != nullptr && object->GetComponent<RectTransform>() != nullptr;
}

// ---- growing ----

int PoolManager::CompleteRequest(PoolFillRequest& request) {
    PoolConfig& config = *request.Config;
    VacantList& vacant = *request.VacantObjects;
    if (config.itemsInUse >= config.MaximumCount) ForgetDestroyedInUse(config);
    if (config.itemsInUse >= config.MaximumCount) {
        Log::Warning("PoolManager: pool, named " + config.name + " exceed maximum object count " +
                     std::to_string(config.MaximumCount));
        return 0;
    }
    // Destroyed vacant objects hold no place in the pool.
    std::erase_if(vacant, [](const Ref<GameObject>& r) { return r.get() == nullptr; });
    const int existing = config.itemsInUse + static_cast<int>(vacant.size());
    const int target = std::min(config.MaximumCount, existing + 1);
    int made = 0;
    while (config.itemsInUse + static_cast<int>(vacant.size()) < target) {
        const std::size_t before = vacant.size();
        InitObject(config, vacant);
        if (vacant.size() == before) break;  // the template is gone
        ++made;
    }
    return made;
}

void PoolManager::AutoFill() {
    // Served in order, one clone per tick; a request whose pool cannot grow is dropped so it does not
    // hold back the pools behind it (an emptied pool queues a fresh request anyway).
    while (!fillRequests.empty()) {
        PoolFillRequest& request = fillRequests.front();
        const int made = CompleteRequest(request);
        if (made > 0) {
            request.ToFillCount -= made;
            if (request.ToFillCount <= 0) fillRequests.pop_front();
            return;
        }
        fillRequests.pop_front();
    }
}

// ---- giving back ----

PoolManager::InUse* PoolManager::FindInUse(GameObject* object) {
    if (object == nullptr) return nullptr;
    auto it = itemsInUse.find(object->GetInstanceID());
    return it == itemsInUse.end() ? nullptr : &it->second;
}

void PoolManager::Release(InUseMap::iterator it) {
    ++releaseCount;
    const std::uint64_t use = it->second.use;
    if (it->second.config != nullptr) --it->second.config->itemsInUse;
    --ItemInUseCount;
    auto active = std::find_if(activeItems.begin(), activeItems.end(),
                               [use](const ActiveItem& a) { return a.use == use; });
    if (active != activeItems.end()) activeItems.erase(active);
    debugItemsInUse.erase(it->first);
    spareNodes.push_back(itemsInUse.extract(it));
}

void PoolManager::ForgetDestroyedInUse(PoolConfig& config) {
    for (auto it = itemsInUse.begin(); it != itemsInUse.end();) {
        auto next = std::next(it);
        if (it->second.config == &config && !it->second.object) Release(it);
        it = next;
    }
}

bool PoolManager::ReturnToPool(Component* component) {
    return ReturnToPool(component != nullptr ? component->gameObject() : nullptr);
}

bool PoolManager::ReturnToPool(GameObject* object) {
    InUse* inUse = FindInUse(object);
    if (inUse == nullptr) {
        if (object == nullptr || !IsAlive(object)) return false;
        // Already vacant (or otherwise parked under the manager): nothing to do.
        for (Transform* p = object->transform().parent(); p != nullptr; p = p->parent())
            if (p == &transform()) return true;
        return false;
    }
    // The callbacks below may destroy the object, or this manager, at once: that waits until the
    // return is done.
    const CallbackScope scope;
    const std::uint64_t use = inUse->use;
    eventProcessor.InvokeBeforeReturnToPoolEvents(object);
    // A callback may have returned (and even re-taken) the object itself: then this return is done.
    inUse = FindInUse(object);
    if (inUse == nullptr || inUse->use != use) return true;

    PoolConfig& config = *inUse->config;
    object->SetActive(false);
    // OnDisable may have given the object back already.
    auto it = itemsInUse.find(object->GetInstanceID());
    if (it == itemsInUse.end() || it->second.use != use) return true;
    // The record goes before DeInit, so a DeInit that gives the object back again finds nothing to do.
    Release(it);
    CallInit(object, config, false);

    GameObject* holder = config.wrapper.get();
    config.vacant->push_back(Ref<GameObject>(object));
    if (holder != nullptr) {
        object->transform().SetParent(&holder->transform(), !IsInterfaceObject(object));
        object->transform().SetPosition(Vector3::zero());
    }
    return true;
}

bool PoolManager::ReturnToPoolWithDelay(Component* component, float delay) {
    return ReturnToPoolWithDelay(component != nullptr ? component->gameObject() : nullptr, delay);
}

bool PoolManager::ReturnToPoolWithDelay(GameObject* object, float delay) {
    InUse* inUse = FindInUse(object);
    if (inUse == nullptr) return false;
    // An inactive pool manager walks no waiting returns: then none is scheduled, and the caller hears so.
    if (!isActiveAndEnabled()) return false;
    delayedReturns_.push_back({Ref<GameObject>(object), inUse->use, Time::time() + delay});
    return true;
}

// ---- callbacks and queries ----

bool PoolManager::AddBeforeReturnEvent(Component* component, PoolEvent poolEvent) {
    return AddBeforeReturnEvent(component != nullptr ? component->gameObject() : nullptr, std::move(poolEvent));
}

bool PoolManager::AddBeforeReturnEvent(GameObject* object, PoolEvent poolEvent) {
    if (FindInUse(object) == nullptr) return false;
    eventProcessor.AddBeforeReturnToPoolEvent(object, std::move(poolEvent));
    return true;
}

GameObject* PoolManager::PrefabOf(GameObject* object) {
    InUse* inUse = FindInUse(object);
    return inUse != nullptr && inUse->config != nullptr ? inUse->config->Prefab.get() : nullptr;
}

const PoolManager::PoolConfig* PoolManager::FindPool(std::string_view poolName) const {
    auto it = poolConfigsByName.find(poolName);
    return it == poolConfigsByName.end() ? nullptr : &it->second;
}

int PoolManager::VacantCount(std::string_view poolName) const {
    auto it = storage.find(poolName);
    return it == storage.end() ? 0 : static_cast<int>(it->second.size());
}

// ---- diagnostics ----

void PoolManager::DebugListing() {
    if (!IsDebug) return;
    DebugArray.clear();
    std::string text;
    for (const ActiveItem& item : activeItems) {
        GameObject* object = item.object.get();
        if (object == nullptr) continue;
        DebugArray.push_back(item.object);
        auto time = debugItemsInUse.find(object->GetInstanceID());
        char number[32];
        const float taken = time != debugItemsInUse.end() ? time->second : 0.0f;
        auto [end, ec] = std::to_chars(number, number + sizeof(number), taken);
        (void)ec;
        text.append(number, end);
        text += ' ';
        text += object->name();
        text += '\n';
    }
    if (GameManager::ShowDebugs) Log::Info(text);
}

}  // namespace vc
