/*
 * Turns its object about Y by AngularSpeed times the elapsed time, so a speed of 90 over 0.02
 * seconds adds 1.8 degrees.
 */
#include "game/tools/Rotate.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace game {

void Rotate::Update() { GetTransform().Rotate({0, AngularSpeed * engine::Time::DeltaTime(), 0}); }

void Rotate::Register(engine::TypeRegistry& types) {
    types.Component<Rotate>("Rotate").Field("AngularSpeed", &Rotate::AngularSpeed);
}

}  // namespace game
