/*
 * Turns recorded ball positions and collision points into two coloured grid images, one pixel per
 * cell. Generate drives the steps in order: it checks the bounds, gathers the points of all Files,
 * bins them into cells, counts each cell, colours the counts, shows the images and saves them.
 * Count relies on the checked bounds and on Bin having dropped the cells outside them. Bad bounds
 * and failed writes throw.
 */
#include "game/tools/HeatmapGenerator.h"

#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Engine.h"
#include "game/tools/AtomicFile.h"
#include "game/tools/SerializedLevelData.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace game {

namespace fs = std::filesystem;
using engine::Texture2D;
using engine::Vector2Int;
using engine::Vector3;

namespace {

// The red marker's pixel: the cell (0, 0) when the bounds run from -32.
constexpr int MarkerPixel = 32;

// Halves go to the even neighbour (2.5 -> 2, 3.5 -> 4, -0.5 -> 0): the default rounding mode.
int RoundHalfToEven(float value) { return static_cast<int>(std::nearbyint(value)); }

// Write reports failure only by its result, so it is turned into an exception here, which ends
// Generate.
void WritePng(const Texture2D& image, const fs::path& file) {
    std::vector<uint8_t> png = image.EncodeToPNG();
    if (!AtomicFile::Write(file, {reinterpret_cast<const char*>(png.data()), png.size()}))
        throw std::runtime_error("the heatmap " + file.string() + " could not be written");
}

}  // namespace

void HeatmapGenerator::Generate() {
    // Widened before subtracting, as the difference of two ints can overflow an int. Both bounds
    // are included: -32 to 31 gives 64 cells.
    long width = static_cast<long>(maxX) - minX + 1;
    long height = static_cast<long>(maxY) - minY + 1;
    if (width < 1 || height < 1 || width > Texture2D::MaxSide || height > Texture2D::MaxSide)
        throw std::runtime_error(fmt::format("the heatmap bounds x {}..{}, y {}..{} must hold 1 to {} cells each way", minX,
                                             maxX, minY, maxY, Texture2D::MaxSide));
    const fs::path data = engine::Engine::Current().Settings().dataFolder;
    // Every file is read before anything changes, so a bad one leaves the last run's images.
    std::vector<Vector3> positions, collisions;
    for (const std::string& name : Files) {
        fs::path file = fs::path(name).is_absolute() ? fs::path(name) : data / name;
        SerializedLevelData record = SerializedLevelData::Read(file);
        positions.insert(positions.end(), record.BallPositions.begin(), record.BallPositions.end());
        collisions.insert(collisions.end(), record.BallCollisions.begin(), record.BallCollisions.end());
    }
    Data = std::move(positions);
    Data2 = std::move(collisions);
    // Bin appends, so a second run must start from empty lists.
    DataRounded.clear();
    DataRounded2.clear();
    Bin(Data, DataRounded);
    Bin(Data2, DataRounded2);
    Count(DataRounded, _samples, _maxSample);
    Count(DataRounded2, _samples2, _maxSample2);

    // Replacing the members drops the previous images, so the materials and the sprite are pointed
    // at the new ones right after.
    _image = GetImage(Gradient, _samples);
    _image2 = GetImage(Gradient2, _samples2);
    if (mat) mat->material.texture = _image.get();
    if (mat2) mat2->material.texture = _image2.get();
    if (Renderer) Renderer->Sprite = _image.get();
    const fs::path folder = data / "Miscellaneous";
    // Saved last: if a write throws, the new images are already on show, and a failure of the
    // second leaves the new hm.png in place.
    WritePng(*_image, folder / "hm.png");
    WritePng(*_image2, folder / "hm2.png");
    engine::LogInfo("Heatmap generated");
}

// The cells lie in x and z, so z becomes the second coordinate and y is ignored. A point at x 3.5,
// z -1.2 lands in cell (4, -1).
void HeatmapGenerator::Bin(const std::vector<Vector3>& points, std::vector<Vector2Int>& cells) const {
    cells.reserve(points.size());
    for (const Vector3& point : points) {
        // Outside an int's range is outside the bounds too.
        if (!(std::fabs(point.x) < 1e9f && std::fabs(point.z) < 1e9f)) continue;
        // NaN fails the comparison above too, so the casts see only values an int can hold.
        int cx = RoundHalfToEven(point.x);
        int cy = RoundHalfToEven(point.z);
        if (cx >= minX && cx <= maxX && cy >= minY && cy <= maxY) cells.push_back({cx, cy});
    }
}

void HeatmapGenerator::Count(const std::vector<Vector2Int>& cells, Grid& samples, int& maxSample) const {
    // The lower bounds map to index 0: with minX -32, x -32 goes to column 0 and x 0 to column 32.
    samples.assign(static_cast<size_t>(maxX - minX + 1), std::vector<int>(static_cast<size_t>(maxY - minY + 1), 0));
    maxSample = 0;
    for (const Vector2Int& cell : cells) {
        int& count = samples[static_cast<size_t>(cell.x - minX)][static_cast<size_t>(cell.y - minY)];
        maxSample = std::max(maxSample, ++count);
    }
}

std::unique_ptr<Texture2D> HeatmapGenerator::GetImage(const engine::Gradient& aGradient, const Grid& samples) const {
    const int width = static_cast<int>(samples.size());
    const int height = width > 0 ? static_cast<int>(samples[0].size()) : 0;
    int maximum = 0;
    for (const std::vector<int>& column : samples)
        for (int count : column) maximum = std::max(maximum, count);
    auto image = std::make_unique<Texture2D>(width, height);
    // Each pixel is one cell: drawn crisp, not blurred into its neighbours.
    image->SetSmooth(false);
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y) {
            // Counts are scaled by this grid's own peak: with a peak of 8, a count of 2 gives
            // 0.25. A grid without points would divide 0 by 0, so it takes 0. The two images have
            // separate peaks, so equal shades need not mean equal counts.
            float t = maximum > 0 ? static_cast<float>(samples[static_cast<size_t>(x)][static_cast<size_t>(y)]) / static_cast<float>(maximum) : 0.0f;
            image->SetPixel(x, y, aGradient.Evaluate(t));
        }
    // The marker replaces the colour of its cell and needs at least 33 cells each way; smaller
    // images go without it.
    if (width > MarkerPixel && height > MarkerPixel) image->SetPixel(MarkerPixel, MarkerPixel, engine::Color::Red());
    image->Apply();
    return image;
}

void HeatmapGenerator::Register(engine::TypeRegistry& types) {
    types.Component<HeatmapGenerator>("HeatmapGenerator")
        .Field("Renderer", &HeatmapGenerator::Renderer)
        .Field("mat", &HeatmapGenerator::mat)
        .Field("mat2", &HeatmapGenerator::mat2)
        .Field("Gradient", &HeatmapGenerator::Gradient)
        .Field("Gradient2", &HeatmapGenerator::Gradient2)
        .Field("minX", &HeatmapGenerator::minX)
        .Field("maxX", &HeatmapGenerator::maxX)
        .Field("minY", &HeatmapGenerator::minY)
        .Field("maxY", &HeatmapGenerator::maxY)
        .Field("Files", &HeatmapGenerator::Files)
        .Method("Generate", &HeatmapGenerator::Generate);
}

}  // namespace game
