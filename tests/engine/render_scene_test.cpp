// The renderer's scene side, headless: procedural meshes face outwards, bad mesh data is refused,
// merged meshes keep their winding and tint, the drawn-object lists follow enabling and
// destruction, particles emit within their cone (up or forward) and expire on time, and texture
// ids behave without a GPU.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/null_renderer.h"
#include "engine/render/particle_system.h"
#include "support/headless_world.h"

namespace engine {
namespace {

// Checks the data behind what gets drawn, without opening a window: meshes, the list of enabled
// renderers, particles, lines, texture ids and the UI draw list. The mesh tests walk the index
// buffer three entries at a time and use the sign of a cross product to tell which way a triangle
// faces. Shapes and particle cones run as tables, where a case struct feeds one test body and its
// name labels the result. Tests built on HeadlessWorld create objects, add components and read
// back what those expose. The renderer list is reached through a static call, so the counts
// expected of it hold only if nothing else is enabled at the time.
struct ShapeCase {
    const char* name;
    std::function<std::shared_ptr<Mesh>()> make;
    Vector3 size;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the same
// namespace as the type; without it a failing case would be printed as raw bytes.
void PrintTo(const ShapeCase& c, std::ostream* os) {
    *os << c.name;
}

class MeshShapes : public ::testing::TestWithParam<ShapeCase> {};

// Every triangle's winding must agree with its vertices' normals, or the back-face cull drops it.
TEST_P(MeshShapes, EveryTriangleFacesAlongItsNormals) {
    const ShapeCase& c = GetParam();
    const auto mesh = c.make();
    ASSERT_FALSE(mesh->empty());
    const auto& v = mesh->vertices();
    const auto& idx = mesh->indices();
    int facing = 0, degenerate = 0;
    // Adding 2 to i, rather than subtracting from the unsigned size, keeps the test right for a
    // buffer of fewer than two indices and leaves a trailing partial triangle unread.
    for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
        const MeshVertex& a = v[idx[i]];
        const MeshVertex& b = v[idx[i + 1]];
        const MeshVertex& d = v[idx[i + 2]];
        const Vector3 cross = Vector3::Cross(b.position - a.position, d.position - a.position);
        // The cross product is twice the triangle's area long, so this squared limit skips
        // triangles smaller than 5e-7, whose direction would be little more than rounding noise.
        if (cross.SqrMagnitude() < 1e-12f) {
            ++degenerate;
            continue;
        }
        // The sum is left unnormalised because only the sign of the dot product counts. On a
        // curved surface the three normals differ, and their sum stands for the face as a whole.
        const Vector3 n = a.normal + b.normal + d.normal;
        if (Vector3::Dot(cross, n) > 0.0f) ++facing;
        else ADD_FAILURE() << c.name << ": triangle " << i / 3 << " faces inwards";
        // Convex shapes centred on the origin: the face also points away from the centre.
        EXPECT_GT(Vector3::Dot(cross, a.position + b.position + d.position), 0.0f) << c.name << " triangle " << i / 3;
    }
    EXPECT_GT(facing, 0);
    // Integer division sets the allowance: a box with 12 facing triangles could have at most 3
    // collapsed ones (12 / 4 + 1 = 4, exclusive).
    EXPECT_LT(degenerate, facing / 4 + 1) << "only the poles may collapse";
    const Vector3 size = mesh->bounds().size();
    EXPECT_NEAR(size.x, c.size.x, 1e-3f) << c.name;
    EXPECT_NEAR(size.y, c.size.y, 1e-3f) << c.name;
    EXPECT_NEAR(size.z, c.size.z, 1e-3f) << c.name;
}

// The round shapes use 16 or 12 segments, both divisible by four, so a ring that starts on an axis
// also has vertices on the other axis and reaches its full diameter. With 10 segments one
// direction would measure about 0.951 instead of 1, far outside the 1e-3 tolerance. A capsule's
// height includes its caps: radius 0.5 and height 2 must measure 2 along y, not 3.
INSTANTIATE_TEST_SUITE_P(
    Primitives, MeshShapes,
    ::testing::Values(ShapeCase{"box", [] { return Mesh::Box({2, 3, 4}); }, {2, 3, 4}},
                      ShapeCase{"sphere", [] { return Mesh::Sphere(0.5f, 16, 8); }, {1, 1, 1}},
                      ShapeCase{"cylinder", [] { return Mesh::Cylinder(0.5f, 2.0f, 12); }, {1, 2, 1}},
                      ShapeCase{"capsule", [] { return Mesh::Capsule(0.5f, 2.0f, 12); }, {1, 2, 1}},
                      // Shorter than it is wide: a sphere.
                      ShapeCase{"short capsule", [] { return Mesh::Capsule(0.5f, 0.4f, 12); }, {1, 1, 1}}),
    [](const auto& info) {
        std::string n = info.param.name;
        // GoogleTest accepts only letters, digits and underscores in a parameter name, so "short
        // capsule" becomes "short_capsule".
        for (char& ch : n) ch = ch == ' ' ? '_' : ch;
        return n;
    });

TEST(MeshData, PlaneFacesUp) {
    const auto plane = Mesh::Plane(4, 2);
    const auto& v = plane->vertices();
    const auto& i = plane->indices();
    ASSERT_EQ(plane->triangleCount(), 2);
    for (std::size_t k = 0; k < i.size(); k += 3) {
        const Vector3 cross = Vector3::Cross(v[i[k + 1]].position - v[i[k]].position, v[i[k + 2]].position - v[i[k]].position);
        // The y component comes from the edges' x and z alone, so reversing the winding flips its
        // sign.
        EXPECT_GT(cross.y, 0.0f);
    }
    EXPECT_NEAR(plane->bounds().size().x, 4.0f, 1e-5f);
    EXPECT_NEAR(plane->bounds().size().z, 2.0f, 1e-5f);
}

TEST(MeshData, DataThatPointsPastItsVerticesIsRefusedAndTheMeshKept) {
    LogCapture log;
    auto mesh = Mesh::Box();
    const int before = mesh->triangleCount();
    const std::uint64_t version = mesh->version();
    // Three vertices make 0 to 2 the valid indices. The first refused list holds 3, the first
    // index past the end; the second stays in range but has only two entries, which is no whole
    // triangle.
    const std::vector<MeshVertex> three(3);
    EXPECT_FALSE(mesh->SetData(three, std::vector<std::uint32_t>{0, 1, 3}));
    EXPECT_FALSE(mesh->SetData(three, std::vector<std::uint32_t>{0, 1}));
    EXPECT_EQ(mesh->triangleCount(), before);
    EXPECT_EQ(mesh->version(), version);
    int errors = 0;
    for (const LogLine& line : log.Lines()) errors += line.level == LogLevel::Error ? 1 : 0;
    // Each refusal must log exactly one error. The capture is created before the calls so that it
    // sees both.
    EXPECT_EQ(errors, 2);
    EXPECT_TRUE(mesh->SetData(three, std::vector<std::uint32_t>{0, 1, 2}));
    EXPECT_NE(mesh->version(), version) << "the renderer uploads again";
}

TEST(MeshData, MergedMeshesKeepTheirFacesOutwardEvenWhenMirrored) {
    const auto box = Mesh::Box();
    Mesh merged;
    merged.Append(*box, Matrix4x4::TRS({10, 0, 0}, Quaternion::identity(), {2, 1, 1}), Color32{255, 0, 0, 255});
    // A scale of -1 along x mirrors the box, which reverses the winding of every triangle. Append
    // has to turn the index order round for such a matrix, or the cross products below would point
    // against the normals.
    merged.Append(*box, Matrix4x4::TRS({-10, 0, 0}, Quaternion::identity(), {-1, 1, 1}));
    ASSERT_EQ(merged.triangleCount(), 24);
    // The unit box spans -0.5 to 0.5. Doubled and moved to 10 it covers 9 to 11; mirrored and
    // moved to -10 it covers -10.5 to -9.5.
    EXPECT_NEAR(merged.bounds().min().x, -10.5f, 1e-4f);
    EXPECT_NEAR(merged.bounds().max().x, 11.0f, 1e-4f);
    const auto& v = merged.vertices();
    const auto& idx = merged.indices();
    for (std::size_t i = 0; i < idx.size(); i += 3) {
        const Vector3 cross = Vector3::Cross(v[idx[i + 1]].position - v[idx[i]].position,
                                             v[idx[i + 2]].position - v[idx[i]].position);
        // The copies sit away from the origin, so facing is judged against the normals and not
        // against the direction from the centre.
        EXPECT_GT(Vector3::Dot(cross, v[idx[i]].normal), 0.0f) << "triangle " << i / 3;
    }
    // Vertices are added in call order: the front one belongs to the red copy and the back one to
    // the copy made without a tint, which stays white.
    EXPECT_EQ(UnpackRgba(v.front().rgba), (Color32{255, 0, 0, 255})) << "the first copy is tinted";
    EXPECT_EQ(UnpackRgba(v.back().rgba), (Color32{255, 255, 255, 255}));
    // Appending a mesh to itself doubles it.
    merged.Append(merged, Matrix4x4::identity());
    // Source and destination are the same buffers here, so Append must not rely on references or
    // sizes that change as the mesh grows.
    EXPECT_EQ(merged.triangleCount(), 48);
}

class RenderScene : public HeadlessWorld {};

TEST_F(RenderScene, DrawnListsFollowEnablingActivationAndDestruction) {
    auto box = Mesh::Box();
    auto material = Material::Create(Color::white());
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    MeshRenderer* ra = a->AddComponent<MeshRenderer>(box, material);
    MeshRenderer* rb = b->AddComponent<MeshRenderer>(box, material);
    auto listed = [](MeshRenderer* r) {
        // The list is fetched anew on each call, so every check sees its current state.
        const auto& all = MeshRenderer::enabledRenderers();
        return std::find(all.begin(), all.end(), r) != all.end();
    };
    EXPECT_TRUE(listed(ra));
    EXPECT_TRUE(listed(rb));
    ra->SetEnabled(false);
    EXPECT_FALSE(listed(ra));
    EXPECT_TRUE(listed(rb)) << "removing one keeps the other";
    b->SetActive(false);
    EXPECT_FALSE(listed(rb));
    // Both renderers are listed again before the destruction, so the size of 1 afterwards shows
    // a's renderer leaving and not one that was already off.
    b->SetActive(true);
    ra->SetEnabled(true);
    EXPECT_TRUE(listed(ra));
    EXPECT_TRUE(listed(rb));
    Object::Destroy(a);
    Step();
    // ra went with its object, so the size is checked here instead of looking that pointer up.
    EXPECT_EQ(MeshRenderer::enabledRenderers().size(), 1u);
    EXPECT_TRUE(listed(rb));

    // A template never draws; its clone does, sharing the mesh.
    GameObject* prefab = GameObject::CreateTemplate("Prefab");
    prefab->AddComponent<MeshRenderer>(box, material)->color = Color::red();
    EXPECT_EQ(MeshRenderer::enabledRenderers().size(), 1u);
    GameObject* clone = Instantiate(prefab);
    MeshRenderer* rc = clone->GetComponent<MeshRenderer>();
    ASSERT_NE(rc, nullptr);
    EXPECT_TRUE(listed(rc));
    // Comparing shared pointers compares addresses, so a clone with its own copy of the box would
    // fail here.
    EXPECT_EQ(rc->mesh, box);
    EXPECT_EQ(rc->color, Color::red());
}

TEST_F(RenderScene, WorldBoundsFollowTheTransform) {
    GameObject* go = GameObject::Create("Box");
    go->transform().SetPosition({5, 0, 0});
    go->transform().SetLocalScale({2, 4, 2});
    go->transform().SetEulerAngles({0, 90, 0});
    MeshRenderer* r = go->AddComponent<MeshRenderer>(Mesh::Box({1, 1, 3}), Material::Create(Color::white()));
    // The scaled size is (2, 4, 6). A quarter turn about y swaps x and z, which gives (6, 4, 2).
    const Bounds b = r->bounds();
    EXPECT_NEAR(b.center.x, 5.0f, 1e-4f);
    // Turned a quarter: the 3 m depth (scaled by 2) now lies along x.
    EXPECT_NEAR(b.size().x, 6.0f, 1e-3f);
    EXPECT_NEAR(b.size().y, 4.0f, 1e-3f);
    EXPECT_NEAR(b.size().z, 2.0f, 1e-3f);
}

TEST_F(RenderScene, ParticlesEmitAtTheirRateAndExpireAfterTheirLifetime) {
    GameObject* go = GameObject::Create("Smoke");
    ParticleSystem* p = go->AddComponent<ParticleSystem>();
    p->emissionRate = 10.0f;
    p->startLifetime = 1.0f;
    p->startSpeed = 2.0f;
    p->coneAngle = 0.0f;
    Step();
    ASSERT_TRUE(p->isPlaying()) << "plays on awake";
    // Each call should bring 10 x 0.1 = 1 particle. A new one is not moved in the call that makes
    // it, so the first has moved in four of the five: 4 x 0.1 s x 2 m/s = 0.8 m.
    for (int i = 0; i < 5; ++i) p->Simulate(0.1f);
    EXPECT_EQ(p->particleCount(), 5);
    // Straight up at 2 m/s: the oldest has flown for 0.4 s.
    EXPECT_NEAR(p->particles().front().position.y, 0.8f, 1e-3f);
    for (int i = 0; i < 20; ++i) p->Simulate(0.1f);
    // One particle either way is allowed because 0.1f is not exact, and summed ages can cross the
    // one-second limit a step early or late.
    EXPECT_NEAR(p->particleCount(), 10, 1) << "steady state: rate x lifetime";
    p->Stop();
    // A single step longer than the lifetime must clear every particle, the newest included.
    p->Simulate(1.01f);
    EXPECT_EQ(p->particleCount(), 0);

    p->maxParticles = 3;
    // A burst works on a stopped system too, but the cap still holds: of the 10 asked for, 3 are
    // made.
    p->Emit(10);
    EXPECT_EQ(p->particleCount(), 3);
    const ParticleSystem::Particle half{{}, {}, 0.5f, 1.0f, 1.0f};
    EXPECT_NEAR(p->ColorOf(half).a, 0.5f, 1e-5f) << "fades out over its life";
}

struct ConeCase {
    const char* name;
    Vector3 euler;
    bool alongForward;
    Vector3 axis;  // where the cone must open, in the world
};

void PrintTo(const ConeCase& c, std::ostream* os) {
    *os << c.name;
}

// WithParamInterface adds the parameter to a fixture that already is a test; TestWithParam would
// bring in a second ::testing::Test base.
class ParticleCone : public HeadlessWorld, public ::testing::WithParamInterface<ConeCase> {};

TEST_P(ParticleCone, VelocitiesStayInTheConeAroundTheChosenAxis) {
    const ConeCase& c = GetParam();
    GameObject* go = GameObject::Create("Muzzle");
    go->transform().SetEulerAngles(c.euler);
    ParticleSystem* p = go->AddComponent<ParticleSystem>();
    p->emitAlongForward = c.alongForward;
    p->coneAngle = 10.0f;
    p->startSpeed = 3.0f;
    // The cap is set before the burst because it would otherwise be able to cut the 200 short.
    // Nothing is simulated afterwards, so the velocities are read as emitted.
    p->maxParticles = 200;
    p->Emit(200);
    ASSERT_EQ(p->particleCount(), 200);
    float widest = 0.0f;
    for (const ParticleSystem::Particle& particle : p->particles()) {
        EXPECT_NEAR(particle.velocity.Magnitude(), 3.0f, 1e-3f);
        const float angle = Vector3::Angle(c.axis, particle.velocity);
        // The extra 0.01 degrees absorbs float rounding for directions on the rim of the cone.
        EXPECT_LE(angle, 10.01f) << "velocity " << particle.velocity.x << ", " << particle.velocity.y << ", "
                                 << particle.velocity.z;
        widest = std::max(widest, angle);
    }
    EXPECT_GT(widest, 5.0f) << "the cone is filled, not a single ray";
}

// A yaw of 90 takes forward to right, and a pitch of 90 takes it down. A turn about y leaves up
// where it was, so the last case must match the first.
INSTANTIATE_TEST_SUITE_P(Axes, ParticleCone,
                         ::testing::Values(ConeCase{"UpByDefault", {0, 0, 0}, false, Vector3::up()},
                                           ConeCase{"Forward", {0, 0, 0}, true, Vector3::forward()},
                                           ConeCase{"ForwardTurnedRight", {0, 90, 0}, true, Vector3::right()},
                                           ConeCase{"ForwardTiltedDown", {90, 0, 0}, true, Vector3::down()},
                                           ConeCase{"UpTurnedStaysUp", {0, 90, 0}, false, Vector3::up()}),
                         [](const ::testing::TestParamInfo<ConeCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(RenderScene, LinePositionsOutOfRangeAreIgnored) {
    LineRenderer* line = GameObject::Create("Route")->AddComponent<LineRenderer>();
    line->SetPositionCount(2);
    line->SetPosition(1, {1, 2, 3});
    // With two positions the valid indices are 0 and 1, so 2 and -1 are the nearest misses on
    // either side. Neither may grow the line or change entry 1.
    line->SetPosition(2, {9, 9, 9});
    line->SetPosition(-1, {9, 9, 9});
    EXPECT_EQ(line->positionCount(), 2);
    EXPECT_EQ(line->GetPosition(1), (Vector3{1, 2, 3}));
    // Reading out of range gives zero, and a negative count below is taken as 0.
    EXPECT_EQ(line->GetPosition(5), Vector3::zero());
    line->SetPositionCount(-4);
    EXPECT_EQ(line->positionCount(), 0);
}

TEST(RenderTextures, WithoutAGpuIdsAreHandedOutAndZeroStaysWhite) {
    NullRenderer screen;
    const int first = screen.CreateTexture(Bitmap(4, 4));
    const int second = screen.CreateTexture(Bitmap(4, 4));
    EXPECT_GT(first, 0);
    EXPECT_NE(first, second);
    // An update may change the size, here from 4x4 to 2x2. It is refused for id 0, for an id not
    // handed out and for an empty bitmap.
    EXPECT_TRUE(screen.UpdateTexture(first, Bitmap(2, 2)));
    EXPECT_FALSE(screen.UpdateTexture(0, Bitmap(2, 2)));
    EXPECT_FALSE(screen.UpdateTexture(second + 1, Bitmap(2, 2)));
    EXPECT_FALSE(screen.UpdateTexture(first, Bitmap{}));
}

TEST(RenderUiList, QuadsSharingTextureAndClipMergeIntoOneCommand) {
    UiDrawList list;
    list.AddRect({0, 0, 10, 10}, PackRgba(Color32{255, 0, 0, 255}));
    list.AddRect({10, 0, 10, 10}, PackRgba(Color32{0, 255, 0, 255}));
    list.AddQuad(0, 0, 5, 5, 0, 0, 1, 1, 0xffffffffu, 3);
    // The clip differs from that of the command before, so this quad starts a third one.
    list.AddRect({0, 0, 1, 1}, 0xffffffffu, Rect{0, 0, 5, 5});
    ASSERT_EQ(list.commands.size(), 3u);
    // Each quad takes 4 vertices and 6 indices. The two plain rectangles share one command of 12
    // indices, the textured quad starts at index 12, and the four quads together hold 16 vertices.
    EXPECT_EQ(list.commands[0].indexCount, 12);
    EXPECT_EQ(list.commands[1].textureId, 3);
    EXPECT_EQ(list.commands[1].firstIndex, 12);
    EXPECT_EQ(list.commands[2].clip, (Rect{0, 0, 5, 5}));
    EXPECT_EQ(list.vertices.size(), 16u);
    // Vertex 4 is the first of the second rectangle: colour is stored per vertex, so quads of
    // different colours can still share a command.
    EXPECT_EQ(UnpackRgba(list.vertices[4].rgba), (Color32{0, 255, 0, 255}));
    list.Clear();
    EXPECT_TRUE(list.empty());
    EXPECT_TRUE(list.vertices.empty());
}

}  // namespace
}  // namespace engine
