/*
 * Runs a frame in two steps: the front end builds the scene and the kept UI list into frame_, then
 * the back end's Play draws from it. A submitted UI list is checked before it replaces the kept
 * one, and back ends hear of it through UiSubmitted.
 */
#include "engine/render/renderer.h"

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/null_renderer.h"

namespace engine {
namespace {

Renderer* g_current = nullptr;

NullRenderer& SharedNullRenderer() {
    static NullRenderer renderer;
    return renderer;
}

// Why a UI list cannot be drawn, or null.
std::string UiListFault(const UiDrawList& list) {
    const std::size_t vertexCount = list.vertices.size();
    for (const std::uint32_t index : list.indices) {
        if (index >= vertexCount) {
            return "UI index " + std::to_string(index) + " is past the " + std::to_string(vertexCount) +
                   " vertices";
        }
    }
    for (const UiDrawCommand& cmd : list.commands) {
        // Negatives are refused first, since the casts would turn them into huge values; adding as
        // size_t keeps two large ints from overflowing. With 4 indices, a command from 3 with
        // count 3 reaches 6 and is refused.
        if (cmd.firstIndex < 0 || cmd.indexCount < 0 ||
            static_cast<std::size_t>(cmd.firstIndex) + static_cast<std::size_t>(cmd.indexCount) >
                list.indices.size()) {
            return "a UI command reaches past the list's indices";
        }
    }
    return {};
}

}  // namespace

void Renderer::RenderFrame(const Camera* camera) {
    RenderFrame(camera, Time::deltaTime());
}

void Renderer::RenderFrame(const Camera* camera, float particleSeconds) {
    frontEnd_.Build(camera, cullingMask, ui_, particleSeconds, frame_);
    Play(frame_);
}

void Renderer::SubmitUi(const UiDrawList& list) {
    if (const std::string fault = UiListFault(list); !fault.empty()) {
        Log::Error("Renderer: " + fault + "; the list is not drawn");
        return;
    }
    // assign reuses the capacity ui_ already holds.
    ui_.vertices.assign(list.vertices.begin(), list.vertices.end());
    ui_.indices.assign(list.indices.begin(), list.indices.end());
    ui_.commands.assign(list.commands.begin(), list.commands.end());
    ui_.backdrop = list.backdrop;
    UiSubmitted();
}

int Renderer::CreateTexture(const Bitmap& /*picture*/) {
    // Incrementing first makes the first id 1, which leaves 0 to plain white.
    return ++lastTextureId_;
}

bool Renderer::UpdateTexture(int id, const Bitmap& picture) {
    return id > 0 && id <= lastTextureId_ && !picture.empty();
}

Renderer* Renderer::Current() {
    return g_current != nullptr ? g_current : &SharedNullRenderer();
}

void Renderer::SetCurrent(Renderer* renderer) {
    g_current = renderer;
}

}  // namespace engine
