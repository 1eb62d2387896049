#pragma once
// The player's settings: the three volumes (effects, ambience, music), the detail of the
// effects (full, reduced, minimal), mute, fullscreen and the keys of the three table controls.
// They live in settings.json beside the level counter, which they never touch. A value that is
// missing takes its default quietly; one of the wrong kind or out of range takes its
// default with a warning naming the file and the key.
#include "engine/input/KeyCode.h"

#include <array>
#include <span>
#include <string_view>
#include <vector>

namespace engine {
class SettingsStore;
}

namespace game {

class GameSettings {
public:
    enum class Action { LeftFlipper, RightFlipper, Explode };
    static constexpr int ActionCount = 3;
    /// A volume button moves by this much.
    static constexpr float VolumeStep = 0.1f;

    static constexpr const char* EFFECTS_VOLUME_KEY = "EffectsVolume";
    static constexpr const char* AMBIENCE_VOLUME_KEY = "AmbienceVolume";
    static constexpr const char* MUSIC_VOLUME_KEY = "MusicVolume";
    static constexpr const char* EFFECTS_DETAIL_KEY = "EffectsDetail";
    static constexpr const char* MUTE_KEY = "Mute";
    static constexpr const char* FULLSCREEN_KEY = "Fullscreen";

    float EffectsVolume = 1;
    float AmbienceVolume = 1;
    /// The music sits under the effects and the ambience by default.
    float MusicVolume = 0.7f;
    /// How much of the particle effects plays: one of EffectsDetails (Full by default).
    float EffectsDetail = 1;
    bool Mute = false;
    bool Fullscreen = false;

    /// The detail levels from Full to Minimal, and how each reads on the settings panel.
    static constexpr std::array<float, 3> EffectsDetails = {1.0f, 0.5f, 0.0f};
    static std::string_view EffectsDetailName(float detail);
    /// The level `steps` on from `detail` towards Minimal (negative: towards Full), kept in range.
    static float SteppedEffectsDetail(float detail, int steps);

    GameSettings();

    static GameSettings Load(const engine::SettingsStore& store);
    /// Writes every setting and saves the store (the level counter stays as it is).
    void Save(engine::SettingsStore& store) const;

    /// The keyboard keys of a control (one or two).
    const std::vector<engine::KeyCode>& Keys(Action action) const { return _keys[Index(action)]; }
    /// The controller's buttons for a control; they are fixed.
    static std::span<const engine::KeyCode> GamepadKeys(Action action);
    static std::vector<engine::KeyCode> DefaultKeys(Action action);
    /// The settings key a control's keys are saved under ("LeftFlipperKeys"…).
    static std::string_view KeysKey(Action action);
    /// How the keys of a control read on screen: "LeftArrow / A".
    std::string KeysLabel(Action action) const;

    /// Keys the game keeps for itself (pause, mute, fullscreen) and never binds to a control.
    static bool IsReserved(engine::KeyCode key);
    /// Binds `key` alone to `action`. Another control that used the key loses it; left with no
    /// key at all, it takes the keys `action` had, so the two swap. Refused (false) for a
    /// reserved key or a controller button.
    bool Rebind(Action action, engine::KeyCode key);
    void ResetKeys();

private:
    static size_t Index(Action action) { return static_cast<size_t>(action); }

    std::array<std::vector<engine::KeyCode>, ActionCount> _keys;
};

}  // namespace game
