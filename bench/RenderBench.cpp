// Drawing: CPU cost of submitting a studio's worth of character quads through the batching
// renderer (tiny quads, so the software rasteriser's fill time stays out of the figure), and the
// draw calls it needs. Arguments:
//   distinct - every material differs from its neighbour (each attachment its own colours);
//   mixed    - as a dressed character: attachments on four atlas pages, every third one drawn with
//              the plain tinted program between the coloured ones;
//   stacked  - the characters stand on one another, so no draw may join an earlier character's.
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
    std::vector<std::shared_ptr<Texture>> pages;
    std::vector<Material> materials;  // one per attachment, as the character code makes them
    std::vector<const Texture*> textures;
    bool stacked = false;

    Scene(bool distinct, bool mixed, bool stackedCharacters) : stacked(stackedCharacters) {
        for (int p = 0; p < 4; ++p) pages.push_back(Texture::Create(Image(64, 64, {128, 128, 128, 255})));
        auto coloured = Material::Create("Pelloria/ColorVariation");
        auto plain = Material::Create("Pelloria/GrayScalable");
        for (int c = 0; c < kCharacters; ++c) {
            for (int a = 0; a < kAttachments; ++a) {
                const bool tinted = mixed && a % 3 == 0;
                Material m = tinted ? *plain : *coloured;
                const auto& page = pages[mixed ? static_cast<std::size_t>(a % 4) : 0];
                m.SetMainTexture(page);
                if (tinted) {
                    m.SetColor("_Color", {1.0f, 0.9f, 0.8f, 1.0f});
                } else {
                    m.SetColor("_Color1", {0.1f * static_cast<float>(c % 10), 0.5f, 0.5f, 1.0f});
                    if (distinct) m.SetColor("_Color2", {static_cast<float>(a) / kAttachments, 0.2f, 0.2f, 1.0f});
                    if (mixed) m.SetTexture("_Color1Tex", pages[static_cast<std::size_t>((a + 1) % 4)]);
                }
                textures.push_back(page.get());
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
            // A character's attachments overlap one another; characters stand 40 units apart
            // unless stacked.
            const auto c = static_cast<float>(i / kAttachments), a = static_cast<float>(i % kAttachments);
            const float x = (stacked ? 0.0f : 40.0f * std::fmod(c, 5.0f)) + 0.25f * std::fmod(a, 8.0f);
            const float y = (stacked ? 0.0f : 40.0f * std::floor(c / 5.0f)) + 0.5f * std::floor(a / 8.0f);
            const Vertex quad[4] = {Vertex({x, y}, {0, 0}), Vertex({x + 8, y}, {1, 0}), Vertex({x + 8, y + 8}, {1, 1}),
                                    Vertex({x, y + 8}, {0, 1})};
            renderer->DrawQuad(quad, &materials[i], textures[i]);
        }
        renderer->EndPass();
        return renderer->DrawCalls();
    }
};

void SubmitStudio(benchmark::State& state) {
    Scene scene(state.range(0) != 0, state.range(1) != 0, state.range(2) != 0);
    int drawCalls = 0;
    for (auto _ : state) drawCalls = scene.DrawFrame();
    state.counters["draw_calls"] = drawCalls;
    state.counters["quads"] = static_cast<double>(scene.materials.size());
}
BENCHMARK(SubmitStudio)
    ->ArgNames({"distinct", "mixed", "stacked"})
    ->Args({0, 0, 0})
    ->Args({1, 0, 0})
    ->Args({1, 1, 0})
    ->Args({1, 1, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pelloria

BENCHMARK_MAIN();
