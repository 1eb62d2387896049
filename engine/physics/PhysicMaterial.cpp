/*
 * Merges the surfaces of two touching colliders into one bounciness and one friction value.
 * CombinedBounciness and CombinedFriction choose the fields and their modes, and Combine does the
 * arithmetic for both. Swapping the two materials gives the same result.
 */
#include "engine/physics/PhysicMaterial.h"

#include "engine/reflect/TypeRegistry.h"

#include <algorithm>

namespace engine {

void PhysicMaterial::Register(TypeRegistry& types) {
    types.Enum<PhysicMaterialCombine>("PhysicMaterialCombine", {{"Average", PhysicMaterialCombine::Average},
                                                                {"Minimum", PhysicMaterialCombine::Minimum},
                                                                {"Multiply", PhysicMaterialCombine::Multiply},
                                                                {"Maximum", PhysicMaterialCombine::Maximum}});
    types.Struct<PhysicMaterial>("PhysicMaterial")
        .Field("Bounciness", &PhysicMaterial::Bounciness)
        .Field("DynamicFriction", &PhysicMaterial::DynamicFriction)
        .Field("StaticFriction", &PhysicMaterial::StaticFriction)
        .Field("BounceCombine", &PhysicMaterial::BounceCombine)
        .Field("FrictionCombine", &PhysicMaterial::FrictionCombine);
}

float PhysicMaterial::Combine(float a, PhysicMaterialCombine modeA, float b, PhysicMaterialCombine modeB) {
    // The declaration order of the enumerators is their ranking, so reordering them changes which
    // mode wins. With 0.2 on Average and 0.6 on Multiply, Multiply wins and gives 0.12.
    switch (std::max(modeA, modeB)) {
        case PhysicMaterialCombine::Average: return (a + b) * 0.5f;
        case PhysicMaterialCombine::Minimum: return std::min(a, b);
        case PhysicMaterialCombine::Multiply: return a * b;
        case PhysicMaterialCombine::Maximum: return std::max(a, b);
    }
    // Reached only with a value outside the enumeration.
    return a;
}

float PhysicMaterial::CombinedBounciness(const PhysicMaterial& a, const PhysicMaterial& b) {
    return Combine(a.Bounciness, a.BounceCombine, b.Bounciness, b.BounceCombine);
}

float PhysicMaterial::CombinedFriction(const PhysicMaterial& a, const PhysicMaterial& b, bool sticking) {
    // Both kinds of friction share FrictionCombine; only the coefficients differ.
    return sticking ? Combine(a.StaticFriction, a.FrictionCombine, b.StaticFriction, b.FrictionCombine)
                    : Combine(a.DynamicFriction, a.FrictionCombine, b.DynamicFriction, b.FrictionCombine);
}

}  // namespace engine
