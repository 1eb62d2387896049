/*
 * Copies a finished level's results into the labels and star images of an end panel. Show skips
 * references that are not set, so a panel may carry only some of them.
 */
#include "game/level/ResultsPanel.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>

namespace game {

namespace {
// An unset label is passed over quietly.
void SetNumber(const engine::Ref<engine::Text>& label, int value) {
    if (label) label->SetText(std::to_string(value));
}
}  // namespace

void ResultsPanel::Show(const LevelResults& results) {
    SetNumber(Kills, results.kills);
    SetNumber(Breaches, results.breaches);
    SetNumber(BallsLost, results.ballsLost);
    if (Time) Time->SetText(LevelResults::Clock(results.seconds));
    // Stars are coloured by position: a rating of 2 with three images gives earned, earned,
    // missing. Both colours are written, so showing the panel again leaves nothing from an earlier
    // rating.
    for (size_t i = 0; i < Stars.size(); ++i)
        if (Stars[i]) Stars[i]->ImageColor = static_cast<int>(i) < results.stars ? EarnedColor : MissingColor;
}

void ResultsPanel::Register(engine::TypeRegistry& types) {
    types.Component<ResultsPanel>("ResultsPanel")
        .Field("Kills", &ResultsPanel::Kills)
        .Field("Breaches", &ResultsPanel::Breaches)
        .Field("BallsLost", &ResultsPanel::BallsLost)
        .Field("Time", &ResultsPanel::Time)
        .Field("Stars", &ResultsPanel::Stars)
        .Field("EarnedColor", &ResultsPanel::EarnedColor)
        .Field("MissingColor", &ResultsPanel::MissingColor);
}

}  // namespace game
