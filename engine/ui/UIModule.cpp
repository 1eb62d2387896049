/*
 * Hooks the interface into an engine: it registers nine component types, then adds the UISystem,
 * whose constructor looks up the input and render systems once and connects only to those it
 * finds, so both have to be added before this runs.
 */
#include "engine/ui/UIModule.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Panel.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

namespace engine {

void InstallUI(Engine& engine) {
    TypeRegistry& types = engine.Types();
    RectTransform::Register(types);
    Canvas::Register(types);
    Graphic::Register(types);
    Image::Register(types);
    Text::Register(types);
    Panel::Register(types);
    Button::Register(types);
    EventTrigger::Register(types);
    LayoutGroup::Register(types);
    engine.AddSystem(std::make_unique<UISystem>(engine));
}

}  // namespace engine
