#pragma once
// One queued announcement: its text, its font size and how long it stays between sliding in
// and fading out, as its caller asks (the banner scales both, see TextFeedbackManager), and
// whether it is the boss's, which has a banner of its own.
#include <string>

namespace game {

struct TextFeedback {
    std::string text;
    float fontSize = 0;
    float visibleTime = 0;  // seconds
    bool boss = false;
};

}  // namespace game
