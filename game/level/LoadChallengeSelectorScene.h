#pragma once
// A testing aid for a button: loads the first scene of the build.
#include "engine/scene/Component.h"

namespace engine {
class TypeRegistry;
}

namespace game {

class LoadChallengeSelectorScene : public engine::Component {
public:
    void LoadFirstScene();

    static void Register(engine::TypeRegistry& types);
};

}  // namespace game
