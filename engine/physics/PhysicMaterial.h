#pragma once
// The surface of a collider: how much it bounces and how much it grips. When two colliders
// touch, each value is combined from both materials by the higher-ranked of their two combine
// modes (Average < Minimum < Multiply < Maximum).
namespace engine {

class TypeRegistry;

enum class PhysicMaterialCombine { Average, Minimum, Multiply, Maximum };

struct PhysicMaterial {
    /// 0 keeps none of the approach speed, 1 all of it.
    float Bounciness = 0.0f;
    /// Friction while the surfaces slide over each other.
    float DynamicFriction = 0.6f;
    /// Friction while they stick (the contact point barely moves along the surface).
    float StaticFriction = 0.6f;
    PhysicMaterialCombine BounceCombine = PhysicMaterialCombine::Average;
    PhysicMaterialCombine FrictionCombine = PhysicMaterialCombine::Average;

    static void Register(TypeRegistry& types);

    static float Combine(float a, PhysicMaterialCombine modeA, float b, PhysicMaterialCombine modeB);
    static float CombinedBounciness(const PhysicMaterial& a, const PhysicMaterial& b);
    static float CombinedFriction(const PhysicMaterial& a, const PhysicMaterial& b, bool sticking);
};

}  // namespace engine
