#pragma once
// A scene's music: on the object of the AudioSource that loops it, it scales the source's own
// volume by the player's music volume, from the scene's first frame and whenever the player
// changes it. The level's music plays on, dimmed, while the game is paused (its source is
// marked to).
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class AudioSource;
class TypeRegistry;
}  // namespace engine

namespace game {

class MusicPlayer : public engine::Component {
public:
    /// The music of the scene that started last.
    static engine::Ref<MusicPlayer> instance;

    /// The player's music volume, 0 to 1.
    void SetVolume(float volume);

    void Awake() override;
    void Start() override;

    static void Register(engine::TypeRegistry& types);

private:
    engine::Ref<engine::AudioSource> _source;
    float _authored = 1;  // the source's volume as the scene set it
};

}  // namespace game
