/*
 * Holds the current implementation of each service and the environment they work in, all in one
 * static Current. An accessor creates the local implementation the first time its slot is found
 * empty, Install puts another in the slot, and Reset empties everything so that the next access
 * starts afresh. Environment returns the one that was set or, failing that, builds one from the
 * running application.
 */
#include "platform/services/Services.h"

#include <optional>

#include "platform/core/Log.h"
#include "platform/runtime/Application.h"
#include "platform/services/CloudSave.h"
#include "platform/services/LocalAdvertising.h"
#include "platform/services/LocalAnalytics.h"
#include "platform/services/LocalGallery.h"
#include "platform/services/LocalPurchases.h"
#include "platform/services/LocalShare.h"
#include "platform/services/ServiceFiles.h"

namespace pelloria {
namespace {

// An empty slot means "not created yet" and is filled on demand by OrLocal. An empty environment
// means "follow the application".
struct Current {
    std::unique_ptr<pelloria::Advertising> ads;
    std::unique_ptr<pelloria::Analytics> analytics;
    std::unique_ptr<pelloria::Purchases> purchases;
    std::unique_ptr<pelloria::Gallery> gallery;
    std::unique_ptr<pelloria::Share> share;
    std::unique_ptr<pelloria::CloudSave> cloudSave;
    std::optional<ServiceEnvironment> environment;
};

// The static is built on the first call, so code that runs during static initialization can use it
// too.
Current& State() {
    static Current current;
    return current;
}

// The slot keeps ownership and the caller gets a plain reference, which dangles after an Install
// or Reset of that service. Callers should fetch the service again rather than store the
// reference.
template <class T, class Local>
T& OrLocal(std::unique_ptr<T>& slot) {
    if (!slot) slot = std::make_unique<Local>();
    return *slot;
}

// After the swap `next` owns the previous implementation, which dies with that parameter.
// Installing a null pointer just empties the slot, and the next access creates the local
// implementation again.
template <class T>
void Replace(std::unique_ptr<T>& slot, std::unique_ptr<T> next) {
    // The old one goes after the new one is in place, so its teardown sees the new services.
    std::swap(slot, next);
}

}  // namespace

pelloria::Advertising& Services::Ads() { return OrLocal<pelloria::Advertising, LocalAdvertising>(State().ads); }
// The types are written with pelloria:: because inside Services a name such as Analytics finds the
// member function first.
pelloria::Analytics& Services::Analytics() { return OrLocal<pelloria::Analytics, LocalAnalytics>(State().analytics); }
pelloria::Purchases& Services::Purchases() { return OrLocal<pelloria::Purchases, LocalPurchases>(State().purchases); }
pelloria::Gallery& Services::Gallery() { return OrLocal<pelloria::Gallery, LocalGallery>(State().gallery); }
pelloria::Share& Services::Share() { return OrLocal<pelloria::Share, LocalShare>(State().share); }
pelloria::CloudSave& Services::CloudSave() { return OrLocal<pelloria::CloudSave, LocalCloudSave>(State().cloudSave); }

void Services::OpenURL(const std::string& url) {
    const ServiceEnvironment env = Environment();
    if (env.headless) {
        Log::Info("OpenURL " + url);
        return;
    }
    // An environment may come without an opener; the request is then dropped silently.
    if (env.openURL) env.openURL(url);
}

void Services::Install(std::unique_ptr<pelloria::Advertising> ads) { Replace(State().ads, std::move(ads)); }
void Services::Install(std::unique_ptr<pelloria::Analytics> analytics) { Replace(State().analytics, std::move(analytics)); }
void Services::Install(std::unique_ptr<pelloria::Purchases> purchases) { Replace(State().purchases, std::move(purchases)); }
void Services::Install(std::unique_ptr<pelloria::Gallery> gallery) { Replace(State().gallery, std::move(gallery)); }
void Services::Install(std::unique_ptr<pelloria::Share> share) { Replace(State().share, std::move(share)); }
void Services::Install(std::unique_ptr<pelloria::CloudSave> cloudSave) { Replace(State().cloudSave, std::move(cloudSave)); }

// The environment goes last, so services being torn down can still read the one they were working
// with.
void Services::Reset() {
    Current& s = State();
    s.ads.reset();
    s.analytics.reset();
    s.purchases.reset();
    s.gallery.reset();
    s.share.reset();
    s.cloudSave.reset();
    s.environment.reset();
}

// An environment that was set is returned whole: its empty fields are not filled in from the
// application. Otherwise the result is rebuilt on every call. Callers get a copy, so changes take
// effect only through SetEnvironment.
ServiceEnvironment Services::Environment() {
    if (State().environment) return *State().environment;
    const Application& app = Application::Instance();
    ServiceEnvironment env;
    env.dataDir = app.Options().dataDir;
    env.cacheDir = app.Options().cacheDir;
    env.assetDir = app.Options().assetDir.empty() ? std::string(PELLORIA_ASSET_DIR) : app.Options().assetDir;
    env.headless = app.IsHeadless();
    // Headless runs (scripts, CI) keep their pictures and the files they share inside their own data
    // folder, never in the desktop's.
    if (env.headless && !env.dataDir.empty()) {
        // With a dataDir of /tmp/run these become /tmp/run/Pictures and /tmp/run/cache, the second
        // replacing the application's own cache folder.
        env.picturesDir = env.dataDir + "/Pictures";
        env.cacheDir = env.dataDir + "/cache";
    }
    env.openURL = [](const std::string& url) { Application::Instance().OpenURL(url); };
    return env;
}

void Services::SetEnvironment(ServiceEnvironment environment) { State().environment = std::move(environment); }

std::string Services::PicturesDirectory() {
    const ServiceEnvironment env = Environment();
    return env.picturesDir.empty() ? DesktopPicturesDirectory() : env.picturesDir;
}

}  // namespace pelloria
