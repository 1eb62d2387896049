#pragma once

namespace engine {

/// Whether a physics query sees trigger colliders.
enum class QueryTriggerInteraction { Ignore, Collide };

}  // namespace engine
