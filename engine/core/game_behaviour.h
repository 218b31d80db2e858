#pragma once
// GameBehaviour: the base of game components. The runtime calls only the callbacks a type overrides
// (so idle objects cost nothing per frame); executionOrder orders components within a phase (lower
// first), and lateUpdateOrder, where set, within LateUpdate instead. Operations registered by name can
// be called later (Invoke) or at once (SendMessage, clip events), and routines (routine.h) run on the
// component until it is deactivated or destroyed.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace engine {

class Collider;
struct Collision;

class GameBehaviour : public Behaviour {
public:
    GameBehaviour() = default;
    // The copy keeps the settings and the registered operations, not the running state.
    GameBehaviour(const GameBehaviour& other)
        : Behaviour(other),
          executionOrder(other.executionOrder),
          lateUpdateOrder(other.lateUpdateOrder),
          callbacks_(other.callbacks_),
          invocables_(other.invocables_) {}

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationQuit() {}
    // Contacts and triggers, sent by the physics world after each physics step (engine/physics).
    virtual void OnCollisionEnter(const Collision& collision) { (void)collision; }
    virtual void OnCollisionStay(const Collision& collision) { (void)collision; }
    virtual void OnCollisionExit(const Collision& collision) { (void)collision; }
    virtual void OnTriggerEnter(Collider* other) { (void)other; }
    virtual void OnTriggerStay(Collider* other) { (void)other; }
    virtual void OnTriggerExit(Collider* other) { (void)other; }
    // Sent by an Animator on the same object after each evaluation (engine/anim): the root motion is
    // ready, then the look-at may be set.
    virtual void OnAnimatorMove() {}
    virtual void OnAnimatorIK(int layerIndex) { (void)layerIndex; }

    // Read when the component joins the frame phases (on enable); set them in the constructor.
    int executionOrder = 0;
    // LateUpdate's order where it differs: work that must come first in a frame and last after it.
    std::optional<int> lateUpdateOrder;

    // Calls the operation registered under 'name' after 'delay' seconds of game time. Delayed calls
    // survive disabling and deactivation; they end when cancelled or when the component is destroyed.
    // An unknown name is logged as a warning.
    void Invoke(std::string_view name, float delay);
    void InvokeRepeating(std::string_view name, float delay, float repeatRate);
    void CancelInvoke();
    void CancelInvoke(std::string_view name);
    bool IsInvoking() const;
    bool IsInvoking(std::string_view name) const;

    // Calls the operation now. False when none has that name.
    bool CallInvocable(std::string_view name);
    bool HasInvocable(std::string_view name) const;

    // Runs the routine at once up to its first wait. On an inactive object nothing starts (logged).
    Coroutine StartCoroutine(Routine routine);
    void StopCoroutine(Coroutine handle);
    void StopAllCoroutines();

    // Bit set of the overridden callbacks (see CallbackMaskOf).
    std::uint16_t callbackMask() const { return callbacks_; }

protected:
    template <class T>
    void RegisterInvocable(std::string name, void (T::*method)()) {
        static_assert(std::is_base_of_v<GameBehaviour, T>, "RegisterInvocable takes a member of the component");
        for (auto& entry : invocables_) {
            if (entry.name == name) {
                entry.call = [method](GameBehaviour& self) { (static_cast<T&>(self).*method)(); };
                return;
            }
        }
        invocables_.push_back({std::move(name), [method](GameBehaviour& self) { (static_cast<T&>(self).*method)(); }});
    }

private:
    struct Invocable {
        std::string name;
        std::function<void(GameBehaviour&)> call;
    };
    int FindInvocable(std::string_view name) const;
    void ScheduleInvoke(std::string_view name, float delay, float repeatRate, bool repeating);

    std::uint16_t callbacks_ = 0;
    std::vector<Invocable> invocables_;

    // Running state, owned by the runtime.
    bool awoken_ = false;
    bool live_ = false;       // OnEnable called, not yet OnDisable: in the frame phases
    bool started_ = false;
    bool startQueued_ = false;
    int phaseOrder_ = 0;      // executionOrder at the time it joined the phases
    int lateOrder_ = 0;       // and its LateUpdate order
    std::uint64_t phaseSeq_ = 0;
    int routineCount_ = 0;
    int invokeCount_ = 0;

    friend class Runtime;
    friend struct RuntimeAccess;
    friend class GameObject;
};

