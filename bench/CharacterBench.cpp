// Characters: a studio's 20 fully dressed figures of the game's rig, idling and blinking. One frame
// is the characters' update (idle check, animation, pose) and, in the second benchmark, their draw
// through the batching renderer into a small target at a tiny scale, so the software rasteriser's
// fill time stays out of the figure. Counters: draw calls and quads per frame. "crowded" puts the
// figures on top of one another, the worst case for draws joining an earlier figure's calls.
#include <benchmark/benchmark.h>

#include <fstream>
#include <set>
#include <sstream>

#include "GlTestContext.h"
#include "character/Character.h"
#include "character/CharacterAssets.h"
#include "character/ColorVariationManager.h"
#include "character/SkeletonAnimation.h"
#include "data/BoutiqueSetData.h"
#include "data/ColorVariationData.h"
#include "data/PartsData.h"
#include "data/PoseData.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Canvas.h"
#include "platform/scene/Element.h"

namespace pelloria {
namespace {

constexpr int kCharacters = 20;

std::string ReadTable(const char* name) {
    std::ifstream in(std::string(PELLORIA_ASSET_DIR) + "/tables/" + name + ".csv", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Studio {
    GlTestContext context{64, 64};
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<RenderTarget> target;
    std::vector<std::unique_ptr<Element>> figures;
    std::vector<SkeletonAnimation*> animations;
    std::vector<Character*> characters;

    Studio() {
        Log::SetMinimumLevel(LogLevel::Error);
        PartsData::LoadData(ReadTable("PartsData"));
        ColorVariationData::LoadData(ReadTable("ColorVariationData"));
        BoutiqueSetData::LoadData(ReadTable("BoutiqueSetData"));
        PoseData::LoadData(ReadTable("PoseData"));
        ColorVariationManager::Instance().Initialize();
        renderer = Renderer::Create();
        target = RenderTarget::Create(256, 256);
        auto assets = CharacterAssets::Shared();
        Random::Seed(1);
        for (int i = 0; i < kCharacters; ++i) {
            auto e = std::make_unique<Element>("Character" + std::to_string(i));
            auto& figure = e->AddComponent<SkeletonAnimation>(assets);
            auto& c = e->AddComponent<Character>();
            c.Reset(1 + i % 2, false);
            // Every sub type worn, each character a different choice and variation where there are several.
            std::set<PartsSubType> worn;
            for (int k = 0; k < PartsData::Size(); ++k) {
                const PartsData& p = PartsData::At((k + i * 7) % PartsData::Size());
                if (p.PartsSubType() == PartsSubType::Deco || !worn.insert(p.PartsSubType()).second) continue;
                const auto* variations = ColorVariationManager::Instance().GetData(p.TypeId());
                const int variation = variations ? (*variations)[static_cast<size_t>(i) % variations->size()]->ColorVariationId() : 0;
                c.SetParts(p.TypeId(), variation, false);
            }
            c.PlayIdleAnimation(30);
            e->localScale = {0.03f, 0.03f, 1};
            animations.push_back(&figure);
            characters.push_back(&c);
            figures.push_back(std::move(e));
        }
        Place(false);
    }

    // Apart on a grid as in a studio, or crowded nearly on one spot.
    void Place(bool crowded) {
        for (int i = 0; i < kCharacters; ++i) {
            const glm::vec2 grid{static_cast<float>(i % 5) * 50.0f + 25.0f, static_cast<float>(i / 5) * 60.0f + 10.0f};
            const glm::vec2 heap{120.0f + static_cast<float>(i % 5) * 2.0f, 100.0f + static_cast<float>(i / 5) * 2.0f};
            figures[static_cast<size_t>(i)]->SetPositionInParent(crowded ? heap : grid);
        }
    }

    void Update(float dt) {
        for (int i = 0; i < kCharacters; ++i) {
            characters[static_cast<size_t>(i)]->Update(dt);
            animations[static_cast<size_t>(i)]->Advance(dt);
        }
    }

    int Draw() {
        renderer->BeginFrame(context.Width(), context.Height());
        PassDesc pass;
        pass.target = target.get();
        pass.projection = OrthoProjection(0, 256, 0, 256);
        pass.clearColor = glm::vec4(0.0f);
        renderer->BeginPass(pass);
        for (size_t i = 0; i < figures.size(); ++i) {
            animations[i]->Renderer().Draw(*renderer, animations[i]->GetSkeleton(), figures[i]->LocalMatrix());
        }
        renderer->EndPass();
        return renderer->DrawCalls();
    }

    int Quads() {
        int n = 0;
        std::vector<SkeletonRenderer::Quad> quads;
        for (SkeletonAnimation* a : animations) {
            a->Renderer().BuildQuads(a->GetSkeleton(), quads);
            n += static_cast<int>(quads.size());
        }
        return n;
    }
};

Studio& TheStudio() {
    static Studio studio;
    return studio;
}

void UpdateTwentyCharacters(benchmark::State& state) {
    Studio& studio = TheStudio();
    for (auto _ : state) studio.Update(1.0f / 60.0f);
    state.counters["characters"] = kCharacters;
}
BENCHMARK(UpdateTwentyCharacters)->Unit(benchmark::kMicrosecond);

void FrameOfTwentyCharacters(benchmark::State& state) {
    Studio& studio = TheStudio();
    studio.Place(state.range(0) != 0);
    int drawCalls = 0;
    for (auto _ : state) {
        studio.Update(1.0f / 60.0f);
        drawCalls = studio.Draw();
    }
    state.counters["draw_calls"] = drawCalls;
    state.counters["quads"] = studio.Quads();
}
BENCHMARK(FrameOfTwentyCharacters)->ArgName("crowded")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pelloria

BENCHMARK_MAIN();
