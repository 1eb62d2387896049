/*
 * Writes sounds into the ring, building its entries on the first Add.
 */
#include "engine/audio/PlayedRecord.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

namespace engine {

void PlayedRecord::Add(std::string_view clip, AudioSource* source, float volume, double time, bool oneShot, bool loop) {
    if (_entries.empty()) {
        _entries.resize(_capacity);
        for (PlayedSound& entry : _entries) entry.clip.reserve(PathRoom);
    }
    // When full this is the oldest slot: with capacity 4, _first 1 and _size 4, slot 1 is
    // overwritten and _first becomes 2.
    PlayedSound& entry = _entries[(_first + _size) % _capacity];
    if (_size == _capacity) _first = (_first + 1) % _capacity;
    else ++_size;
    entry.clip.assign(clip);
    entry.source = source;
    entry.volume = volume;
    entry.time = time;
    entry.oneShot = oneShot;
    entry.loop = loop;
}

}  // namespace engine
