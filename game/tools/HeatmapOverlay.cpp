#include "game/tools/HeatmapOverlay.h"

#include <algorithm>
#include <cmath>

namespace game {

using engine::Color;

namespace {

// A cell crossed once is tinted this much of the full opacity, so rarely visited cells stay
// faint and the table shows through them; the strength grows with the square root of the count.
constexpr float MinStrength = 0.3f;

}  // namespace

engine::Texture2D HeatmapOverlay::Compose(const engine::Texture2D& table, const std::vector<std::vector<int>>& samples,
                                          const engine::Gradient& gradient, float opacity) {
    engine::Texture2D overlay = table;
    const int columns = static_cast<int>(samples.size());
    const int rows = columns > 0 ? static_cast<int>(samples[0].size()) : 0;
    int maximum = 0;
    for (const auto& column : samples)
        if (!column.empty()) maximum = std::max(maximum, *std::max_element(column.begin(), column.end()));
    if (maximum == 0 || table.Width() == 0 || table.Height() == 0) return overlay;
    for (int y = 0; y < table.Height(); ++y) {
        const int row = std::min(rows - 1, y * rows / table.Height());
        for (int x = 0; x < table.Width(); ++x) {
            const int column = std::min(columns - 1, x * columns / table.Width());
            const int count = samples[static_cast<size_t>(column)][static_cast<size_t>(row)];
            if (count == 0) continue;
            const float t = static_cast<float>(count) / static_cast<float>(maximum);
            Color heat = gradient.Evaluate(t);
            const float strength = MinStrength + (1 - MinStrength) * std::sqrt(t);
            Color blended = Color::Lerp(table.GetPixel(x, y), heat, std::clamp(opacity * heat.a * strength, 0.0f, 1.0f));
            blended.a = 1;
            overlay.SetPixel(x, y, blended);
        }
    }
    overlay.Apply();
    return overlay;
}

}  // namespace game
