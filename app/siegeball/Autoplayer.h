#pragma once
// A bot that plays a run through a player's input (--autoplay): before each frame it looks at
// the game and queues that frame's touches and keys.

namespace app {

class Autoplayer {
public:
    virtual ~Autoplayer() = default;
    /// Queues this frame's input; call before each frame.
    virtual void Act() = 0;
};

}  // namespace app
