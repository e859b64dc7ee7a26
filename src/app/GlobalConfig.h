#pragma once
// Build switches and the developer flag holder.
#include "app/Singleton.h"

namespace pelloria {

class GlobalConfig : public Singleton<GlobalConfig> {
public:
    bool IsEnableAds() const { return true; }
    bool IsUseWalletCheat() const { return false; }
    bool IsUseSystemLanguage() const { return true; }
    std::string TypeName() const override { return "GlobalConfig"; }
};

class GameCheat : public Singleton<GameCheat> {
public:
    bool HasAllColor() const { return hasAllColor_; }
    std::string TypeName() const override { return "GameCheat"; }

private:
    bool hasAllColor_ = false;
};

}  // namespace pelloria
