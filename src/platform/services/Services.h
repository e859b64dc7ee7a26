#pragma once
// The one place the game reaches the platform's outside services. Each returns the current
// implementation: the local one of this desktop build, or whatever a test installed.
#include <functional>
#include <memory>
#include <string>

namespace pelloria {

class Advertising;
class Analytics;
class Purchases;
class Gallery;
class Share;
class CloudSave;

// Where the services keep their files and how they open addresses. By default it follows the
// running application; tests set their own.
struct ServiceEnvironment {
    std::string dataDir;      // analytics.jsonl
    std::string cacheDir;     // files handed to the share sheet (headless: in dataDir)
    std::string assetDir;     // store/products.json and the overlay templates
    std::string picturesDir;  // the gallery; empty: the desktop's pictures folder (headless: in dataDir)
    bool headless = false;
    std::function<void(const std::string& url)> openURL;
};

class Services {
public:
    static pelloria::Advertising& Ads();
    static pelloria::Analytics& Analytics();
    static pelloria::Purchases& Purchases();
    static pelloria::Gallery& Gallery();
    static pelloria::Share& Share();
    static pelloria::CloudSave& CloudSave();
    // Outside links (store page, channel, terms); headless runs log the address instead.
    static void OpenURL(const std::string& url);

    static void Install(std::unique_ptr<pelloria::Advertising> ads);
    static void Install(std::unique_ptr<pelloria::Analytics> analytics);
    static void Install(std::unique_ptr<pelloria::Purchases> purchases);
    static void Install(std::unique_ptr<pelloria::Gallery> gallery);
    static void Install(std::unique_ptr<pelloria::Share> share);
    static void Install(std::unique_ptr<pelloria::CloudSave> cloudSave);
    // Back to fresh local implementations and the application's environment.
    static void Reset();

    static ServiceEnvironment Environment();
    static void SetEnvironment(ServiceEnvironment environment);
    // The gallery's folder: the environment's, else the desktop's pictures folder.
    static std::string PicturesDirectory();
};

}  // namespace pelloria
