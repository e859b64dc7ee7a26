/*
 * Keeps the waiting screen alive with two loops that start in OnOpened and end in OnClosed: a step
 * sequence that swaps the picture every second, and a tween that fades the text's alpha up and
 * down. Both are stopped before they start again, so opening twice never leaves two of either
 * running.
 */
#include "app/Loading.h"

#include <cstdio>

#include "data/GameConst.h"
#include "platform/core/Random.h"
#include "platform/i18n/Localization.h"
#include "platform/scene/Template.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Text.h"

namespace pelloria {

void Loading::BindFields(TemplateBinder& b) {
    b.Field("image", image);
    b.Field("loadingText", loadingText);
}

StepSequence Loading::PictureCycle() {
    for (;;) {
        const int n = Random::Range(1, GameConst::LoadingImageCount + 1);
        char name[16];
        // Two digits with a leading zero: n = 7 gives "sample_07".
        std::snprintf(name, sizeof name, "sample_%02d", n);
        currentPicture_ = name;
        if (image) {
            image->SetSprite(SpriteLibrary::Find("UISprites", name));
            image->SetNativeSize();
        }
        co_await Seconds(1.0f);
    }
}

void Loading::OnOpened() {
    cycle_.Stop();
    cycle_ = Sequences().Start(PictureCycle());
    if (!loadingText) return;
    // Below zero means not read yet. The value is taken once, before the tween first writes
    // color.a, because a later reading could catch a half-faded alpha.
    if (authoredAlpha_ < 0) authoredAlpha_ = loadingText->color.a;
    loadingText->SetText(Tr("Loading/NowLoading"));
    Text* t = loadingText;
    TweenManager::Instance().KillByTarget(t, true);
    const float top = authoredAlpha_;
    Tween::FromTo<float>([t](float a) { t->color.a = a; }, 0.0f, top, 0.4f)
        ->SetLoops(-1, LoopType::Yoyo)
        .SetTarget(t)
        .SetLink(t->GetElement().LifeToken());
}

void Loading::OnClosed() {
    cycle_.Stop();
    // The blinking line's tween is completed and killed with the text going out of sight.
    if (loadingText) TweenManager::Instance().KillByTarget(loadingText, true);
}

}  // namespace pelloria
