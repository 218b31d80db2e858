// The GL back end's scene pass: a DrawList's opaque batches, lines, blended batches and particles,
// lit by its sun and nearest point lights and veiled by its fog, then its UI; and the meshes kept
// on the GPU for it.
#include <algorithm>

#include "engine/render/gl_backend.h"
#include "engine/render/mesh.h"

namespace engine {
namespace {

// Binds the buffer and clears it whole. glClear obeys the scissor test and the write masks, so
// those are reset first; otherwise state left by an earlier pass could keep part of the old
// picture or depth.
void BeginTarget(GLuint fbo, int w, int h, Color background) {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(0, 0, w, h);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(background.r, background.g, background.b, 1.0f);
    glClearDepthf(1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Sets the uniforms of whichever program is in use, so glUseProgram must come first. The mode
// travels as a float in the vector's first component, and the shader compares it against half
// steps (0.5, 1.5, 2.5).
void SetFogUniforms(GLint eye, GLint fogColor, GLint fog, const DrawList& list) {
    const Vector3 e = list.view.eye;
    glUniform3f(eye, e.x, e.y, e.z);
    const Color fc = list.fog.color;
    glUniform4f(fogColor, fc.r, fc.g, fc.b, fc.a);
    glUniform4f(fog, static_cast<float>(list.fog.mode), list.fog.start, list.fog.end, list.fog.density);
}

void SetPointLightUniforms(const LitProgram& p, const DrawList& list) {
    // The same clamp as in UseLit, so 'count' equals the array length the chosen variant was
    // compiled with. The variant for 0 lights has no such uniforms.
    const int count = std::clamp(list.pointLightCount, 0, kMaxPointLights);
    if (count == 0) return;
    float places[kMaxPointLights * 4];
    float colors[kMaxPointLights * 3];
    for (int i = 0; i < count; ++i) {
        const DrawPointLight& l = list.pointLights[static_cast<std::size_t>(i)];
        // Packed as the shader reads it: position in xyz and range in w, so light i starts at
        // places[i * 4] and colors[i * 3].
        const float place[4] = {l.position.x, l.position.y, l.position.z, l.range};
        const float color[3] = {l.color.r, l.color.g, l.color.b};
        std::copy(place, place + 4, places + i * 4);
        std::copy(color, color + 3, colors + i * 3);
    }
    glUniform4fv(p.pointLights, count, places);
    glUniform3fv(p.pointColors, count, colors);
}

}  // namespace

void GlRenderer::Impl::DrawScene(const DrawList& list, int w, int h, float uiScale, GLuint target,
                                 const Target* multisampled) {
    // Only the 3D view has edges to smooth: without a camera it goes straight to the target.
    const bool smooth = list.view.hasCamera && multisampled != nullptr && multisampled->fbo != 0 &&
                        multisampled->width == w && multisampled->height == h;
    // With smoothing only the multisampled buffer is cleared. The target needs no clear, because
    // the resolve below covers it at the same size.
    BeginTarget(smooth ? multisampled->fbo : target, w, h, list.background);
    // A list that doesn't draw its scene still shows the background, already cleared above.
    if (list.drawsScene) DrawView(list);
    // The resolve must come before the UI, which is drawn straight into the target and would be
    // overwritten by it.
    if (smooth) Resolve(multisampled->fbo, target, w, h);
    if (list.ui != nullptr) DrawUi(*list.ui, w, h, uiScale);
    glBindVertexArray(0);
}

// Opaque batches go first with depth writes on. Lines, blended batches and particles then follow
// in that order, tested against that depth but not writing their own.
void GlRenderer::Impl::DrawView(const DrawList& list) {
    UploadInstances(list);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Meshes are wound so Cross(b - a, c - a) faces out; in our left-handed view that reads
    // clockwise on screen.
    glFrontFace(GL_CW);
    // Needed on each call, since the blended part below leaves blending enabled.
    glDisable(GL_BLEND);
    UseLit(list);
    DrawBatches(list.opaque);

    // Lines and particles share one upload.
    UploadVertices(list);
    glEnable(GL_BLEND);
    // Colour is weighted by the source alpha, but alpha itself uses a factor of one, so an opaque
    // picture stays opaque: 0.5 over 1 gives 0.5 + 1 * 0.5 = 1. Weighting alpha by itself as well
    // would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // See-through surfaces are still hidden by opaque ones, but they don't cut holes in what is
    // drawn behind them later.
    glDepthMask(GL_FALSE);
    // Lines and particles are drawn as triangles here whichever way they are wound.
    glDisable(GL_CULL_FACE);
    if (list.lineVertices > 0) {
        UseUnlit(list);
        // A white texel multiplies by one, so the lines keep their vertex colours under the shared
        // unlit program.
        DrawVertices(0, list.lineVertices, white);
    }

    glEnable(GL_CULL_FACE);
    // UseLit needn't run again: uniforms belong to the program and keep their values while another
    // is in use.
    glUseProgram(lit->id);
    DrawBatches(list.blended);

    if (list.particleVertices > 0) {
        glDisable(GL_CULL_FACE);
        UseUnlit(list);
        // Particles follow the lines in the shared vertex buffer. With 12 line vertices and 18
        // particle vertices, this draws 18 starting at vertex 12.
        DrawVertices(list.lineVertices, list.particleVertices, softDot);
    }
    glDepthMask(GL_TRUE);
}

// Must run before DrawBatches, which reads its matrices and tints from this buffer.
void GlRenderer::Impl::UploadInstances(const DrawList& list) {
    const std::size_t bytes = list.instances.size() * sizeof(DrawInstance);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    if (bytes > instanceBytes) {
        // Growing at least doubles the storage, so a slowly growing scene seldom needs a larger
        // size: from 8000 bytes, a need for 8080 gives 16000, while a need for 20000 gives 20000.
        instanceBytes = std::max(bytes, instanceBytes * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceBytes), nullptr, GL_STREAM_DRAW);
    } else if (bytes > 0) {
        // Orphaning lets the driver keep drawing the last frame from the old storage.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceBytes), nullptr, GL_STREAM_DRAW);
    }
    if (bytes > 0) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), list.instances.data());
}

