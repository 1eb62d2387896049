/*
 * Tells the type registry about MeshRenderer and its shapes.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/reflect/TypeRegistry.h"

namespace engine {

void MeshRenderer::Register(TypeRegistry& types) {
    // Each shape is paired with the name the registry knows it by, so a value added to
    // PrimitiveType needs a pair here too.
    types.Enum<PrimitiveType>("PrimitiveType", {{"Box", PrimitiveType::Box},
                                                {"Sphere", PrimitiveType::Sphere},
                                                {"Cylinder", PrimitiveType::Cylinder},
                                                {"Capsule", PrimitiveType::Capsule},
                                                {"Quad", PrimitiveType::Quad},
                                                {"Cone", PrimitiveType::Cone}});
    // The registered name is "Material", while the member is lowercase.
    types.Component<MeshRenderer>("MeshRenderer").Field("Shape", &MeshRenderer::Shape).Field("Material", &MeshRenderer::material);
}

}  // namespace engine
