#pragma once
namespace engine {

/// The keys the game reads.
enum class KeyCode { LeftArrow, RightArrow, UpArrow, DownArrow, A, D, S, W, Space, Escape, Return, F1, Count };

}  // namespace engine