// Grows like the instance buffer, and each upload gets fresh storage. dynVao needs no update,
// because its layout refers to the buffer's name.
void GlRenderer::Impl::UploadVertices(const DrawList& list) {
    if (list.vertices.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, dynVbo);
    const std::size_t need = list.vertices.size() * sizeof(DrawVertex);
    if (need > dynBytes) dynBytes = std::max(need, dynBytes * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(dynBytes), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(need), list.vertices.data());
}

// Picks the variant compiled for this number of point lights and stores it in 'lit'. DrawBatches
// and the blended part of DrawView depend on that choice, so this comes before both.
void GlRenderer::Impl::UseLit(const DrawList& list) {
    lit = &programs.lit[std::clamp(list.pointLightCount, 0, kMaxPointLights)];
    const LitProgram& p = *lit;
    glUseProgram(p.id);
    glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, list.view.viewProj.m);
    glUniform3f(p.sunDirection, list.sunDirection.x, list.sunDirection.y, list.sunDirection.z);
    glUniform3f(p.sunColor, list.sunColor.r, list.sunColor.g, list.sunColor.b);
    glUniform3f(p.ambient, list.ambient.r, list.ambient.g, list.ambient.b);
    SetPointLightUniforms(p, list);
    SetFogUniforms(p.eye, p.fogColor, p.fog, list);
}

// Leaves the program, texture unit 0 and dynVao set for DrawVertices, which only binds a texture
// and draws.
void GlRenderer::Impl::UseUnlit(const DrawList& list) {
    const UnlitProgram& p = programs.unlit;
    glUseProgram(p.id);
    glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, list.view.viewProj.m);
    glUniform1i(p.texture, 0);
    SetFogUniforms(p.eye, p.fogColor, p.fog, list);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(dynVao);
}

