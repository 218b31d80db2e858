// The renderer's front end without a GPU: what the frustum, the culling mask and a faded tint drop,
// renderers sharing a mesh and material drawn as one batch, the blended pass and its order, cached
// matrices and boxes following what moved, renderers that go leaving nothing behind, the look and
// the UI backdrop in the list, stretched particles, and a new Runtime starting from a clean
// renderer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/null_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_settings.h"
#include "support/headless_world.h"

namespace engine {
namespace {

// The matrix is stored column by column, so elements 12 to 14 are the translation.
Vector3 Translation(const DrawInstance& d) {
    return {d.model[12], d.model[13], d.model[14]};
}

// Compares the bytes, with no tolerance, so the list must hold the very matrix the renderer
// reports.
bool SameMatrix(const DrawInstance& d, const Matrix4x4& m) {
    return std::memcmp(d.model, m.m, sizeof m.m) == 0;
}

// The eye at the origin looking down +Z (60 degrees high, 16:9), seeing up to 100 m.
class RenderFrontEnd : public HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        Renderer::SetCurrent(&screen);
        GameObject* eye = GameObject::Create("Eye");
        // Draw() asks for the main camera, which is found by this tag.
        eye->set_tag(Camera::MainCameraTag);
        camera = eye->AddComponent<Camera>();
        // Set here because the culling cases place a box just past it.
        camera->farClipPlane = 100.0f;
    }
    void TearDown() override {
        // 'screen' dies with the fixture and must not stay the current renderer.
        Renderer::SetCurrent(nullptr);
        HeadlessWorld::TearDown();
    }

    // Without a shape the renderer gets the fixture's shared box. A test that changes mesh data
    // must pass a mesh of its own, or it changes the other boxes too.
    MeshRenderer* Add(Vector3 position, std::shared_ptr<Material> material,
                      std::shared_ptr<Mesh> shape = nullptr) {
        GameObject* go = GameObject::Create("Box");
        go->transform().SetPosition(position);
        return go->AddComponent<MeshRenderer>(shape ? shape : box, std::move(material));
    }
    // Builds a new frame and hands out the renderer's own list by reference, so read what you need
    // before the next Draw().
    const DrawList& Draw() {
        screen.RenderFrame(Camera::main(), 0.0f);
        return screen.frameList();
    }
    // Where the instance of the object at 'x' (along the view's side) stands in the list, or -1.
    static int InstanceAt(const DrawList& list, float x) {
        // Exact comparison is fine for objects without a parent, whose x is the very number they
        // were given. Tests give each object its own x for this.
        for (std::size_t i = 0; i < list.instances.size(); ++i) {
            if (Translation(list.instances[i]).x == x) return static_cast<int>(i);
        }
        return -1;
    }

    // 16:9, which the side edge in the culling cases depends on.
    NullRenderer screen{1600, 900};
    Camera* camera = nullptr;
    // One mesh and two materials shared by the tests, since batches form around shared ones.
    std::shared_ptr<Mesh> box = Mesh::Box();
    std::shared_ptr<Material> red = Material::Create(Color::red());
    std::shared_ptr<Material> blue = Material::Create(Color::blue());
};

// ---- culling ------------------------------------------------------------------------------------

enum class Fate { Drawn, Culled, Skipped };

// A culled object was tested against the view and fell outside. A skipped one is left out for
// another reason and shows in neither counter.
struct CullCase {
    const char* name;
    // The boxes are 1 wide. At x = 10.6 the near side is at 10.1, inside the edge at 10.26. At
    // 11.5 it is at 11.0, outside. At z = 101 the front is at 100.5, past the far plane.
    Vector3 position;
    int layer;
    float tintAlpha;
    bool hasMesh;
    Fate fate;
};

void PrintTo(const CullCase& c, std::ostream* os) {
    *os << c.name;
}

class RenderFrontEndCulling : public RenderFrontEnd, public ::testing::WithParamInterface<CullCase> {};

// There is one object in the scene, so the counters are 0 or 1 and name its fate directly.
TEST_P(RenderFrontEndCulling, DrawsCullsOrSkips) {
    const CullCase& c = GetParam();
    MeshRenderer* r = Add(c.position, red);
    r->gameObject()->set_layer(c.layer);
    r->SetAlpha(c.tintAlpha);
    if (!c.hasMesh) r->mesh = nullptr;
    // Clears bit 5 and leaves the others set, so layer 5 is hidden and layer 6 is not.
    screen.cullingMask = ~(1 << 5);
    const DrawList& list = Draw();
    EXPECT_EQ(list.stats.objectsDrawn, c.fate == Fate::Drawn ? 1 : 0);
    // Checked apart from the drawn count, since that alone could not tell a culled object from a
    // skipped one.
    EXPECT_EQ(list.stats.objectsCulled, c.fate == Fate::Culled ? 1 : 0);
    EXPECT_EQ(list.instances.size(), c.fate == Fate::Drawn ? 1u : 0u);
}

