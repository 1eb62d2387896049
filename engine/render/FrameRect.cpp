#include "engine/render/FrameRect.h"

#include <algorithm>
#include <cstdint>

namespace engine {

FrameRect FrameRect::Fit(int width, int height) {
    width = std::max(1, width);
    height = std::max(1, height);
    FrameRect frame;
    // Compared as whole numbers, so a drawable of exactly the game's shape is filled to the pixel.
    if (static_cast<int64_t>(width) * AspectHeight > static_cast<int64_t>(height) * AspectWidth) {
        frame.height = height;
        frame.width = std::max(1, static_cast<int>((static_cast<int64_t>(height) * AspectWidth + AspectHeight / 2) / AspectHeight));
    } else {
        frame.width = width;
        frame.height = std::max(1, static_cast<int>((static_cast<int64_t>(width) * AspectHeight + AspectWidth / 2) / AspectWidth));
    }
    frame.x = (width - frame.width) / 2;
    frame.y = (height - frame.height) / 2;
    return frame;
}

}  // namespace engine
