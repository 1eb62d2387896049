#pragma once
// The silent mixer's record of the sounds started last: a ring of a fixed number of entries,
// oldest first, made whole when the first sound is noted, so noting a sound allocates nothing
// (a clip's path is copied into an entry's own string, given room for any usual path).
#include "engine/scene/Ref.h"

#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioSource;

struct PlayedSound {
    /// The clip's path under the assets folder (its name for a clip made in code).
    std::string clip;
    Ref<AudioSource> source;
    /// The volume it started at: the source's volume, times the scale for a one-shot.
    float volume = 0;
    /// Game time when it started.
    double time = 0;
    bool oneShot = false;
    bool loop = false;
};

class PlayedRecord {
public:
    /// Room kept in each entry for a clip's path; a longer one allocates once for its entry.
    static constexpr size_t PathRoom = 64;

    explicit PlayedRecord(size_t capacity) : _capacity(capacity) {}

    class const_iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = PlayedSound;
        using difference_type = std::ptrdiff_t;
        using pointer = const PlayedSound*;
        using reference = const PlayedSound&;

        const_iterator() = default;
        const_iterator(const PlayedRecord* record, size_t index) : _record(record), _index(index) {}
        reference operator*() const { return (*_record)[_index]; }
        pointer operator->() const { return &(*_record)[_index]; }
        reference operator[](difference_type n) const { return (*_record)[_index + static_cast<size_t>(n)]; }
        const_iterator& operator++() { return ++_index, *this; }
        const_iterator operator++(int) { return {_record, _index++}; }
        const_iterator& operator--() { return --_index, *this; }
        const_iterator operator--(int) { return {_record, _index--}; }
        const_iterator& operator+=(difference_type n) { return _index += static_cast<size_t>(n), *this; }
        const_iterator& operator-=(difference_type n) { return _index -= static_cast<size_t>(n), *this; }
        friend const_iterator operator+(const_iterator it, difference_type n) { return it += n; }
        friend const_iterator operator+(difference_type n, const_iterator it) { return it += n; }
        friend const_iterator operator-(const_iterator it, difference_type n) { return it -= n; }
        friend difference_type operator-(const const_iterator& a, const const_iterator& b) {
            return static_cast<difference_type>(a._index) - static_cast<difference_type>(b._index);
        }
        friend bool operator==(const const_iterator& a, const const_iterator& b) { return a._index == b._index; }
        friend auto operator<=>(const const_iterator& a, const const_iterator& b) { return a._index <=> b._index; }

    private:
        const PlayedRecord* _record = nullptr;
        size_t _index = 0;
    };

    size_t size() const { return _size; }
    bool empty() const { return _size == 0; }
    /// The i-th oldest entry.
    const PlayedSound& operator[](size_t i) const { return _entries[(_first + i) % _capacity]; }
    const PlayedSound& front() const { return (*this)[0]; }
    const PlayedSound& back() const { return (*this)[_size - 1]; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, _size}; }

    void clear() {
        _first = 0;
        _size = 0;
    }

    /// Adds an entry, dropping the oldest when full.
    void Add(std::string_view clip, AudioSource* source, float volume, double time, bool oneShot, bool loop);

private:
    size_t _capacity;
    std::vector<PlayedSound> _entries;
    size_t _first = 0;  // the oldest entry
    size_t _size = 0;
};

}  // namespace engine
