#pragma once
// What the composition root connects for a run: the frame's signals and the screens' requests,
// answered by the screens of other folders. One function per screen folder, each in a file of its
// own (game/Connect*.cpp), so a screen's wiring reads in one place.
#include "platform/reactive/Subscription.h"

namespace pelloria {

struct Connections {
    SubscriptionBag bag;
    bool purchasesCredited = false;
};

void ConnectColourTools(Connections& c);
void ConnectDailyLife(Connections& c);
void ConnectShop(Connections& c);
void ConnectStory(Connections& c);
void ConnectStudio(Connections& c);

}  // namespace pelloria
