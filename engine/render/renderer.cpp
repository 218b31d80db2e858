#include "engine/render/renderer.h"

#include "engine/render/null_renderer.h"

namespace engine {
namespace {

Renderer* g_current = nullptr;

NullRenderer& SharedNullRenderer() {
    static NullRenderer renderer;
    return renderer;
}

}  // namespace

int Renderer::CreateTexture(const Bitmap& /*picture*/) {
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
