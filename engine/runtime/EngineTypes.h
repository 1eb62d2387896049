#pragma once
// The engine's own loadable types (components and assets), registered by every Engine.
namespace engine {

class TypeRegistry;
void RegisterEngineTypes(TypeRegistry& types);

}  // namespace engine
