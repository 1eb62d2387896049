/*
 * Holds the player's settings and turns the keys of each frame into changes of them, pauses and
 * button presses. Most setters store a value and go through Changed, which saves, applies and
 * redraws in one place. PollInput is the entry for keys: while a rebinding waits it takes the
 * whole frame, otherwise the global switches come first, then pause and back, then the d-pad. The
 * audio, effects and window systems, the menus and the players are looked up at each use, and an
 * absent one is skipped.
 */
#include "game/shell/ShellSystem.h"

#include "engine/audio/AudioSystem.h"
#include "engine/fx/EffectsSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/log/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/runtime/Engine.h"
#include "game/level/AudioManager.h"
#include "game/shell/PauseMenu.h"
#include "game/shell/MusicPlayer.h"
#include "game/shell/SettingsMenu.h"

#include <algorithm>

namespace game {

using engine::KeyCode;

// The settings load before anything is applied. The window is touched only when fullscreen is
// stored, so a windowed start leaves it as it was created.
ShellSystem::ShellSystem(engine::Engine& engine)
    : _engine(engine), _input(engine.GetSystem<engine::InputSystem>()),
      _settings(GameSettings::Load(engine.Prefs())) {
    ApplySound();
    ApplyEffectsDetail();
    if (_settings.Fullscreen) ApplyFullscreen();
}

ShellSystem* ShellSystem::Find() {
    return engine::Engine::Exists() ? engine::Engine::Current().GetSystem<ShellSystem>() : nullptr;
}

// Clamped before saving, so a step past either end stays there: 1.05 is stored as 1.
void ShellSystem::SetEffectsVolume(float volume) {
    _settings.EffectsVolume = std::clamp(volume, 0.0f, 1.0f);
    Changed();
}

void ShellSystem::SetAmbienceVolume(float volume) {
    _settings.AmbienceVolume = std::clamp(volume, 0.0f, 1.0f);
    Changed();
}

void ShellSystem::SetMusicVolume(float volume) {
    _settings.MusicVolume = std::clamp(volume, 0.0f, 1.0f);
    Changed();
}

// A step of 0 moves no level and only snaps the value to a known one.
void ShellSystem::SetEffectsDetail(float detail) {
    _settings.EffectsDetail = GameSettings::SteppedEffectsDetail(detail, 0);
    Changed();
}

void ShellSystem::SetMute(bool mute) {
    _settings.Mute = mute;
    engine::LogInfo(mute ? "Sound muted" : "Sound on");
    Changed();
}

// Changed does not touch the window, so the switch is applied here; a volume step therefore never
// sets the window mode again.
void ShellSystem::SetFullscreen(bool fullscreen) {
    _settings.Fullscreen = fullscreen;
    ApplyFullscreen();
    Changed();
}

void ShellSystem::ResetKeys() {
    _settings.ResetKeys();
    Changed();
}

void ShellSystem::Changed() {
    _settings.Save(_engine.Prefs());
    ApplySound();
    ApplyEffectsDetail();
    if (SettingsMenu* menu = SettingsMenu::instance.Get()) menu->Refresh();
}

// Mute works on the master volume alone. With effects at 0.7, muting sets the master to 0 and
// keeps the 0.7, so unmuting brings back the same mix.
void ShellSystem::ApplySound() const {
    if (auto* audio = _engine.GetSystem<engine::AudioSystem>()) audio->Mixer().SetMasterVolume(_settings.Mute ? 0.0f : 1.0f);
    // A scene without a level's sound (the launch scene) has no audio manager: nothing to set.
    if (AudioManager* level = AudioManager::instance.Get()) level->SetVolumes(_settings.EffectsVolume, _settings.AmbienceVolume);
    if (MusicPlayer* music = MusicPlayer::instance.Get()) music->SetVolume(_settings.MusicVolume);
}

// The effects system's SetDetail(_settings.EffectsDetail) belongs here once the engine has it.
void ShellSystem::ApplyEffectsDetail() const {
    if (auto* effects = _engine.GetSystem<engine::EffectsSystem>()) effects->SetDetail(_settings.EffectsDetail);
}

void ShellSystem::ApplyFullscreen() const {
    if (auto* render = _engine.GetSystem<engine::RenderSystem>()) render->GetWindow().SetFullscreen(_settings.Fullscreen);
}

// A second call before a key arrives replaces the first action, and the first callback is dropped
// without being called.
void ShellSystem::BeginRebind(GameSettings::Action action, RebindDone done) {
    _rebinding = action;
    _rebindDone = std::move(done);
    _rebindFrame = _engine.GetClock().FrameCount();
}

void ShellSystem::CancelRebind() {
    _rebinding.reset();
    _rebindDone = nullptr;
}

bool ShellSystem::Pressed(KeyCode key) const { return _input->GetKeyDown(key); }

void ShellSystem::PollInput() {
    if (!_input) return;
    // Nothing else is polled in this frame, so binding M does not also mute, and the Escape that
    // cancels does not also close the panel.
    if (_rebinding) {
        PollRebind();
        return;
    }
    const bool alt = _input->GetKey(KeyCode::LeftAlt) || _input->GetKey(KeyCode::RightAlt);
    if (Pressed(KeyCode::F11) || (alt && Pressed(KeyCode::Return))) {
        // The window may have left fullscreen on its own (the window manager): follow it.
        auto* render = _engine.GetSystem<engine::RenderSystem>();
        SetFullscreen(render ? !render->GetWindow().IsFullscreen() : !_settings.Fullscreen);
    }
    if (Pressed(KeyCode::M)) SetMute(!_settings.Mute);
    PollPause();
    PollNavigation();
}

// The key that began the rebinding (the south button on a focused button, say) is not the one
// bound: the listening starts on the next frame.
void ShellSystem::PollRebind() {
    if (_engine.GetClock().FrameCount() <= _rebindFrame) return;
    std::optional<KeyCode> key = _input->FirstKeyPressedThisFrame();
    if (!key) return;
    RebindOutcome outcome = RebindOutcome::Bound;
    if (*key == KeyCode::Escape || *key == KeyCode::GamepadEast) outcome = RebindOutcome::Cancelled;
    else if (!_settings.Rebind(*_rebinding, *key)) outcome = RebindOutcome::Refused;
    // The state is cleared and the callback moved out before anything is called, so the refreshed
    // panel sees no rebinding under way and the callback may begin another one.
    _rebinding.reset();
    RebindDone done = std::move(_rebindDone);
    _rebindDone = nullptr;
    // Only a bound key changed the settings; a refused or cancelled one saves nothing.
    if (outcome == RebindOutcome::Bound) Changed();
    if (done) done(outcome, *key);
}

// At most one action per frame. With the settings open over a paused game, the first Escape closes
// the settings and the second resumes. The east button never starts a pause: in a running game
// with no settings panel open it does nothing here.
void ShellSystem::PollPause() {
    PauseMenu* pause = PauseMenu::instance.Get();
    SettingsMenu* settings = SettingsMenu::instance.Get();
    const bool settingsOpen = settings && settings->IsOpen();
    // Back: the settings panel first, then the pause panel.
    if (Pressed(KeyCode::Escape) || (Pressed(KeyCode::GamepadEast) && (settingsOpen || _engine.IsPaused()))) {
        if (settingsOpen) settings->Close();
        else if (pause && Pressed(KeyCode::Escape)) pause->TogglePause();
        else if (pause) pause->Resume();
        return;
    }
    if (pause && (Pressed(KeyCode::P) || Pressed(KeyCode::GamepadStart))) {
        pause->TogglePause();
        return;
    }
    // Calls Pause rather than toggling, and only when running, so losing the focus cannot resume a
    // paused game.
    if (pause && _input->FocusLostThisFrame() && !_engine.IsPaused()) pause->Pause();
}

void ShellSystem::PollNavigation() {
    if (Pressed(KeyCode::GamepadDpadUp) || Pressed(KeyCode::GamepadDpadLeft)) _focus.Move(-1);
    if (Pressed(KeyCode::GamepadDpadDown) || Pressed(KeyCode::GamepadDpadRight)) _focus.Move(1);
    if (Pressed(KeyCode::GamepadSouth) && _focus.Focused()) _focus.Press();
}

void ShellSystem::GamePaused(bool) { _focus.Clear(); }

}  // namespace game
