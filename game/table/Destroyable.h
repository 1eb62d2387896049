#pragma once
// A prop that the ball destroys by rolling through it: its trigger neither stops nor deflects
// the ball. The first touch leaves an optional effect where the prop stood and removes the
// prop, at the end of the frame, or DestoyAnimTime later after telling its own object's
// components "OnDestroyableDestroy" (a death animation). Later touches do nothing. An effect that
// is a pooled one comes from its pool, where each prop puts a spare of its own as the level starts.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/table/TableElements.h"

namespace engine {
class SceneObject;
class TypeRegistry;
}  // namespace engine

namespace game {

class Destroyable : public engine::Component {
public:
    engine::Ref<engine::SceneObject> DestroyParticlePrefab;
    bool HasDestroyAnim = false;
    float DestoyAnimTime = 0;

    void OnEnable() override { _element.Enable(*this); }
    void OnDisable() override { _element.Disable(*this); }
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

    static void Register(engine::TypeRegistry& types);

private:
    bool _destroyed = false;
    TableElement _element;  // reached when smashed
};

}  // namespace game
