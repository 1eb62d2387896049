#pragma once
// The rules of a path written in an asset file (a clip, a texture, a controller, a scene of the
// build list): relative to the assets folder and staying inside it. The asset database also
// follows links on disk; these are the checks the text alone allows.
#include <string>
#include <string_view>

namespace engine {

class AssetPath {
public:
    /// Why `path` cannot name an asset ("" when it can): empty, absolute, or leaving the
    /// assets folder through "..".
    static std::string Problem(std::string_view path);
};

}  // namespace engine