// Each batch is one instanced draw of its instances, laid out from its first in the instance buffer.
void GlRenderer::Impl::DrawBatches(const std::vector<DrawBatch>& batches) {
    for (const DrawBatch& batch : batches) {
        // Upload may bind the mesh's own vertex buffer and unbind the vertex array, so it comes
        // before the bindings below.
        GpuMesh& g = Upload(*batch.mesh);
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
        // The draw call takes no starting instance, so the attribute pointers are moved instead: a
        // batch whose firstInstance is 10 starts 10 * sizeof(DrawInstance) bytes in. They are set
        // again per batch because batches can share a mesh's vertex array.
        const std::size_t base = static_cast<std::size_t>(batch.firstInstance) * sizeof(DrawInstance);
        // A matrix attribute takes four slots, one per 16-byte column, at 3 to 6. The tint follows
        // at byte 64 in slot 7.
        for (GLuint k = 0; k < 4; ++k) {
            glVertexAttribPointer(3 + k, 4, GL_FLOAT, GL_FALSE, sizeof(DrawInstance),
                                  reinterpret_cast<void*>(base + k * 16));
        }
        glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, sizeof(DrawInstance),
                              reinterpret_cast<void*>(base + 64));
        const Color c = batch.color;
        const Color e = batch.emission;
        glUniform4f(lit->color, c.r, c.g, c.b, c.a);
        glUniform3f(lit->emission, e.r, e.g, e.b);
        glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(batch.instanceCount));
    }
}

void GlRenderer::Impl::DrawVertices(std::size_t first, std::size_t count, GLuint texture) {
    glBindTexture(GL_TEXTURE_2D, texture);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(first), static_cast<GLsizei>(count));
}

// Returns the GPU copy of a mesh, uploading only when its version differs from the one stored. The
// reference survives later insertions into the map, but not the entry's eviction.
GpuMesh& GlRenderer::Impl::Upload(const Mesh& mesh) {
    GpuMesh& g = meshes[mesh.id()];
    // Stamped before the early return, so an unchanged mesh that is still being drawn isn't
    // evicted.
    g.lastUsedFrame = frameNumber;
    if (g.version == mesh.version()) return g;
    if (g.vao == 0) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ebo);
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<void*>(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(MeshVertex),
                              reinterpret_cast<void*>(offsetof(MeshVertex, rgba)));
        // The per-instance attributes point into the shared instance buffer at draw time.
        for (GLuint a = 3; a <= 7; ++a) {
            glEnableVertexAttribArray(a);
            // A divisor of 1 advances these attributes once per instance instead of once per
            // vertex.
            glVertexAttribDivisor(a, 1);
        }
    } else {
        // Binding the vertex array brings its index buffer back with it. GL_ARRAY_BUFFER is not
        // part of that state, so the vertex buffer is bound separately.
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    }
    // Three floats, three floats and four bytes: 12 + 12 + 4 = 28, so the vertices are packed
    // without padding.
    static_assert(sizeof(MeshVertex) == 28);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices().size() * sizeof(MeshVertex)),
                 mesh.vertices().data(), GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.indices().size() * sizeof(std::uint32_t)),
                 mesh.indices().data(), GL_STATIC_DRAW);
    // Unbound so that a later index buffer binding can't replace this mesh's.
    glBindVertexArray(0);
    g.indexCount = static_cast<GLsizei>(mesh.indices().size());
    g.version = mesh.version();
    return g;
}

// Play calls this every 60 frames, after drawing, so no reference from Upload is still in use. A
// mesh last drawn in frame 100 survives the pass at frame 360 (260 frames unused) and is dropped
// at 420 (320).
void GlRenderer::Impl::EvictUnusedMeshes() {
    // Meshes unseen for a few seconds are dropped from the GPU; a mesh seen again is uploaded again.
    constexpr int kKeepFrames = 300;
    for (auto it = meshes.begin(); it != meshes.end();) {
        if (frameNumber - it->second.lastUsedFrame > kKeepFrames) {
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(1, &it->second.vbo);
            glDeleteBuffers(1, &it->second.ebo);
            // erase returns the next entry, so the loop advances by itself only when nothing was
            // removed.
            it = meshes.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
