#pragma once
// The level author's heatmaps: reads recorded levels (SerializedLevelData files), counts the
// balls' positions and collision points per cell of a one-unit grid over the table's ground
// plane (X across, the scene's Z up the table), and turns each count grid into an image
// coloured by a gradient at count / largest count. The positions image goes on the sprite and
// on `mat`, the collisions image on `mat2`; both are written to the data folder as
// Miscellaneous/hm.png and Miscellaneous/hm2.png.
//
// Choices where the rules leave room (docs/authoring.md, "Heatmaps"):
// - a grid without a single point is coloured with the gradient at 0 (no division by zero);
// - the red marker of the cell at (32, 32) is left out of an image narrower or lower than 33;
// - a file that cannot be read as a record stops the run before either image is written;
// - the Miscellaneous folder is created when missing.
#include "engine/math/Gradient.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class MeshRenderer;
class SpriteRenderer;
class Texture2D;
class TypeRegistry;
}  // namespace engine

namespace game {

class HeatmapGenerator : public engine::Component {
public:
    /// Counts indexed [x - minX][y - minY].
    using Grid = std::vector<std::vector<int>>;

    /// Shows the positions heatmap.
    engine::Ref<engine::SpriteRenderer> Renderer;
    /// Renderers whose materials take the positions and the collisions heatmaps as their textures.
    engine::Ref<engine::MeshRenderer> mat;
    engine::Ref<engine::MeshRenderer> mat2;
    engine::Gradient Gradient;
    engine::Gradient Gradient2;
    /// The grid's cells, inclusive at both ends, in scene units.
    int minX = -20;
    int maxX = 20;
    int minY = -6;
    int maxY = 62;
    /// Record files; a relative path is taken from the data folder.
    std::vector<std::string> Files;

    /// Reads every file, counts, makes both images, shows them and writes them. Throws
    /// engine::AssetError for a file that is not a record (nothing is then written or shown) and
    /// std::runtime_error for bounds that hold no cell or more than an image can, or an image
    /// that cannot be written.
    void Generate();
    /// The heatmap image of one count grid: pixel (x, y) (from the bottom-left) is the cell
    /// (minX + x, minY + y) coloured at its count / the grid's largest count.
    std::unique_ptr<engine::Texture2D> GetImage(const engine::Gradient& aGradient, const Grid& samples) const;

    const std::vector<engine::Vector3>& GetData() const { return Data; }
    const std::vector<engine::Vector2Int>& GetDataRounded() const { return DataRounded; }
    const std::vector<engine::Vector2Int>& GetDataRounded2() const { return DataRounded2; }
    const Grid& Samples() const { return _samples; }
    const Grid& Samples2() const { return _samples2; }
    int MaxSample() const { return _maxSample; }
    int MaxSample2() const { return _maxSample2; }
    /// The images of the last run (null before one).
    engine::Texture2D* Image() const { return _image.get(); }
    engine::Texture2D* Image2() const { return _image2.get(); }

    static void Register(engine::TypeRegistry& types);

private:
    void Bin(const std::vector<engine::Vector3>& points, std::vector<engine::Vector2Int>& cells) const;
    void Count(const std::vector<engine::Vector2Int>& cells, Grid& samples, int& maxSample) const;

    std::vector<engine::Vector3> Data;
    std::vector<engine::Vector3> Data2;
    std::vector<engine::Vector2Int> DataRounded;
    std::vector<engine::Vector2Int> DataRounded2;
    Grid _samples;
    int _maxSample = 0;
    Grid _samples2;
    int _maxSample2 = 0;
    // The last run's images, kept while the sprite and the materials show them.
    std::unique_ptr<engine::Texture2D> _image;
    std::unique_ptr<engine::Texture2D> _image2;
};

}  // namespace game
