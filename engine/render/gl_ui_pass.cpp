// The GL back end's UI pass: the kept UI list on the GPU, split into runs by the shader variant
// its triangles need, drawn over the frame with blending and no depth test.
#include <algorithm>
#include <cmath>

#include "engine/platform/window.h"
#include "engine/render/gl_backend.h"

namespace engine {

// Merges neighbouring triangles that need the same taps, without reordering them, since blending
// depends on the order. Triangles needing A, A, B, A within one command give runs of 6, 3 and 3
// indices. A run never crosses into another command, because clip and texture are set per command.
void GlRenderer::Impl::SplitUiRuns(const UiDrawList& ui) {
    uiRuns.clear();
    uiRunsStale = false;
    const auto& v = ui.vertices;
    const auto& idx = ui.indices;
    for (std::size_t ci = 0; ci < ui.commands.size(); ++ci) {
        const UiDrawCommand& cmd = ui.commands[ci];
        float texelsX = 1.0f, texelsY = 1.0f;
        if (const auto it = textures.find(cmd.textureId);
            cmd.textureId != 0 && it != textures.end() && it->second.id != 0) {
            texelsX = static_cast<float>(it->second.width);
            texelsY = static_cast<float>(it->second.height);
        }
        // Leaves out an incomplete last triangle: firstIndex 6 with indexCount 8 ends at 12,
        // giving the triangles at 6 and 9.
        const int end = cmd.firstIndex + cmd.indexCount - cmd.indexCount % 3;
        for (int i = cmd.firstIndex; i < end; i += 3) {
            const auto at = static_cast<std::size_t>(i);
            // With uiGridPerPixel set, the taps are 0 throughout, so each command becomes a single
            // run.
            const int taps = uiGridPerPixel ? 0
                                            : UiTapsFor(UiTexelsPerPixel(v[idx[at]], v[idx[at + 1]],
                                                                         v[idx[at + 2]], texelsX, texelsY));
            if (!uiRuns.empty() && uiRuns.back().command == static_cast<int>(ci) &&
                uiRuns.back().taps == taps) {
                uiRuns.back().indexCount += 3;
            } else {
                uiRuns.push_back({static_cast<int>(ci), i, 3, taps});
            }
        }
    }
}

void GlRenderer::Impl::UploadUi(const UiDrawList& ui) {
    SplitUiRuns(ui);
    window->MakeCurrent();
    glBindVertexArray(uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(ui.vertices.size() * sizeof(UiVertex)),
                 ui.vertices.data(), GL_DYNAMIC_DRAW);
    // The vertex array records this binding, so uiVao must be bound here; DrawUi then gets its
    // indices by binding uiVao alone.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiEbo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(ui.indices.size() * sizeof(std::uint32_t)),
                 ui.indices.data(), GL_DYNAMIC_DRAW);
    glBindVertexArray(0);
}

// Expects the list last given to UploadUi: the runs index into its commands, and the vertices come
// from the GL buffers. Blending is left on, and depth testing and culling off.
void GlRenderer::Impl::DrawUi(const UiDrawList& ui, int w, int h, float scale) {
    if (ui.commands.empty()) return;
    if (uiRunsStale) SplitUiRuns(ui);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own source factor of one, so the frame keeps its coverage: alpha 0.5 over 1.0
    // gives 0.5 + 1.0 * 0.5 = 1.0, where a source alpha factor would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Uniforms belong to a program, so each variant is given them before the loop starts
    // switching. A 1920 pixel width at scale 2 is 960 UI units.
    for (const UiProgram& p : programs.ui) {
        glUseProgram(p.id);
        glUniform2f(p.screen, static_cast<float>(w) / scale, static_cast<float>(h) / scale);
        glUniform1i(p.texture, 0);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(uiVao);
    int taps = -1;  // no variant chosen yet
    int command = -1;
    for (const UiRun& run : uiRuns) {
        if (run.command != command) {
            command = run.command;
            const UiDrawCommand& cmd = ui.commands[static_cast<std::size_t>(command)];
            const Rect& clip = cmd.clip;
            // A clip with no width or no height means unclipped, not that everything is hidden.
            if (clip.width != 0.0f && clip.height != 0.0f) {
                glEnable(GL_SCISSOR_TEST);
                // Rounds outwards to keep partly covered pixels: at scale 1.5, x from 3 to 7
                // becomes 4.5 to 10.5, then 4 to 11. The widths are held at 0 because glScissor
                // rejects negative ones.
                const int x0 = static_cast<int>(std::floor(clip.xMin() * scale));
                const int y0 = static_cast<int>(std::floor(clip.yMin() * scale));
                const int x1 = static_cast<int>(std::ceil(clip.xMax() * scale));
                const int y1 = static_cast<int>(std::ceil(clip.yMax() * scale));
                glScissor(x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0));
            } else {
                glDisable(GL_SCISSOR_TEST);
            }
            GLuint texture = white;
            if (cmd.textureId != 0) {
                const auto it = textures.find(cmd.textureId);
                if (it != textures.end()) texture = it->second.id;
            }
            glBindTexture(GL_TEXTURE_2D, texture);
        }
        // A bigger grab spans fewer texels per pixel: the grid is found per pixel there.
        const int wanted = scale == 1.0f || run.taps <= 1 ? run.taps : 0;
        // The taps value is also the index into programs.ui, and the program changes only when it
        // does.
        if (wanted != taps) {
            taps = wanted;
            glUseProgram(programs.ui[taps].id);
        }
        glDrawElements(
            GL_TRIANGLES, run.indexCount, GL_UNSIGNED_INT,
            reinterpret_cast<void*>(static_cast<std::size_t>(run.firstIndex) * sizeof(std::uint32_t)));
        ++uiStats.drawCalls;
        uiStats.triangles += run.indexCount / 3;
    }
    // A scissor left on would also cut later clears and blits.
    glDisable(GL_SCISSOR_TEST);
}

}  // namespace engine
