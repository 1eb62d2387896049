#pragma once
// Drives the showcase scene that demonstrates what the engine draws and plays: it fills a bar
// back and forth, fades a panel in and out, turns a set of shapes and scrolls a line's texture
// (a stripe texture it paints in code). With Stages, the main camera moves from stage to stage
// every StageSeconds (the shapes, then the effects lineup…), taking each stage's position and
// rotation and the orthographic size of the same place in StageSizes.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <memory>
#include <vector>

namespace engine {
class Image;
class LineRenderer;
class Panel;
class Texture2D;
class Transform;
class TypeRegistry;
}  // namespace engine

namespace game {

class ShowcaseDriver : public engine::Component {
public:
    engine::Ref<engine::Image> Bar;
    engine::Ref<engine::Panel> FadingPanel;
    engine::Ref<engine::LineRenderer> ScrollingLine;
    std::vector<engine::Ref<engine::Transform>> Spinners;
    float FillPeriod = 4;     // seconds from empty to full and back
    float FadePeriod = 3;     // seconds of one fade out and in
    float SpinSpeed = 45;     // degrees per second about Y
    float ScrollSpeed = 1.5f;  // texture repeats per second
    std::vector<engine::Ref<engine::Transform>> Stages;
    std::vector<float> StageSizes;
    float StageSeconds = 6;

    void Awake() override;
    void Update() override;

    static void Register(engine::TypeRegistry& types);

private:
    void ShowStage(float time);

    std::unique_ptr<engine::Texture2D> _stripes;
};

}  // namespace game
