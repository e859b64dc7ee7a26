#pragma once
// The developer flag holder; no game rule reads it.
#include <string>

#include "app/Singleton.h"

namespace pelloria {

class GameCheat : public Singleton<GameCheat> {
public:
    bool HasAllColor() const { return hasAllColor_; }
    std::string TypeName() const override { return "GameCheat"; }

private:
    bool hasAllColor_ = false;
};

}  // namespace pelloria
