#pragma once
// Something loaded from the assets folder and kept by the asset database for the whole run:
// data assets (configuration), audio clips, textures.
#include "engine/scene/Object.h"

#include <string>

namespace engine {

class Asset : public Object {
public:
    /// Path relative to the assets folder, e.g. "_Configuration/Gameplay.asset.json".
    const std::string& Path() const { return _path; }

private:
    friend class AssetDatabase;
    std::string _path;
};

/// A data asset: a registered type whose fields are read from a JSON file with a "type" key.
class DataAsset : public Asset {};

}  // namespace engine
