/*
 * Maps a sound number to its list of clips through one table of member pointers. `GetSoundArray`
 * indexes the table and `Register` walks it to name the fields, so the number, the table position
 * and the field name's suffix agree as long as the table stays in order. `instance` loads the
 * asset lazily and keeps it in a static reference.
 */
#include "game/core/AudioConfiguration.h"

#include "engine/reflect/TypeRegistry.h"

#include <string>

namespace game {

engine::Ref<AudioConfiguration> AudioConfiguration::_instance;

// Position n must hold `_clipsArray_n`. The compiler rejects too many entries but not too few:
// missing ones would become null member pointers, which must not be dereferenced.
const std::array<AudioConfiguration::ClipArray AudioConfiguration::*, AudioConfiguration::ClipArrayCount>
    AudioConfiguration::ClipArrays = {
    &AudioConfiguration::_clipsArray_0,
    &AudioConfiguration::_clipsArray_1,
    &AudioConfiguration::_clipsArray_2,
    &AudioConfiguration::_clipsArray_3,
    &AudioConfiguration::_clipsArray_4,
    &AudioConfiguration::_clipsArray_5,
    &AudioConfiguration::_clipsArray_6,
    &AudioConfiguration::_clipsArray_7,
    &AudioConfiguration::_clipsArray_8,
    &AudioConfiguration::_clipsArray_9,
    &AudioConfiguration::_clipsArray_10,
    &AudioConfiguration::_clipsArray_11,
    &AudioConfiguration::_clipsArray_12,
    &AudioConfiguration::_clipsArray_13,
    &AudioConfiguration::_clipsArray_14,
    &AudioConfiguration::_clipsArray_15,
    &AudioConfiguration::_clipsArray_16,
    &AudioConfiguration::_clipsArray_17,
    &AudioConfiguration::_clipsArray_18,
    &AudioConfiguration::_clipsArray_19,
    &AudioConfiguration::_clipsArray_20,
    &AudioConfiguration::_clipsArray_21,
    &AudioConfiguration::_clipsArray_22,
    &AudioConfiguration::_clipsArray_23,
    &AudioConfiguration::_clipsArray_24,
    &AudioConfiguration::_clipsArray_25,
    &AudioConfiguration::_clipsArray_26,
    &AudioConfiguration::_clipsArray_27,
    &AudioConfiguration::_clipsArray_28,
    &AudioConfiguration::_clipsArray_29,
    &AudioConfiguration::_clipsArray_30,
    &AudioConfiguration::_clipsArray_31,
    &AudioConfiguration::_clipsArray_32,
    &AudioConfiguration::_clipsArray_33,
    &AudioConfiguration::_clipsArray_34,
    &AudioConfiguration::_clipsArray_35,
    &AudioConfiguration::_clipsArray_36,
    &AudioConfiguration::_clipsArray_37,
    &AudioConfiguration::_clipsArray_38,
    &AudioConfiguration::_clipsArray_39,
};

AudioConfiguration* AudioConfiguration::instance() {
    // A failed load leaves the reference empty, so the next call tries again and this one returns
    // null.
    if (!_instance) _instance = Load<AudioConfiguration>();
    return _instance.Get();
}

const AudioConfiguration::ClipArray* AudioConfiguration::GetSoundArray(int soundIndex) const {
    // The range is checked while the index is still signed, because -1 cast to size_t would become
    // a huge index. So 39 gives `_clipsArray_39`, while -1 and 40 give nullptr.
    if (soundIndex < 0 || soundIndex >= ClipArrayCount) return nullptr;
    // Points into this asset, so it's valid only as long as the asset is. A sound without clips
    // gives a pointer to an empty list, not nullptr.
    return &(this->*ClipArrays[static_cast<size_t>(soundIndex)]);
}

void AudioConfiguration::Register(engine::TypeRegistry& types) {
    auto type = types.Asset<AudioConfiguration>("AudioConfiguration").Base<Configuration>();
    // Builds the names from the position, from "_clipsArray_0" for i = 0 to "_clipsArray_39" for i
    // = 39.
    for (size_t i = 0; i < ClipArrays.size(); ++i) type.Field("_clipsArray_" + std::to_string(i), ClipArrays[i]);
}

}  // namespace game
