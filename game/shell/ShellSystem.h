#pragma once
// What surrounds the game in every scene: the player's settings (loaded once, applied to the
// sound, the effects, the window and the table's controls, saved on every change), the keys that work
// anywhere (Escape, P or a controller's Start pause and resume; a window that loses the focus
// pauses; M mutes; F11 and Alt+Enter switch fullscreen), "press a key" rebinding and the
// controller's d-pad over the panels' buttons.
//
// It is an engine system rather than a component because a paused game runs no component
// updates: its PollInput runs every frame, paused or not, after the input system's.
#include "engine/input/KeyCode.h"
#include "engine/runtime/EngineSystem.h"
#include "game/shell/ButtonFocus.h"
#include "game/shell/GameSettings.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace engine {
class Engine;
class InputSystem;
}  // namespace engine

namespace game {

class ShellSystem : public engine::EngineSystem {
public:
    enum class RebindOutcome { Bound, Refused, Cancelled };
    /// Hears how a rebinding ended and the key pressed (Escape when cancelled).
    using RebindDone = std::function<void(RebindOutcome outcome, engine::KeyCode key)>;

    /// Loads the settings from the engine's store and applies them.
    explicit ShellSystem(engine::Engine& engine);

    /// The running engine's shell, or nullptr (tests of single components run without one).
    static ShellSystem* Find();

    const GameSettings& Settings() const { return _settings; }
    void SetEffectsVolume(float volume);
    void SetAmbienceVolume(float volume);
    void SetMusicVolume(float volume);
    /// One of GameSettings::EffectsDetails; anything else takes the nearest.
    void SetEffectsDetail(float detail);
    void SetMute(bool mute);
    void SetFullscreen(bool fullscreen);
    void ResetKeys();

    /// The first key pressed from the next frame on is bound to `action`; Escape or the
    /// controller's east button cancels, a reserved key is refused.
    void BeginRebind(GameSettings::Action action, RebindDone done);
    /// Drops a rebinding under way, unheard.
    void CancelRebind();
    bool IsRebinding() const { return _rebinding.has_value(); }

    ButtonFocus& Focus() { return _focus; }

    void PollInput() override;
    /// Pausing and resuming move the focus off whatever panel it was on.
    void GamePaused(bool paused) override;

private:
    /// Saves the settings, applies them and shows them on an open settings panel.
    void Changed();
    void ApplySound() const;
    void ApplyEffectsDetail() const;
    void ApplyFullscreen() const;
    void PollRebind();
    void PollPause();
    void PollNavigation();
    bool Pressed(engine::KeyCode key) const;

    engine::Engine& _engine;
    engine::InputSystem* _input = nullptr;
    GameSettings _settings;
    ButtonFocus _focus;
    std::optional<GameSettings::Action> _rebinding;
    RebindDone _rebindDone;
    int64_t _rebindFrame = 0;  // the frame that began it: its keys are not the one to bind
};

}  // namespace game
