// Drawing: CPU cost of submitting a studio's worth of character quads through the batching
// renderer (tiny quads, so the software rasteriser's fill time stays out of the figure), and the
// draw calls it needs.
#include <benchmark/benchmark.h>

#include <glm/gtc/matrix_transform.hpp>

#include "GlTestContext.h"
#include "platform/render/Renderer.h"

namespace pelloria {
namespace {

constexpr int kCharacters = 20;
constexpr int kAttachments = 60;

struct Scene {
    GlTestContext context{64, 64};
    std::unique_ptr<Renderer> renderer = Renderer::Create();
    std::unique_ptr<RenderTarget> target = RenderTarget::Create(256, 256);
    std::shared_ptr<Texture> page = Texture::Create(Image(64, 64, {128, 128, 128, 255}));
    std::vector<Material> materials;  // one per attachment, as the character code makes them

    // `distinct`: every material differs from its neighbour (the worst case for batching).
    explicit Scene(bool distinct) {
        auto base = Material::Create("Pelloria/ColorVariation");
        for (int c = 0; c < kCharacters; ++c) {
            for (int a = 0; a < kAttachments; ++a) {
                Material m = *base;
                m.SetMainTexture(page);
                m.SetColor("_Color1", {0.1f * static_cast<float>(c % 10), 0.5f, 0.5f, 1.0f});
                if (distinct) m.SetColor("_Color2", {static_cast<float>(a) / kAttachments, 0.2f, 0.2f, 1.0f});
                materials.push_back(std::move(m));
            }
        }
    }

    int DrawFrame() {
        renderer->BeginFrame(context.Width(), context.Height());
        PassDesc pass;
        pass.target = target.get();
        pass.projection = glm::ortho(0.0f, 256.0f, 256.0f, 0.0f, -1.0f, 1.0f);
        pass.clearColor = glm::vec4(0.0f);
        renderer->BeginPass(pass);
        for (std::size_t i = 0; i < materials.size(); ++i) {
            const float x = static_cast<float>(i % 256), y = static_cast<float>(i / 256);
            const Vertex quad[4] = {Vertex({x, y}, {0, 0}), Vertex({x + 0.5f, y}, {1, 0}), Vertex({x + 0.5f, y + 0.5f}, {1, 1}),
                                    Vertex({x, y + 0.5f}, {0, 1})};
            renderer->DrawQuad(quad, &materials[i], nullptr);
        }
        renderer->EndPass();
        return renderer->DrawCalls();
    }
};

void SubmitStudio(benchmark::State& state) {
    Scene scene(state.range(0) != 0);
    int drawCalls = 0;
    for (auto _ : state) drawCalls = scene.DrawFrame();
    state.counters["draw_calls"] = drawCalls;
    state.counters["quads"] = static_cast<double>(scene.materials.size());
}
BENCHMARK(SubmitStudio)->Arg(0)->Arg(1)->ArgName("distinct")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pelloria

BENCHMARK_MAIN();
