#pragma once
// One queued announcement: its text, its font size and how long it stays between fading in and
// fading out.
#include <string>

namespace game {

struct TextFeedback {
    std::string text;
    float fontSize = 0;
    float visibleTime = 0;  // seconds
};

}  // namespace game
