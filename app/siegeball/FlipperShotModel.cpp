/*
 * Averages the angles struck balls left at over equal spans of strike angle; StrikeFor then
 * searches those means the other way, from a wanted direction to a strike.
 */
#include "app/siegeball/FlipperShotModel.h"

#include <algorithm>
#include <cmath>

namespace app {

namespace {
constexpr float Span = (FlipperShotModel::Highest - FlipperShotModel::Lowest) / FlipperShotModel::Places;
}  // namespace

int FlipperShotModel::PlaceOf(float strike) {
    // Spans are 8 degrees wide, so a strike of 20 falls in place 2; 48 would give 6 and is clamped
    // to 5.
    return std::clamp(static_cast<int>(std::floor((strike - Lowest) / Span)), 0, Places - 1);
}

float FlipperShotModel::Middle(int place) { return Lowest + (static_cast<float>(place) + 0.5f) * Span; }

void FlipperShotModel::Record(float strike, float angle) {
    const auto place = static_cast<size_t>(PlaceOf(strike));
    _sum[place] += angle;
    ++_count[place];
}

float FlipperShotModel::MeanAngle(int place) const {
    const auto index = static_cast<size_t>(place);
    return _count[index] > 0 ? _sum[index] / static_cast<float>(_count[index]) : 0.0f;
}

float FlipperShotModel::StrikeFor(float angle, float jitter) const {
    int best = -1;
    // The least tried span first, until every span is trusted.
    for (int place = 0; place < Places; ++place)
        if (Shots(place) < Trusted && (best < 0 || Shots(place) < Shots(best))) best = place;
    // Means are compared only once every span has enough shots, so an empty span's 0 never passes
    // for a straight shot.
    if (best < 0) {
        float nearest = 0;
        for (int place = 0; place < Places; ++place) {
            const float miss = std::abs(MeanAngle(place) - angle);
            if (best < 0 || miss < nearest) {
                best = place;
                nearest = miss;
            }
        }
    }
    // Moves at most 3.2 degrees from the middle of an 8-degree span, so the strike stays inside
    // it.
    return Middle(best) + 0.4f * Span * std::clamp(jitter, -1.0f, 1.0f);
}

}  // namespace app
