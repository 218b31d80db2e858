// The city as it is drawn: one shared box for every building with a few materials, ground merged into
// few chunks, no sidewalk lying over a road (coplanar pieces of two colours flicker), the haze that
// goes with the city, and a real frame of it through the GL renderer checked by pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "content/city/city_builder.h"
#include "content/city/city_meshes.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "support/headless_world.h"
#include "support/offscreen_display.h"

namespace vc {
namespace {

struct Rect2 {
    float minX, minZ, maxX, maxZ;
};

// The flat quads of a merged ground mesh (the chunk's own offset added), four vertices each.
std::vector<Rect2> QuadsOf(const MeshRenderer& r) {
    std::vector<Rect2> quads;
    const Vector3 o = r.transform().position();
    const auto& v = r.mesh->vertices();
    for (size_t i = 0; i + 3 < v.size(); i += 4) {
        Rect2 q{1e9f, 1e9f, -1e9f, -1e9f};
        for (size_t k = i; k < i + 4; ++k) {
            q.minX = std::min(q.minX, v[k].position.x + o.x);
            q.maxX = std::max(q.maxX, v[k].position.x + o.x);
            q.minZ = std::min(q.minZ, v[k].position.z + o.z);
            q.maxZ = std::max(q.maxZ, v[k].position.z + o.z);
        }
        quads.push_back(q);
    }
    return quads;
}

float OverlapArea(const Rect2& a, const Rect2& b) {
    const float w = std::min(a.maxX, b.maxX) - std::max(a.minX, b.minX);
    const float d = std::min(a.maxZ, b.maxZ) - std::max(a.minZ, b.minZ);
    return w > 0.0f && d > 0.0f ? w * d : 0.0f;
}

class CityRender : public HeadlessWorld {
protected:
    std::vector<MeshRenderer*> Renderers(const char* path) {
        GameObject* g = GameObject::Find(path);
        return g != nullptr ? g->GetComponentsInChildren<MeshRenderer>() : std::vector<MeshRenderer*>{};
    }
};

TEST_F(CityRender, BoxesShareOneMeshAndFewMaterialsAndMatchTheLayout) {
    const CityLayout layout = CityGenerator::Generate();
    CityBuilder::Build(layout, {});
    const auto buildings = Renderers("City/Buildings");
    ASSERT_EQ(buildings.size(), layout.buildings.size());
    std::set<const Mesh*> meshes;
    std::set<const Material*> materials;
    for (size_t i = 0; i < buildings.size(); ++i) {
        meshes.insert(buildings[i]->mesh.get());
        materials.insert(buildings[i]->material.get());
        // Drawn where the collider stands: the layout's box, turned as the layout says.
        const CityBox& box = layout.buildings[i];
        const Bounds b = buildings[i]->bounds();
        EXPECT_NEAR(b.center.x, box.center.x, 0.01f) << box.name;
        EXPECT_NEAR(b.center.y, box.center.y, 0.01f) << box.name;
        EXPECT_NEAR(b.size().y, box.size.y, 0.01f) << box.name;
    }
    EXPECT_EQ(meshes.size(), 1u);
    EXPECT_LE(materials.size(), static_cast<size_t>(CityMeshes::kWallMaterialCount));
    // The box objects themselves keep their unit scale, so their colliders keep the layout's size.
    const CityBox& ramp = layout.ramps.front();
    GameObject* placed = GameObject::Find("City/Ramps/" + ramp.name);
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->transform().lossyScale(), Vector3::one());
    const auto shapes = Renderers(("City/Ramps/" + ramp.name).c_str());
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_EQ(shapes[0]->mesh.get(), *meshes.begin());
    EXPECT_NEAR(shapes[0]->bounds().center.y, ramp.center.y, 0.01f);
}

TEST_F(CityRender, WholeCityTakesFewDraws) {
    CityBuilder::Build({});
    // The renderer draws each mesh and material pair once: count them over the whole city.
    std::set<std::pair<const Mesh*, const Material*>> pairs;
    for (MeshRenderer* r : Renderers("City")) pairs.insert({r->mesh.get(), r->material.get()});
    EXPECT_GT(pairs.size(), 5u);
    EXPECT_LE(pairs.size(), 120u);
}

TEST_F(CityRender, SidewalksNeverLieOverRoads) {
    CityBuilder::Build({});
    std::vector<Rect2> roads, walks;
    for (MeshRenderer* r : Renderers("City/Streets")) {
        const std::string& name = r->gameObject()->name();
        const auto quads = QuadsOf(*r);
        if (name.rfind("Roads_", 0) == 0) roads.insert(roads.end(), quads.begin(), quads.end());
        if (name.rfind("Sidewalks_", 0) == 0) walks.insert(walks.end(), quads.begin(), quads.end());
    }
    ASSERT_GT(roads.size(), 100u);
    ASSERT_GT(walks.size(), roads.size());
    int overlapping = 0;
    for (const Rect2& w : walks) {
        for (const Rect2& road : roads) {
            if (OverlapArea(w, road) > 0.01f) {
                ++overlapping;
                break;
            }
        }
    }
    EXPECT_EQ(overlapping, 0);
}

TEST_F(CityRender, HazeComesAndGoesWithTheCity) {
    const Color plain = RenderSettings::backgroundColor();
    GameObject* city = CityBuilder::Build({});
    EXPECT_TRUE(RenderSettings::fog());
    EXPECT_NE(RenderSettings::backgroundColor(), plain);
    // The next scene (the menu) starts from the plain look again.
    Object::Destroy(city);
    Step(1);
    EXPECT_FALSE(RenderSettings::fog());
    EXPECT_EQ(RenderSettings::backgroundColor(), plain);
}

// ---- a real frame ---------------------------------------------------------------------------------

OffscreenDisplay& Shared() { return SharedOffscreenDisplay(320, 180); }

TEST_F(CityRender, ViewAcrossTheCityShowsSkyAboveAndStreetsAndBuildingsBelow) {
    if (!Shared().renderer) GTEST_SKIP() << "no GL context can be made here";
    engine::GlRenderer* renderer = Shared().renderer.get();
    Renderer::SetCurrent(renderer);
    renderer->SubmitUi(UiDrawList{});
    CityBuilder::Build({});
    // From high over the south of the city, looking north with the horizon in view.
    GameObject* eye = GameObject::Create("Eye");
    eye->set_tag(Camera::MainCameraTag);
    eye->transform().SetPosition({-40.0f, 120.0f, -300.0f});
    eye->transform().SetRotation(Quaternion::Euler(25.0f, 0.0f, 0.0f));
    eye->AddComponent<Camera>()->farClipPlane = 1500.0f;
    Step(1);
    renderer->RenderFrame(Camera::main(), 0.0f);
    const RenderStats stats = renderer->stats();
    Bitmap frame;
    ASSERT_TRUE(renderer->GrabFrame(1, frame));
    Renderer::SetCurrent(nullptr);

    EXPECT_LE(stats.drawCalls, 200);
    EXPECT_GT(stats.objectsDrawn, 100);
    const Color32 haze = Color32::FromColor(RenderSettings::backgroundColor());
    auto near = [](Color32 a, Color32 b, int t) {
        return std::abs(a.r - b.r) <= t && std::abs(a.g - b.g) <= t && std::abs(a.b - b.b) <= t;
    };
    // The top row is sky (or city lost in the haze).
    EXPECT_TRUE(near(frame.GetPixel(frame.width() / 2, 0), haze, 24));
    // The lower half is the city: many colours, dark asphalt among them, and hardly any sky.
    std::set<unsigned> colours;
    int dark = 0, sky = 0, total = 0;
    for (int y = frame.height() / 2; y < frame.height(); y += 2) {
        for (int x = 0; x < frame.width(); x += 2) {
            const Color32 c = frame.GetPixel(x, y);
            colours.insert((c.r >> 3) << 10 | (c.g >> 3) << 5 | (c.b >> 3));
            dark += c.r < 90 && c.g < 90 && c.b < 90;
            sky += near(c, haze, 6);
            ++total;
        }
    }
    EXPECT_GT(colours.size(), 30u);
    EXPECT_GT(dark, total / 50) << "no road in view";
    EXPECT_LT(sky, total / 10);
}

}  // namespace
}  // namespace vc
