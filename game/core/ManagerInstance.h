#pragma once
// The checked way to reach a scene's manager through its static `instance`. Content can be valid
// and still lack a manager (a prefab emptied of its HUD, a level without its spawn manager): the
// caller then drops its call instead of crashing, and the log says once per kind and scene which
// manager is missing.
#include "engine/scene/Ref.h"

#include <string_view>

namespace game {

class ManagerInstance {
public:
    /// The live manager behind `instance`, or nullptr after logging that `kind` is missing.
    template <typename T> static T* Get(const engine::Ref<T>& instance, std::string_view kind) {
        if (T* live = instance.Get()) return live;
        ReportMissing(kind);
        return nullptr;
    }

    /// Logs one error for `kind` in the active scene; quiet for it until another scene is active.
    static void ReportMissing(std::string_view kind);
};

}  // namespace game
