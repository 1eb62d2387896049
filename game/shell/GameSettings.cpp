/*
 * Turns the settings store into checked values and back, and rules on which keyboard key belongs
 * to which control. Load starts from a default-built object and overlays the entries that pass
 * their reader, so one bad entry costs only its own setting and a warning. Save writes the same
 * entries in forms that the readers accept. The key lists, their defaults and their store names
 * are all indexed by the order of Action. Construction, ParseKeys and Rebind together keep at
 * least one key on each control.
 */
#include "game/shell/GameSettings.h"

#include "engine/log/Log.h"
#include "engine/prefs/SettingsStore.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

namespace game {

using engine::KeyCode;

namespace {

// The order must follow enum Action, since KeysKey indexes this array with the action's number.
constexpr std::array<std::string_view, GameSettings::ActionCount> KEYS_KEYS = {"LeftFlipperKeys", "RightFlipperKeys",
                                                                                "ExplodeKeys"};
// Shoulders or triggers for the flippers, the south button (A) to explode.
constexpr KeyCode LEFT_PAD[] = {KeyCode::GamepadLeftShoulder, KeyCode::GamepadLeftTrigger};
// GamepadKeys hands out spans over these arrays; their static storage keeps the spans valid after
// the call.
constexpr KeyCode RIGHT_PAD[] = {KeyCode::GamepadRightShoulder, KeyCode::GamepadRightTrigger};
constexpr KeyCode EXPLODE_PAD[] = {KeyCode::GamepadSouth};
constexpr size_t MAX_KEYS = 2;

/// What a key holds, for a warning: the number or the quoted text.
std::string Shown(const engine::SettingsStore& store, std::string_view key) {
    // NaN as the fallback cannot be mistaken for a stored number, so getting it back means there
    // is no float to show.
    if (float number = store.GetFloat(key, NAN); !std::isnan(number)) return fmt::format("{}", number);
    if (store.GetInt(key, -1) == store.GetInt(key, -2)) return std::to_string(store.GetInt(key));
    return fmt::format("\"{}\"", store.GetString(key));
}

// For MusicVolume holding 3 the message ends: "MusicVolume" holds 3, not a volume from 0 to 1: the
// default 0.7 is used.
void Warn(const engine::SettingsStore& store, std::string_view key, std::string_view expected, std::string_view fallback) {
    engine::LogWarning("{}: \"{}\" holds {}, not {}: the default {} is used", store.File().string(), key,
                       Shown(store, key), expected, fallback);
}

/// A number the store holds as an integer or a float.
std::optional<float> Number(const engine::SettingsStore& store, std::string_view key) {
    if (float number = store.GetFloat(key, NAN); !std::isnan(number)) return number;
    // Two different fallbacks tell a stored integer from a missing one: a stored -1 comes back as
    // -1 both times, while an entry that is no integer gives -1 and then -2.
    if (store.GetInt(key, -1) == store.GetInt(key, -2)) return static_cast<float>(store.GetInt(key));
    return std::nullopt;
}

float ReadVolume(const engine::SettingsStore& store, std::string_view key, float fallback) {
    if (!store.HasKey(key)) return fallback;
    std::optional<float> volume = Number(store, key);
    // Both ends count as valid. A value outside is replaced by the default, not clamped: 1.5 for
    // the effects gives their default 1 and a warning.
    if (volume && *volume >= 0 && *volume <= 1) return *volume;
    Warn(store, key, "a volume from 0 to 1", fmt::format("{}", fallback));
    return fallback;
}

bool ReadSwitch(const engine::SettingsStore& store, std::string_view key, bool fallback) {
    if (!store.HasKey(key)) return fallback;
    std::optional<float> value = Number(store, key);
    // Number returns a float even for a stored integer, so 1 and 1.0 both switch on; 2 is refused
    // with a warning.
    if (value && (*value == 0 || *value == 1)) return *value == 1;
    Warn(store, key, "0 (off) or 1 (on)", fallback ? "1" : "0");
    return fallback;
}

float ReadEffectsDetail(const engine::SettingsStore& store, float fallback) {
    if (!store.HasKey(GameSettings::EFFECTS_DETAIL_KEY)) return fallback;
    std::optional<float> detail = Number(store, GameSettings::EFFECTS_DETAIL_KEY);
    const auto& levels = GameSettings::EffectsDetails;
    // Exact comparison works here because 1, 0.5 and 0 have exact float values. Anything between,
    // such as 0.75, is refused and not rounded to a level.
    if (detail && std::find(levels.begin(), levels.end(), *detail) != levels.end()) return *detail;
    Warn(store, GameSettings::EFFECTS_DETAIL_KEY, "1 (full), 0.5 (reduced) or 0 (minimal)", fmt::format("{}", fallback));
    return fallback;
}

/// Key names separated by spaces: one or two keyboard keys the game does not keep for itself.
std::optional<std::vector<KeyCode>> ParseKeys(std::string_view text) {
    std::vector<KeyCode> keys;
    while (!text.empty()) {
        // Runs of spaces are skipped, and text with nothing but spaces left ends the loop, so
        // leading, doubled and trailing spaces do no harm.
        size_t start = text.find_first_not_of(' ');
        if (start == std::string_view::npos) break;
        text.remove_prefix(start);
        // With no further space, find returns npos and substr takes the whole rest as the last
        // name.
        std::string_view name = text.substr(0, text.find(' '));
        text.remove_prefix(name.size());
        std::optional<KeyCode> key = engine::KeyFromName(name);
        // One unusable name rejects the whole entry, so a control never ends up with half of what
        // the file says.
        if (!key || engine::IsGamepadKey(*key) || GameSettings::IsReserved(*key)) return std::nullopt;
        // Repeats are dropped before the count is checked: "A A" is one key, while three different
        // names fail the limit below.
        if (std::find(keys.begin(), keys.end(), *key) == keys.end()) keys.push_back(*key);
    }
    if (keys.empty() || keys.size() > MAX_KEYS) return std::nullopt;
    return keys;
}

// Save joins with a single space, the separator ParseKeys splits on; KeysLabel uses another one
// for the screen only.
std::string JoinKeys(const std::vector<KeyCode>& keys, std::string_view separator) {
    std::string text;
    for (KeyCode key : keys) {
        if (!text.empty()) text += separator;
        text += engine::KeyName(key);
    }
    return text;
}

}  // namespace

// Fills the key lists at once, so Keys is usable even on an object that was never loaded.
GameSettings::GameSettings() { ResetKeys(); }

std::string_view GameSettings::EffectsDetailName(float detail) {
    // Values between the levels still get a name: anything above 0 and below 1 reads as Reduced.
    if (detail >= 1) return "Full";
    return detail > 0 ? "Reduced" : "Minimal";
}

float GameSettings::SteppedEffectsDetail(float detail, int steps) {
    // The nearest level to `detail`, then `steps` along the list.
    long at = 0;
    // The strict comparison leaves a tie with the earlier, fuller level: 0.75 lies 0.25 from both
    // 1 and 0.5 and counts as 1.
    for (size_t i = 0; i < EffectsDetails.size(); ++i)
        if (std::abs(EffectsDetails[i] - detail) < std::abs(EffectsDetails[static_cast<size_t>(at)] - detail)) at = static_cast<long>(i);
    // Stops at the ends without wrapping: from 0.5 one step gives 0, and a further step stays at
    // 0.
    at = std::clamp(at + steps, 0L, static_cast<long>(EffectsDetails.size()) - 1);
    return EffectsDetails[static_cast<size_t>(at)];
}

std::span<const KeyCode> GameSettings::GamepadKeys(Action action) {
    switch (action) {
        case Action::LeftFlipper: return LEFT_PAD;
        case Action::RightFlipper: return RIGHT_PAD;
        case Action::Explode: break;
    }
    return EXPLODE_PAD;
}

std::vector<KeyCode> GameSettings::DefaultKeys(Action action) {
    switch (action) {
        case Action::LeftFlipper: return {KeyCode::LeftArrow, KeyCode::A};
        case Action::RightFlipper: return {KeyCode::RightArrow, KeyCode::D};
        case Action::Explode: break;
    }
    return {KeyCode::Space};
}

std::string_view GameSettings::KeysKey(Action action) { return KEYS_KEYS[Index(action)]; }

std::string GameSettings::KeysLabel(Action action) const { return JoinKeys(Keys(action), " / "); }

bool GameSettings::IsReserved(KeyCode key) {
    return key == KeyCode::Escape || key == KeyCode::P || key == KeyCode::M || key == KeyCode::F11;
}

GameSettings GameSettings::Load(const engine::SettingsStore& store) {
    // The defaults set here double as the fallbacks passed to the readers below.
    GameSettings settings;
    settings.EffectsVolume = ReadVolume(store, EFFECTS_VOLUME_KEY, settings.EffectsVolume);
    settings.AmbienceVolume = ReadVolume(store, AMBIENCE_VOLUME_KEY, settings.AmbienceVolume);
    settings.MusicVolume = ReadVolume(store, MUSIC_VOLUME_KEY, settings.MusicVolume);
    settings.EffectsDetail = ReadEffectsDetail(store, settings.EffectsDetail);
    settings.Mute = ReadSwitch(store, MUTE_KEY, settings.Mute);
    settings.Fullscreen = ReadSwitch(store, FULLSCREEN_KEY, settings.Fullscreen);
    for (int i = 0; i < ActionCount; ++i) {
        const auto action = static_cast<Action>(i);
        const std::string_view key = KeysKey(action);
        if (!store.HasKey(key)) continue;
        // This fallback stands for "no text here": getting it back means the entry exists but
        // holds another kind of value, which goes straight to the warning.
        std::string text = store.GetString(key, "\x01");
        std::optional<std::vector<KeyCode>> keys = text == "\x01" ? std::nullopt : ParseKeys(text);
        if (keys) settings._keys[Index(action)] = std::move(*keys);
        else Warn(store, key, "one or two key names such as \"LeftArrow A\"", fmt::format("\"{}\"", JoinKeys(DefaultKeys(action), " ")));
    }
    return settings;
}

void GameSettings::Save(engine::SettingsStore& store) const {
    store.SetFloat(EFFECTS_VOLUME_KEY, EffectsVolume);
    store.SetFloat(AMBIENCE_VOLUME_KEY, AmbienceVolume);
    store.SetFloat(MUSIC_VOLUME_KEY, MusicVolume);
    store.SetFloat(EFFECTS_DETAIL_KEY, EffectsDetail);
    // Switches are stored as 0 or 1, the two values ReadSwitch takes.
    store.SetInt(MUTE_KEY, Mute ? 1 : 0);
    store.SetInt(FULLSCREEN_KEY, Fullscreen ? 1 : 0);
    for (int i = 0; i < ActionCount; ++i) {
        const auto action = static_cast<Action>(i);
        store.SetString(KeysKey(action), JoinKeys(Keys(action), " "));
    }
    store.Save();
}

// With the default keys, binding Space to the left flipper leaves Explode empty, so Explode takes
// LeftArrow and A. Binding D instead only takes D from the right flipper, which keeps RightArrow.
bool GameSettings::Rebind(Action action, KeyCode key) {
    if (engine::IsGamepadKey(key) || IsReserved(key)) return false;
    std::vector<KeyCode> previous = Keys(action);
    for (int i = 0; i < ActionCount; ++i) {
        std::vector<KeyCode>& other = _keys[static_cast<size_t>(i)];
        // The order of the tests matters: the action's own list is skipped before erase can touch
        // it, and erase takes the key from the others as a side effect. Only a list that this
        // empties goes on to the lines below.
        if (i == static_cast<int>(action) || std::erase(other, key) == 0 || !other.empty()) continue;
        other = previous;
        std::erase(other, key);
        // When the action's old list held nothing but this key, there is nothing to hand over, so
        // the other control falls back to its defaults.
        if (other.empty()) other = DefaultKeys(static_cast<Action>(i));
    }
    // Replaces the whole list, so choosing A for a control on LeftArrow and A drops LeftArrow.
    _keys[Index(action)] = {key};
    return true;
}

void GameSettings::ResetKeys() {
    for (int i = 0; i < ActionCount; ++i) _keys[Index(static_cast<Action>(i))] = DefaultKeys(static_cast<Action>(i));
}

}  // namespace game
