/*
 * Connects the settings panel's buttons and labels to the settings that ShellSystem holds. A
 * button handler reads the current value from the shell, works out the next one and hands it back;
 * the menu keeps no copy of its own. Refresh goes the other way and writes the shell's values into
 * the labels. Rebinding a key takes two stages: Rebind shows a prompt and starts the wait, and a
 * callback later reports the outcome. Without a shell the buttons change no setting and the labels
 * show the defaults.
 */
#include "game/shell/SettingsMenu.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/shell/ShellSystem.h"

#include <cmath>
#include <fmt/format.h>

namespace game {

using Action = GameSettings::Action;

namespace {

constexpr const char* DEFAULT_HINT = "Choose a control, then press its new key.";

// Rounds to the nearest whole number where a plain cast would cut off: 0.256 reads as 26 %.
std::string Percent(float volume) { return fmt::format("{} %", static_cast<int>(std::lround(volume * 100))); }

/// A volume one step on, kept on the tenths.
float Stepped(float volume, int steps) { return std::round(volume * 10 + static_cast<float>(steps)) / 10; }

}  // namespace

engine::Ref<SettingsMenu> SettingsMenu::instance;

// The newest menu takes over the instance. The panel is hidden here, so it may be left visible in
// the scene.
void SettingsMenu::Awake() {
    instance = this;
    if (Panel) Panel->SetActive(false);
}

void SettingsMenu::Open() {
    if (Panel) Panel->SetActive(true);
    // Clears a message left from the last visit, such as a refused key.
    SetHint(DEFAULT_HINT);
    Refresh();
}

// PauseMenu::Resume and LaunchMenu::Play call this without asking whether the panel is open, so it
// has to work on a closed one too.
void SettingsMenu::Close() {
    // A rebinding left waiting would catch the next key pressed in play.
    if (ShellSystem* shell = ShellSystem::Find()) shell->CancelRebind();
    if (Panel) Panel->SetActive(false);
}

// The panel's own active flag is the only record of being open; with no panel the menu counts as
// closed.
bool SettingsMenu::IsOpen() const { return Panel && Panel->ActiveSelf(); }

void SettingsMenu::EffectsLouder() {
    // Stepped works in whole tenths, so float errors do not build up over many presses: 0.7
    // becomes (7 + 1) / 10 = 0.8. A value off the tenths is drawn back to them, 0.74 also giving
    // 0.8.
    if (ShellSystem* shell = ShellSystem::Find()) shell->SetEffectsVolume(Stepped(shell->Settings().EffectsVolume, 1));
}

void SettingsMenu::EffectsQuieter() {
    // The same rounding on the way down: 0.74 gives 6.4, rounded to 6, and so 0.6.
    if (ShellSystem* shell = ShellSystem::Find()) shell->SetEffectsVolume(Stepped(shell->Settings().EffectsVolume, -1));
}

void SettingsMenu::AmbienceLouder() {
    if (ShellSystem* shell = ShellSystem::Find()) shell->SetAmbienceVolume(Stepped(shell->Settings().AmbienceVolume, 1));
}

void SettingsMenu::AmbienceQuieter() {
    if (ShellSystem* shell = ShellSystem::Find()) shell->SetAmbienceVolume(Stepped(shell->Settings().AmbienceVolume, -1));
}

void SettingsMenu::MusicLouder() {
    if (ShellSystem* shell = ShellSystem::Find()) shell->SetMusicVolume(Stepped(shell->Settings().MusicVolume, 1));
}

void SettingsMenu::MusicQuieter() {
    if (ShellSystem* shell = ShellSystem::Find()) shell->SetMusicVolume(Stepped(shell->Settings().MusicVolume, -1));
}

// The levels are listed from Full to Minimal, so more effects means a step of -1: 0.5 goes to 1,
// and 1 stays where it is.
void SettingsMenu::MoreEffects() {
    if (ShellSystem* shell = ShellSystem::Find())
        shell->SetEffectsDetail(GameSettings::SteppedEffectsDetail(shell->Settings().EffectsDetail, -1));
}

void SettingsMenu::FewerEffects() {
    if (ShellSystem* shell = ShellSystem::Find())
        shell->SetEffectsDetail(GameSettings::SteppedEffectsDetail(shell->Settings().EffectsDetail, 1));
}

void SettingsMenu::ToggleMute() {
    // Flips the value the shell holds now, not what the label says, so a change made elsewhere is
    // respected.
    if (ShellSystem* shell = ShellSystem::Find()) shell->SetMute(!shell->Settings().Mute);
}

void SettingsMenu::ToggleFullscreen() {
    if (ShellSystem* shell = ShellSystem::Find()) shell->SetFullscreen(!shell->Settings().Fullscreen);
}

void SettingsMenu::RebindLeftFlipper() { Rebind(Action::LeftFlipper); }
void SettingsMenu::RebindRightFlipper() { Rebind(Action::RightFlipper); }
void SettingsMenu::RebindExplode() { Rebind(Action::Explode); }

void SettingsMenu::ResetKeys() {
    if (ShellSystem* shell = ShellSystem::Find()) shell->ResetKeys();
    // Replaces any rebinding prompt or refusal in the hint line.
    SetHint(DEFAULT_HINT);
}

// Starts waiting for a new key for one control. The call returns at once as far as this menu is
// concerned; the result arrives through the callback.
void SettingsMenu::Rebind(Action action) {
    ShellSystem* shell = ShellSystem::Find();
    if (!shell) return;
    // The prompts are written before BeginRebind, so whatever the callback writes comes after them
    // and is what stays on screen.
    if (engine::Text* label = KeysLabel(action)) label->SetText("Press a key…");
    SetHint("Press the new key (Escape keeps the old one).");
    // The wait can outlast this menu, so the callback holds a Ref and gives up if the menu is
    // gone.
    engine::Ref<SettingsMenu> self = this;
    shell->BeginRebind(action, [self](ShellSystem::RebindOutcome outcome, engine::KeyCode key) {
        if (!self) return;
        if (outcome == ShellSystem::RebindOutcome::Refused)
            self->SetHint(fmt::format("{} is kept for the game's own use: choose another key.", engine::KeyName(key)));
        else self->SetHint(DEFAULT_HINT);
        // Needed for every outcome: it puts the key names back over "Press a key…". It rewrites
        // all three controls because a rebinding can take a key from another control or swap with
        // it.
        self->Refresh();
    });
}

// Finds the text widget for a control, which can be null when the scene sets none, so callers test
// the result. GameSettings::KeysLabel supplies the words that go into it.
engine::Text* SettingsMenu::KeysLabel(Action action) const {
    switch (action) {
        case Action::LeftFlipper: return LeftFlipperLabel.Get();
        case Action::RightFlipper: return RightFlipperLabel.Get();
        case Action::Explode: break;
    }
    return ExplodeLabel.Get();
}

void SettingsMenu::SetHint(const std::string& text) {
    if (HintLabel) HintLabel->SetText(text);
}

void SettingsMenu::Refresh() {
    ShellSystem* shell = ShellSystem::Find();
    // Works on a copy, so all labels show one and the same state.
    const GameSettings settings = shell ? shell->Settings() : GameSettings();
    if (EffectsLabel) EffectsLabel->SetText(Percent(settings.EffectsVolume));
    if (AmbienceLabel) AmbienceLabel->SetText(Percent(settings.AmbienceVolume));
    if (MusicLabel) MusicLabel->SetText(Percent(settings.MusicVolume));
    if (EffectsDetailLabel) EffectsDetailLabel->SetText(std::string(GameSettings::EffectsDetailName(settings.EffectsDetail)));
    // The label speaks of sound, the setting of silence, so the words are reversed: Mute on reads
    // "Sound: off".
    if (MuteLabel) MuteLabel->SetText(settings.Mute ? "Sound: off" : "Sound: on");
    if (FullscreenLabel) FullscreenLabel->SetText(settings.Fullscreen ? "Fullscreen: on" : "Fullscreen: off");
    for (Action action : {Action::LeftFlipper, Action::RightFlipper, Action::Explode})
        if (engine::Text* label = KeysLabel(action)) label->SetText(settings.KeysLabel(action));
}

void SettingsMenu::Register(engine::TypeRegistry& types) {
    // The strings are the names these members are registered under, so renaming one also affects
    // whatever refers to it by name.
    types.Component<SettingsMenu>("SettingsMenu")
        .Field("Panel", &SettingsMenu::Panel)
        .Field("EffectsLabel", &SettingsMenu::EffectsLabel)
        .Field("AmbienceLabel", &SettingsMenu::AmbienceLabel)
        .Field("MusicLabel", &SettingsMenu::MusicLabel)
        .Field("EffectsDetailLabel", &SettingsMenu::EffectsDetailLabel)
        .Field("MuteLabel", &SettingsMenu::MuteLabel)
        .Field("FullscreenLabel", &SettingsMenu::FullscreenLabel)
        .Field("LeftFlipperLabel", &SettingsMenu::LeftFlipperLabel)
        .Field("RightFlipperLabel", &SettingsMenu::RightFlipperLabel)
        .Field("ExplodeLabel", &SettingsMenu::ExplodeLabel)
        .Field("HintLabel", &SettingsMenu::HintLabel)
        .Method("Open", &SettingsMenu::Open)
        .Method("Close", &SettingsMenu::Close)
        .Method("EffectsLouder", &SettingsMenu::EffectsLouder)
        .Method("EffectsQuieter", &SettingsMenu::EffectsQuieter)
        .Method("AmbienceLouder", &SettingsMenu::AmbienceLouder)
        .Method("AmbienceQuieter", &SettingsMenu::AmbienceQuieter)
        .Method("MusicLouder", &SettingsMenu::MusicLouder)
        .Method("MusicQuieter", &SettingsMenu::MusicQuieter)
        .Method("MoreEffects", &SettingsMenu::MoreEffects)
        .Method("FewerEffects", &SettingsMenu::FewerEffects)
        .Method("ToggleMute", &SettingsMenu::ToggleMute)
        .Method("ToggleFullscreen", &SettingsMenu::ToggleFullscreen)
        .Method("RebindLeftFlipper", &SettingsMenu::RebindLeftFlipper)
        .Method("RebindRightFlipper", &SettingsMenu::RebindRightFlipper)
        .Method("RebindExplode", &SettingsMenu::RebindExplode)
        .Method("ResetKeys", &SettingsMenu::ResetKeys);
}

}  // namespace game
