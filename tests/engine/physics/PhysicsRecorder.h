#pragma once
// A test component that records the physics callbacks its object receives: enters and exits
// in order ("TriggerEnter Gate", "CollisionExit Wall"), stays only counted, and the last
// collision seen. Hooks let a test act inside a callback.
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class PhysicsRecorder : public Component {
public:
    std::vector<std::string> events;
    int triggerStays = 0;
    int collisionStays = 0;
    Collision lastCollision;  // copied, pointers valid only while the objects live
    std::function<void(Collider&)> onTriggerEnter;
    std::function<void(const Collision&)> onCollisionEnter;

    void OnTriggerEnter(Collider& other) override {
        Note("TriggerEnter", other);
        if (onTriggerEnter) onTriggerEnter(other);
    }
    void OnTriggerStay(Collider&) override { ++triggerStays; }
    void OnTriggerExit(Collider& other) override { Note("TriggerExit", other); }
    void OnCollisionEnter(const Collision& collision) override {
        Note("CollisionEnter", *collision.collider);
        lastCollision = collision;
        if (onCollisionEnter) onCollisionEnter(collision);
    }
    void OnCollisionStay(const Collision&) override { ++collisionStays; }
    void OnCollisionExit(const Collision& collision) override { Note("CollisionExit", *collision.collider); }

    int Count(const std::string& event) const { return static_cast<int>(std::count(events.begin(), events.end(), event)); }

private:
    void Note(const char* what, const Collider& other) { events.push_back(std::string(what) + " " + other.GetSceneObject().Name()); }
};

}  // namespace engine
