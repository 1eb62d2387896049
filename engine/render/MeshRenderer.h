#pragma once
// Draws a built-in shape with a material at its object's transform.
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace engine {

class MeshRenderer : public Component {
public:
    PrimitiveType Shape = PrimitiveType::Box;
    Material material;

    static void Register(TypeRegistry& types);
};

}  // namespace engine
