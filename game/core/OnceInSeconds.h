#pragma once
// A rate limiter: grants at most one check per interval of game time, counted from the last
// granted check. The first check always passes.
namespace game {

class OnceInSeconds {
public:
    explicit OnceInSeconds(float seconds) : _seconds(seconds) {}

    bool Check();
    /// Lets the next check pass.
    void Reset() { _lastTimeAsked = 0; }

private:
    float _seconds;
    float _lastTimeAsked = 0;  // 0: nothing granted yet
};

}  // namespace game
