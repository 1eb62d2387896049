#pragma once
// The sound effects' clips: array n holds the interchangeable clips of the sound whose number is
// n. Forty arrays exist; the sounds use the first 23, the rest are spare.
#include "engine/audio/AudioClip.h"
#include "engine/scene/Ref.h"
#include "game/core/Configuration.h"

#include <array>
#include <vector>

namespace game {

class AudioConfiguration : public Configuration {
public:
    using ClipArray = std::vector<engine::Ref<engine::AudioClip>>;
    static constexpr int ClipArrayCount = 40;

    /// The shipped asset, loaded on first use; tried again on every call while it is missing.
    static AudioConfiguration* instance();

    /// The clips of sound number `soundIndex`, or nullptr outside 0..39.
    const ClipArray* GetSoundArray(int soundIndex) const;

    static void Register(engine::TypeRegistry& types);

private:
    static engine::Ref<AudioConfiguration> _instance;
    // The arrays in index order, so lookup and registration share one list.
    static const std::array<ClipArray AudioConfiguration::*, ClipArrayCount> ClipArrays;

    ClipArray _clipsArray_0;
    ClipArray _clipsArray_1;
    ClipArray _clipsArray_2;
    ClipArray _clipsArray_3;
    ClipArray _clipsArray_4;
    ClipArray _clipsArray_5;
    ClipArray _clipsArray_6;
    ClipArray _clipsArray_7;
    ClipArray _clipsArray_8;
    ClipArray _clipsArray_9;
    ClipArray _clipsArray_10;
    ClipArray _clipsArray_11;
    ClipArray _clipsArray_12;
    ClipArray _clipsArray_13;
    ClipArray _clipsArray_14;
    ClipArray _clipsArray_15;
    ClipArray _clipsArray_16;
    ClipArray _clipsArray_17;
    ClipArray _clipsArray_18;
    ClipArray _clipsArray_19;
    ClipArray _clipsArray_20;
    ClipArray _clipsArray_21;
    ClipArray _clipsArray_22;
    ClipArray _clipsArray_23;
    ClipArray _clipsArray_24;
    ClipArray _clipsArray_25;
    ClipArray _clipsArray_26;
    ClipArray _clipsArray_27;
    ClipArray _clipsArray_28;
    ClipArray _clipsArray_29;
    ClipArray _clipsArray_30;
    ClipArray _clipsArray_31;
    ClipArray _clipsArray_32;
    ClipArray _clipsArray_33;
    ClipArray _clipsArray_34;
    ClipArray _clipsArray_35;
    ClipArray _clipsArray_36;
    ClipArray _clipsArray_37;
    ClipArray _clipsArray_38;
    ClipArray _clipsArray_39;
};

}  // namespace game