// At 10 m the view reaches about 10.26 m to either side.
INSTANTIATE_TEST_SUITE_P(
    Cases, RenderFrontEndCulling,
    ::testing::Values(CullCase{"InFront", {0, 0, 10}, 0, 1.0f, true, Fate::Drawn},
                      CullCase{"AcrossTheSideEdge", {10.6f, 0, 10}, 0, 1.0f, true, Fate::Drawn},
                      CullCase{"PastTheSideEdge", {11.5f, 0, 10}, 0, 1.0f, true, Fate::Culled},
                      CullCase{"BehindTheEye", {0, 0, -10}, 0, 1.0f, true, Fate::Culled},
                      CullCase{"BeyondTheFarPlane", {0, 0, 101}, 0, 1.0f, true, Fate::Culled},
                      CullCase{"OnAMaskedLayer", {0, 0, 10}, 5, 1.0f, true, Fate::Skipped},
                      CullCase{"OnAnotherLayer", {0, 0, 10}, 6, 1.0f, true, Fate::Drawn},
                      CullCase{"FadedOut", {0, 0, 10}, 0, 0.0f, true, Fate::Skipped},
                      CullCase{"WithoutAMesh", {0, 0, 10}, 0, 1.0f, false, Fate::Skipped}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- batches ------------------------------------------------------------------------------------

TEST_F(RenderFrontEnd, RenderersSharingMeshAndMaterialAreOneBatchNearestFirst) {
    auto sphere = Mesh::Sphere();
    // The red boxes are added at 30, 10 and 20 m, so the order of adding cannot pass for the order
    // of depth. The farthest has the only special tint.
    Add({0, 0, 30}, red)->color = {0.5f, 0.6f, 0.7f, 1.0f};
    Add({1, 0, 10}, red);
    Add({2, 0, 20}, red);
    Add({3, 0, 15}, blue);
    Add({4, 0, 25}, blue);
    // Same material as the red boxes but another mesh, so it must not join their batch.
    Add({5, 0, 12}, red, sphere);
    const DrawList& list = Draw();
    // Red boxes, blue boxes and the red sphere. The order of the batches is left open, so the loop
    // recognises each by its colour and mesh.
    ASSERT_EQ(list.opaque.size(), 3u);
    EXPECT_TRUE(list.blended.empty());
    // Set inside the loop and checked after it, so the depth checks cannot be passed over
    // unnoticed if no batch matches.
    int redBoxes = 0;
    for (const DrawBatch& b : list.opaque) {
        if (b.color == Color::red() && b.mesh == box) {
            ASSERT_EQ(b.instanceCount, 3);
            redBoxes = 1;
            // Nearest first inside a batch.
            const auto first = static_cast<std::size_t>(b.firstInstance);
            EXPECT_EQ(Translation(list.instances[first]).z, 10.0f);
            EXPECT_EQ(Translation(list.instances[first + 1]).z, 20.0f);
            EXPECT_EQ(Translation(list.instances[first + 2]).z, 30.0f);
            // Element 1 is the green of the tint. The instance at 30 m comes last in the batch, so
            // the tint has moved along with its matrix.
            EXPECT_EQ(list.instances[first + 2].tint[1], 0.6f) << "each instance keeps its own tint";
        } else if (b.color == Color::blue()) {
            EXPECT_EQ(b.instanceCount, 2);
        } else {
            EXPECT_EQ(b.mesh, sphere);
            EXPECT_EQ(b.instanceCount, 1);
        }
    }
    EXPECT_EQ(redBoxes, 1);
    EXPECT_EQ(list.stats.drawCalls, 3);
    // Five boxes and one sphere, counted per instance and not per batch.
    EXPECT_EQ(list.stats.triangles, 5 * box->triangleCount() + sphere->triangleCount());
    EXPECT_EQ(list.stats.objectsDrawn, 6);
}

// Three things can make an object see-through: the material's flag, the alpha of its colour, and
// the renderer's own tint.
struct PassCase {
    const char* name;
    bool transparentMaterial;
    float materialAlpha;
    float tintAlpha;
    bool blended;
};

void PrintTo(const PassCase& c, std::ostream* os) {
    *os << c.name;
}

class RenderFrontEndPass : public RenderFrontEnd, public ::testing::WithParamInterface<PassCase> {};

// The object at x = 0 is the one under test and is found in the list by that x.
TEST_P(RenderFrontEndPass, GoesToTheBlendedPassWhenSeeThrough) {
    const PassCase& c = GetParam();
    auto material = Material::Create({1, 1, 1, c.materialAlpha}, Color::black(), c.transparentMaterial);
    Add({0, 0, 10}, material)->SetAlpha(c.tintAlpha);
    // A neighbour with the same material and no fade. In "FadedTint" the two must part, this one
    // to the opaque pass and the faded one to the blended.
    Add({1, 0, 10}, material);
    const DrawList& list = Draw();
    ASSERT_FALSE(list.blended.empty() && list.opaque.empty());
    const std::vector<DrawBatch>& pass = c.blended ? list.blended : list.opaque;
    const int at = InstanceAt(list, 0.0f);
    ASSERT_GE(at, 0);
    bool found = false;
    // A batch covers the instances from firstInstance up to, but not including, firstInstance +
    // instanceCount.
    for (const DrawBatch& b : pass) found |= at >= b.firstInstance && at < b.firstInstance + b.instanceCount;
    EXPECT_TRUE(found);
}

INSTANTIATE_TEST_SUITE_P(Cases, RenderFrontEndPass,
                         ::testing::Values(PassCase{"Opaque", false, 1.0f, 1.0f, false},
                                           PassCase{"FadedTint", false, 1.0f, 0.5f, true},
                                           PassCase{"SeeThroughMaterialColour", false, 0.5f, 1.0f, true},
                                           PassCase{"TransparentMaterial", true, 1.0f, 1.0f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RenderFrontEnd, BlendedInstancesGoFarToNearAfterTheOpaqueOnes) {
    auto glass = Material::Create({1, 1, 1, 0.5f}, Color::black(), true);
    // Added in mixed order of depth, so the far to near order has to come from sorting.
    Add({0, 0, 10}, glass);
    Add({1, 0, 40}, glass);
    // An opaque material with a faded tint, placed between the glass at 30 m and at 10 m.
    Add({2, 0, 20}, red)->SetAlpha(0.5f);
    Add({3, 0, 30}, glass);
    // At 35 m it lies between two glass boxes, yet it must not be sorted in among them.
    Add({4, 0, 35}, red);
    const DrawList& list = Draw();
    ASSERT_EQ(list.opaque.size(), 1u);
    EXPECT_EQ(list.opaque[0].firstInstance, 0) << "the opaque instances come first";
    // Walks the batches in the order they are drawn and collects the depth of each instance, so
    // the order is checked across batches as well as within them.
    std::vector<float> order;
    for (const DrawBatch& b : list.blended) {
        for (int i = 0; i < b.instanceCount; ++i) {
            order.push_back(Translation(list.instances[static_cast<std::size_t>(b.firstInstance + i)]).z);
        }
    }
    // The glass at 40 and 30 m forms one run, the red box at 20 m the next and the glass at 10 m
    // the last. Putting all the glass in one draw would break this order.
    EXPECT_EQ(order, (std::vector<float>{40, 30, 20, 10}));
    // The faded red box splits the glass into runs of neighbours: three draws.
    EXPECT_EQ(list.blended.size(), 3u);
}

// ---- what moved, and what went --------------------------------------------------------------------

TEST_F(RenderFrontEnd, MovedObjectsAndTheirChildrenAreDrawnWhereTheyNowAre) {
    // Has a box of its own, because its mesh data is replaced further down and the other two must
    // keep theirs.
    MeshRenderer* parent = Add({0, 0, 10}, red, Mesh::Box());
    MeshRenderer* child = Add({0, 0, 0}, blue);
    // Keeps the local values instead of the world pose. The child then stands 2 m above its
    // parent.
    child->transform().SetParent(&parent->transform(), false);
    child->transform().SetLocalPosition({0, 2, 0});
    MeshRenderer* still = Add({-3, 0, 10}, red);
    // The first frame fills whatever the front end caches, so the moves below have something stale
    // to replace.
    Draw();

    // Only the parent is touched, so the child's new place has to come through the hierarchy.
    parent->transform().SetPosition({1, 0, 12});
    parent->transform().SetEulerAngles({0, 30, 0});
    const DrawList& list = Draw();
    ASSERT_EQ(list.instances.size(), 3u);
    // Looks for the whole matrix and not just the translation, since the parent is turned as well
    // as moved.
    auto find = [&](const MeshRenderer* r) {
        for (const DrawInstance& d : list.instances) {
            if (SameMatrix(d, r->localToWorldMatrix())) return true;
        }
        return false;
    };
    EXPECT_TRUE(find(parent));
    EXPECT_TRUE(find(child)) << "a child moves with its parent";
    EXPECT_TRUE(find(still));

    // Out of view: culled from its new place, not drawn from its old one.
    parent->transform().SetPosition({0, 0, -20});
    // Parent and child are both behind the eye now. The still one remains in view.
    EXPECT_EQ(Draw().stats.objectsCulled, 2);
    // A mesh that grows reaches into view again from the same place.
    parent->transform().SetPosition({0, 0, -2});
    // Without a mesh the child is skipped and not counted as culled, which leaves the parent as
    // the only culled one.
    child->mesh = nullptr;
    EXPECT_EQ(Draw().stats.objectsCulled, 1);
    // The new box is 6 long, so from a centre at z = -2 and turned by 30 degrees its bounds reach
    // to about z = 0.85, in front of the eye.
    const auto longer = Mesh::Box({1, 1, 6});
    // The data changes in place under the same mesh pointer while the transform stays still, so
    // neither a move nor a new mesh announces the larger box.
    ASSERT_TRUE(parent->mesh->SetData(longer->vertices(), longer->indices()));
    EXPECT_EQ(Draw().stats.objectsCulled, 0);
}

TEST_F(RenderFrontEnd, RenderersThatGoLeaveNothingBehind) {
    MeshRenderer* disabled = Add({0, 0, 10}, red);
    MeshRenderer* deactivated = Add({1, 0, 10}, red);
    MeshRenderer* destroyed = Add({2, 0, 10}, red);
    MeshRenderer* destroyedAtOnce = Add({3, 0, 10}, red);
    MeshRenderer* kept = Add({4, 0, 10}, red);
    // Drawn once, so the front end knows all five before any of them goes.
    ASSERT_EQ(Draw().instances.size(), 5u);

    // Moved first, so each waits on the front end's list of changes when it goes.
    for (MeshRenderer* r : {disabled, deactivated, destroyed, destroyedAtOnce, kept}) {
        r->transform().Translate({0, 1, 0}, Space::World);
    }
    disabled->SetEnabled(false);
    deactivated->gameObject()->SetActive(false);
    // This one goes at the frame's end, hence the step below. The next one is gone as soon as the
    // call returns.
    Object::Destroy(destroyed->gameObject());
    Object::DestroyImmediate(destroyedAtOnce->gameObject());
    Step();
    const DrawList& list = Draw();
    ASSERT_EQ(list.instances.size(), 1u);
    // The y of 1 shows that the kept one's move was still followed, though others on the same list
    // had gone.
    EXPECT_EQ(Translation(list.instances[0]), (Vector3{4, 1, 10}));

    // Back, where it has moved meanwhile.
    disabled->transform().SetPosition({-1, 0, 10});
    // Enabled after the move, so the front end must read the new place and not the one it last
    // drew.
    disabled->SetEnabled(true);
    deactivated->gameObject()->SetActive(true);
    const DrawList& again = Draw();
    // The two that came back and the one that never left. The destroyed ones stay away.
    EXPECT_EQ(again.instances.size(), 3u);
    EXPECT_GE(InstanceAt(again, -1.0f), 0);
    EXPECT_GE(InstanceAt(again, 1.0f), 0);
}

// ---- the rest of the list -------------------------------------------------------------------------

TEST_F(RenderFrontEnd, TheListCarriesTheLookLinesAndParticles) {
    // Each channel has a value of its own, so swapped channels would be noticed.
    RenderSettings::SetAmbientLight({0.1f, 0.2f, 0.3f, 1.0f});
    RenderSettings::SetFog(true);
    RenderSettings::SetFogMode(FogMode::Exponential);
    RenderSettings::SetFogDensity(0.05f);
    RenderSettings::SetBackgroundColor(Color::green());
    Light* sun = GameObject::Create("Sun")->AddComponent<Light>();
    sun->intensity = 0.5f;
    // A pitch of 90 degrees points the light's forward axis straight down.
    sun->transform().SetEulerAngles({90, 0, 0});
    LineRenderer* line = GameObject::Create("Route")->AddComponent<LineRenderer>();
    line->SetPositions({{0, 0, 5}, {1, 0, 5}, {1, 1, 5}});
    ParticleSystem* smoke = GameObject::Create("Smoke")->AddComponent<ParticleSystem>();
    smoke->transform().SetPosition({0, 0, 8});
    // Three particles at two triangles each make the 18 vertices expected below.
    smoke->Emit(3);

    const DrawList& list = Draw();
    EXPECT_TRUE(list.drawsScene);
    EXPECT_EQ(list.ambient, (Color{0.1f, 0.2f, 0.3f, 1.0f}));
    EXPECT_EQ(list.background, Color::green());
    EXPECT_EQ(list.fog.mode, static_cast<int>(FogMode::Exponential));
    EXPECT_EQ(list.fog.density, 0.05f);
    EXPECT_NEAR(list.sunDirection.y, -1.0f, 1e-5f) << "the sun shines straight down";
    // The light's colour is scaled by its intensity, so a white light at 0.5 gives 0.5 in the
    // channels.
    EXPECT_EQ(list.sunColor.r, 0.5f);
    EXPECT_EQ(list.sunColor.b, 0.5f);
    EXPECT_EQ(list.lineVertices, 12u) << "two segments, two triangles each";
    EXPECT_EQ(list.particleVertices, 18u);
    // Lines and particles share one vertex array, 12 + 18, with the lines first. SpanX() relies on
    // that order.
    EXPECT_EQ(list.vertices.size(), 30u);
    EXPECT_EQ(list.stats.drawCalls, 2) << "the lines and the particles, one draw each";
}

// The extent of the particles' corners along x.
std::pair<float, float> SpanX(const DrawList& list) {
    // Start values far outside the scene, so the first corner replaces both. With no particles
    // they come back as they are, with lo above hi.
    float lo = 1e9f, hi = -1e9f;
    // Starts behind the line vertices, which stand first in the shared array.
    for (std::size_t i = list.lineVertices; i < list.lineVertices + list.particleVertices; ++i) {
        lo = std::min(lo, list.vertices[i].x);
        hi = std::max(hi, list.vertices[i].x);
    }
    return {lo, hi};
}

TEST_F(RenderFrontEnd, StretchedParticlesTrailAlongTheirVelocity) {
    GameObject* gun = GameObject::Create("Tracer");
    gun->transform().SetPosition({0, 0, 8});
    // Turns the forward axis to +x, across the view, so that the length of a trail can be read off
    // along x.
    gun->transform().SetEulerAngles({0, 90, 0});
    ParticleSystem* tracer = gun->AddComponent<ParticleSystem>();
    tracer->emitAlongForward = true;
    // No spread, so the particle flies exactly along the forward axis.
    tracer->coneAngle = 0.0f;
    tracer->startSpeed = 40.0f;
    tracer->startSize = 0.1f;
    tracer->lengthScale = 0.02f;
    // No step runs from here to the checks, so the particle is still at x = 0, where it was
    // emitted.
    tracer->Emit(1);

    const auto [billboardLo, billboardHi] = SpanX(Draw());
    EXPECT_NEAR(billboardHi - billboardLo, 0.1f, 1e-4f) << "a plain particle is a square of its size";

    // Switched on the live particle. The mode matters when the list is built, so nothing has to be
    // emitted again.
    tracer->renderMode = ParticleRenderMode::Stretched;
    const DrawList& list = Draw();
    // Still a single quad: the trail stretches it and adds no vertices.
    EXPECT_EQ(list.particleVertices, 6u);
    const auto [lo, hi] = SpanX(list);
    // Flying along +x: the head a half size ahead, the tail speed x lengthScale (0.8 m) behind.
    EXPECT_NEAR(hi, 0.05f, 1e-4f);
    EXPECT_NEAR(lo, -0.85f, 1e-4f);
    float top = -1e9f, bottom = 1e9f;
    // This scene has no lines, so the particles' vertices start at 0.
    for (std::size_t i = 0; i < list.particleVertices; ++i) {
        top = std::max(top, list.vertices[i].y);
        bottom = std::min(bottom, list.vertices[i].y);
    }
    EXPECT_NEAR(top - bottom, 0.1f, 1e-3f) << "as wide as the particle, facing the eye";

    // Removes the moving particle first, since SpanX() would otherwise measure it together with
    // the new one. The new speed applies to what is emitted after it.
    tracer->Clear();
    tracer->startSpeed = 0.0f;
    tracer->Emit(1);
    // The mode is still Stretched. With a speed of zero there is no direction to normalise, so the
    // particle must fall back to the plain square.
    const auto [stillLo, stillHi] = SpanX(Draw());
    EXPECT_NEAR(stillHi - stillLo, 0.1f, 1e-4f) << "a still particle has no direction to stretch along";
}

TEST_F(RenderFrontEnd, ABackdropOrNoCameraLeavesTheSceneOut) {
    // Stands in full view, so an empty list can only be due to the backdrop or the missing camera.
    Add({0, 0, 10}, red);
    UiDrawList backdrop;
    backdrop.backdrop = PackRgba(Color32{10, 20, 30, 255});
    screen.SubmitUi(backdrop);
    const DrawList& hidden = Draw();
    EXPECT_FALSE(hidden.drawsScene);
    EXPECT_TRUE(hidden.instances.empty());
    // The backdrop's packed colour takes the place of the scene's background, so the screen is
    // cleared to it.
    EXPECT_EQ(Color32::FromColor(hidden.background), (Color32{10, 20, 30, 255}));
    // The list points at the renderer's own UI list and not at the local one that was submitted.
    EXPECT_EQ(hidden.ui, &screen.ui());

    // An empty list takes the backdrop away again, so the second half tests the missing camera
    // alone.
    screen.SubmitUi(UiDrawList{});
    screen.RenderFrame(nullptr, 0.0f);
    EXPECT_FALSE(screen.frameList().drawsScene);
    // The sum is zero only if the box was not even tested against a view.
    EXPECT_EQ(screen.frameList().stats.objectsCulled + screen.frameList().stats.objectsDrawn, 0);
}

TEST_F(RenderFrontEnd, AUiListThatPointsPastItselfIsRefusedAndThePreviousOneKept) {
    UiDrawList good;
    good.AddRect({0, 0, 10, 10}, 0xffffffffu);
    screen.SubmitUi(good);
    // Capturing starts after the good list went in, so just the two bad ones can add to the count.
    LogCapture log;
    UiDrawList pastVertices = good;
    // An index far past the few vertices of a single rectangle.
    pastVertices.indices.back() = 99;
    screen.SubmitUi(pastVertices);
    UiDrawList pastIndices = good;
    // The command now claims three more indices than the list holds, while the indices themselves
    // are still valid.
    pastIndices.commands.back().indexCount += 3;
    screen.SubmitUi(pastIndices);
    EXPECT_EQ(log.Count("the list is not drawn"), 2);
    // Each bad list was refused as a whole, so neither the index 99 nor the longer command got in.
    EXPECT_EQ(screen.ui().indices, good.indices);
    EXPECT_EQ(screen.ui().commands.size(), 1u);
}

// Each test makes a Runtime of its own: nothing of an earlier one's renderer or look carries over.
TEST(RenderRuntime, ANewRuntimeStartsWithEmptyListsAndThePlainLook) {
    // Default values to compare with, so the test does not repeat the numbers.
    const RenderSettings::Values plain;
    {
        // Ends with the inner block, so no Runtime exists between the two. The test stands outside
        // the fixture because it has to control that lifetime itself.
        Runtime first;
        RenderSettings::SetFog(true);
        RenderSettings::SetBackgroundColor(Color::red());
        GameObject* eye = GameObject::Create("Eye");
        eye->set_tag(Camera::MainCameraTag);
        eye->AddComponent<Camera>();
        eye->AddComponent<Light>();
        eye->AddComponent<MeshRenderer>(Mesh::Box(), Material::Create(Color::red()));
        // Shows that the first Runtime did have a camera and a renderer to leave behind. Otherwise
        // the empty results at the end would prove nothing.
        ASSERT_NE(Camera::main(), nullptr);
        ASSERT_EQ(MeshRenderer::enabledRenderers().size(), 1u);
    }
    EXPECT_EQ(RenderSettings::fog(), plain.fog) << "without a Runtime the look reads as the defaults";
    Runtime second;
    EXPECT_EQ(RenderSettings::fog(), plain.fog);
    EXPECT_EQ(RenderSettings::backgroundColor(), plain.backgroundColor);
    // The camera, light and renderer went with the first Runtime, so a pointer to any of them
    // found here would dangle.
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(Light::sun(), nullptr);
    EXPECT_TRUE(MeshRenderer::enabledRenderers().empty());
}

}  // namespace
}  // namespace engine
