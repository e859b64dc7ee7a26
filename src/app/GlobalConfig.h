#pragma once
// Build switches, fixed when the game is built.
#include "app/Singleton.h"

namespace pelloria {

class GlobalConfig : public Singleton<GlobalConfig> {
public:
    bool IsEnableAds() const { return true; }
    bool IsUseWalletCheat() const { return false; }
    bool IsUseSystemLanguage() const { return true; }
    std::string TypeName() const override { return "GlobalConfig"; }
};

}  // namespace pelloria
