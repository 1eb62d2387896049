/*
 * Answers with the render system's size while an engine exists and has one, and with the fixed
 * headless size otherwise, asking again on each call.
 */
#include "engine/render/Screen.h"

#include "engine/render/RenderSystem.h"
#include "engine/runtime/Engine.h"

namespace engine {

static RenderSystem* WindowSystem() {
    return Engine::Exists() ? Engine::Current().GetSystem<RenderSystem>() : nullptr;
}

int Screen::Width() {
    RenderSystem* system = WindowSystem();
    return system ? system->Width() : HeadlessWidth;
}

int Screen::Height() {
    RenderSystem* system = WindowSystem();
    return system ? system->Height() : HeadlessHeight;
}

}  // namespace engine
