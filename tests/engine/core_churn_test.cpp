// A seeded churn of creation, copying, re-parenting, activation, destruction, routines and delayed
// calls from inside callbacks. The sanitizer build turns any dangling use or leak into a failure.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/prelude.h"
#include "support/headless_world.h"

using namespace engine;

namespace {

// Lets a crowd of components act on each other at random and checks that the world survives it.
// Every choice comes from one global generator, so a run depends on its seed and on the order in
// which callbacks draw numbers. Act is the centre: routines, updates, delayed calls and messages
// all lead to it, and it picks a random object and changes it. The test refills the crowd between
// frames and finally looks at the handles that are still held.
std::uint32_t g_seed = 1;
std::uint32_t Next() {
    // The product wraps at 32 bits, which is defined for unsigned values. The lowest 8 bits are
    // dropped because in such a generator they repeat after short cycles.
    g_seed = g_seed * 1664525u + 1013904223u;
    return g_seed >> 8;
}

struct Churner : GameBehaviour {
    // The name Act is what Invoke, InvokeRepeating and SendMessage use to find the method.
    Churner() { RegisterInvocable("Act", &Churner::Act); }
    Ref<GameObject> other;
    Ref<Churner> peer;
    Event<> poked;
    int acts = 0;

    Routine Wander() {
        for (int i = 0; i < 4; ++i) {
            switch (Next() % 4) {
                case 0: co_await NextFrame{}; break;
                case 1: co_await WaitForSeconds{0.05f}; break;
                case 2: co_await WaitForFixedUpdate{}; break;
                default: co_await WaitForEndOfFrame{}; break;
            }
            Act();
        }
    }
    void Start() override { StartCoroutine(Wander()); }
    void Update() override {
        if (Next() % 7 == 0) Act();
    }
    void OnDisable() override {
        if (Next() % 5 == 0) Invoke("Act", 0.03f);
    }
    void Act() {
        ++acts;
        std::vector<GameObject*> all = FindObjectsOfType<GameObject>(true);
        // The empty check also keeps the remainder from dividing by zero.
        GameObject* pick = all.empty() ? nullptr : all[Next() % all.size()];
        switch (Next() % 9) {
            case 0: {
                GameObject* g = GameObject::Create("made", Next() % 2 ? pick : nullptr);
                g->AddComponent<Churner>()->other = pick;
                break;
            }
            case 1:
                // A copy brings its whole subtree along, so without the limit of 200 the numbers
                // could grow very quickly.
                if (pick != nullptr && all.size() < 200) Instantiate(pick);
                break;
            case 2:
                if (pick != nullptr) pick->SetActive(!pick->activeSelf());
                break;
            case 3:
                // The delay is 0, 0.02 or 0.04 s, so the victim may still be picked, moved or
                // copied while it waits.
                if (pick != nullptr && pick != gameObject()) Object::Destroy(pick, (Next() % 3) * 0.02f);
                break;
            case 4:
                if (pick != nullptr && pick != gameObject()) Object::DestroyImmediate(pick);
                return;  // this object may have been inside the destroyed tree
            case 5:
                if (pick != nullptr) transform().SetParent(Next() % 2 ? &pick->transform() : nullptr);
                break;
            case 6:
                // Runs Act on another object inside this one, so changes to the tree can nest.
                if (GameObject* o = other.get()) o->SendMessage("Act");
                break;
            case 7: InvokeRepeating("Act", 0.01f, 0.07f); break;
            default:
                if (Next() % 2) CancelInvoke();
                else StopAllCoroutines();
                break;
        }
    }
};

TEST(Churn, SeededChurnStaysConsistent) {
    for (std::uint32_t seed : {1u, 7u, 42u}) {
        // Set again for each round, so a round does not depend on how many numbers the one before
        // it drew.
        g_seed = seed;
        Log::SetConsoleEnabled(false);
        Runtime rt;
        GameObject* prefab = GameObject::CreateTemplate("prefab");
        prefab->AddComponent<Churner>();
        for (int i = 0; i < 20; ++i) Instantiate(prefab);
        int acts = 0;
        for (int frame = 0; frame < 600; ++frame) {
            rt.Step();
            // Keep the population up so the churn never dies out.
            auto live = Object::FindObjectsOfType<Churner>(true);
            // Refills to 15: with 12 left, three copies are added.
            for (std::size_t i = live.size(); i < 15; ++i) Instantiate(prefab);
            if (frame == 599) {
                // Adds up only the components alive after the last frame; what destroyed ones did
                // is not counted.
                for (Churner* c : live) acts += c->acts;
            }
        }
        EXPECT_GT(acts, 100) << "seed " << seed;
        // Every handle still held points at a live object or reads null.
        for (Churner* c : Object::FindObjectsOfType<Churner>(true)) {
            if (GameObject* o = c->other.get()) {
                EXPECT_TRUE(IsAlive(o));
            }
        }
    }
}

}  // namespace