namespace detail {

enum CallbackBit : std::uint16_t {
    kAwake = 1 << 0,
    kOnEnable = 1 << 1,
    kStart = 1 << 2,
    kFixedUpdate = 1 << 3,
    kUpdate = 1 << 4,
    kLateUpdate = 1 << 5,
    kOnDisable = 1 << 6,
    kOnDestroy = 1 << 7,
    kOnApplicationPause = 1 << 8,
    kOnApplicationQuit = 1 << 9,
    kOnCollision = 1 << 10,  // any of the three contact callbacks
    kOnTrigger = 1 << 11,    // any of the three trigger callbacks
    kOnAnimatorMove = 1 << 12,
    kOnAnimatorIK = 1 << 13,
};

template <class Sig>
using BehaviourMember = Sig GameBehaviour::*;

// A callback counts as overridden when T's member is not GameBehaviour's own. A member the caller
// cannot name (declared private or protected in T) must have been overridden.
#define VC_ENGINE_OVERRIDES(Fn, Sig)                                                       \
    template <class T>                                                                     \
    constexpr bool Overrides##Fn() {                                                       \
        if constexpr (requires { &T::Fn; }) {                                              \
            return !std::is_same_v<decltype(&T::Fn), BehaviourMember<Sig>>;                     \
        } else {                                                                           \
            return true;                                                                   \
        }                                                                                  \
    }
VC_ENGINE_OVERRIDES(Awake, void())
VC_ENGINE_OVERRIDES(OnEnable, void())
VC_ENGINE_OVERRIDES(Start, void())
VC_ENGINE_OVERRIDES(FixedUpdate, void())
VC_ENGINE_OVERRIDES(Update, void())
VC_ENGINE_OVERRIDES(LateUpdate, void())
VC_ENGINE_OVERRIDES(OnDisable, void())
VC_ENGINE_OVERRIDES(OnDestroy, void())
VC_ENGINE_OVERRIDES(OnApplicationPause, void(bool))
VC_ENGINE_OVERRIDES(OnApplicationQuit, void())
VC_ENGINE_OVERRIDES(OnCollisionEnter, void(const Collision&))
VC_ENGINE_OVERRIDES(OnCollisionStay, void(const Collision&))
VC_ENGINE_OVERRIDES(OnCollisionExit, void(const Collision&))
VC_ENGINE_OVERRIDES(OnTriggerEnter, void(Collider*))
VC_ENGINE_OVERRIDES(OnTriggerStay, void(Collider*))
VC_ENGINE_OVERRIDES(OnTriggerExit, void(Collider*))
VC_ENGINE_OVERRIDES(OnAnimatorMove, void())
VC_ENGINE_OVERRIDES(OnAnimatorIK, void(int))
#undef VC_ENGINE_OVERRIDES

template <class T>
constexpr std::uint16_t CallbackMaskOf() {
    std::uint16_t m = 0;
    if (OverridesAwake<T>()) m |= kAwake;
    if (OverridesOnEnable<T>()) m |= kOnEnable;
    if (OverridesStart<T>()) m |= kStart;
    if (OverridesFixedUpdate<T>()) m |= kFixedUpdate;
    if (OverridesUpdate<T>()) m |= kUpdate;
    if (OverridesLateUpdate<T>()) m |= kLateUpdate;
    if (OverridesOnDisable<T>()) m |= kOnDisable;
    if (OverridesOnDestroy<T>()) m |= kOnDestroy;
    if (OverridesOnApplicationPause<T>()) m |= kOnApplicationPause;
    if (OverridesOnApplicationQuit<T>()) m |= kOnApplicationQuit;
    if (OverridesOnCollisionEnter<T>() || OverridesOnCollisionStay<T>() || OverridesOnCollisionExit<T>()) m |= kOnCollision;
    if (OverridesOnTriggerEnter<T>() || OverridesOnTriggerStay<T>() || OverridesOnTriggerExit<T>()) m |= kOnTrigger;
    if (OverridesOnAnimatorMove<T>()) m |= kOnAnimatorMove;
    if (OverridesOnAnimatorIK<T>()) m |= kOnAnimatorIK;
    return m;
}

}  // namespace detail

}  // namespace engine

// Components use GetComponent and transform() everywhere: bring in the game object with them.
#include "engine/core/game_object.h"
