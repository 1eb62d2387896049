/*
 * Tests the path rules in turn and returns the first one broken as a message, without throwing.
 */
#include "engine/reflect/AssetPath.h"

#include <filesystem>

namespace engine {

std::string AssetPath::Problem(std::string_view path) {
    if (path.empty()) return "the asset path is empty";
    std::filesystem::path written(path);
    // On Windows "/a" does not count as absolute, hence the separate slash test; has_root_name
    // catches "C:a".
    if (written.is_absolute() || written.has_root_name() || path.front() == '/')
        return "the asset path '" + std::string(path) + "' is absolute; asset paths are relative to the assets folder";
    if (path.find('\0') != std::string_view::npos) return "the asset path holds a NUL character";
    // Normalising first lets "a/../b" pass as "b", while "a/../../b" becomes "../b" and is
    // refused.
    std::filesystem::path normal = written.lexically_normal();
    if (!normal.empty() && *normal.begin() == "..")
        return "the asset path '" + std::string(path) + "' leaves the assets folder";
    return "";
}

}  // namespace engine
