#pragma once
// The settings panel, over the pause panel or the launch screen: the effects, ambience and music
// volumes in steps of a tenth, the effects' detail (full, reduced, minimal), mute and fullscreen
// switches, and "press a key" rebinding of the left flipper, the right flipper and explode. Every change goes to the shell, which saves and
// applies it; the panel only shows what the shell holds.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/shell/GameSettings.h"

namespace engine {
class SceneObject;
class Text;
class TypeRegistry;
}  // namespace engine

namespace game {

class SettingsMenu : public engine::Component {
public:
    static engine::Ref<SettingsMenu> instance;

    /// The panel itself, shown by Open and hidden by Close.
    engine::Ref<engine::SceneObject> Panel;
    engine::Ref<engine::Text> EffectsLabel;
    engine::Ref<engine::Text> AmbienceLabel;
    engine::Ref<engine::Text> MusicLabel;
    engine::Ref<engine::Text> EffectsDetailLabel;
    engine::Ref<engine::Text> MuteLabel;
    engine::Ref<engine::Text> FullscreenLabel;
    engine::Ref<engine::Text> LeftFlipperLabel;
    engine::Ref<engine::Text> RightFlipperLabel;
    engine::Ref<engine::Text> ExplodeLabel;
    /// A line under the keys: what to press now, or why a key was refused.
    engine::Ref<engine::Text> HintLabel;

    void Open();
    void Close();
    bool IsOpen() const;

    void EffectsLouder();
    void EffectsQuieter();
    void AmbienceLouder();
    void AmbienceQuieter();
    void MusicLouder();
    void MusicQuieter();
    /// Full, Reduced, Minimal: one level up or down.
    void MoreEffects();
    void FewerEffects();
    void ToggleMute();
    void ToggleFullscreen();
    void RebindLeftFlipper();
    void RebindRightFlipper();
    void RebindExplode();
    void ResetKeys();

    /// Shows the shell's settings.
    void Refresh();

    void Awake() override;

    static void Register(engine::TypeRegistry& types);

private:
    void Rebind(GameSettings::Action action);
    engine::Text* KeysLabel(GameSettings::Action action) const;
    void SetHint(const std::string& text);
};

}  // namespace game
