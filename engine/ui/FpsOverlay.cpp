/*
 * Keeps a ring of recent frame lengths, a step count and one press-to-screen time, writes them
 * into three text lines and draws those as glyph quads. The constructor hooks Draw and Presented
 * into the render system. FixedStep counts steps until Animate takes the count over, trims the
 * ring and rewrites the lines that Draw reads. A latency needs its calls in order:
 * NoteTimedAction, MarkActionVisible, then Presented with a frame number no lower than the marked
 * one.
 */
#include "engine/ui/FpsOverlay.h"

#include "engine/render/RenderSystem.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Font.h"
#include "engine/ui/UISystem.h"

#include <fmt/format.h>

#include <algorithm>
#include <iterator>

namespace engine {
namespace {
// At the 960-pixel height the game is laid out for; scaled with the picture.
constexpr float TextPixels = 14;
constexpr float ReferenceHeight = 960;
// The heads-up display's top bar (health, level, wave, kills, pause) takes this share of the
// picture's height; the strip goes just below it, over the table's top-left corner.
constexpr float TopBarShare = 0.112f;
constexpr float StripWidth = 290;
}

FpsOverlay::FpsOverlay(Engine& engine) : _lastFrame(Clock::now()) {
    // Without a render system nothing is hooked up, yet Animate still fills the lines. Both
    // callbacks capture this object's address, so it must outlive their use.
    if (RenderSystem* render = engine.GetSystem<RenderSystem>()) {
        render->AddScreenDrawer([this](Renderer& renderer, int width, int height) { Draw(renderer, width, height); });
        render->AddPresentListener([this](long frame) { Presented(frame); });
    }
}

FpsOverlay* FpsOverlay::Find() { return Engine::Current().GetSystem<FpsOverlay>(); }

void FpsOverlay::FixedStep(float) { ++_stepsThisFrame; }

void FpsOverlay::NoteTimedAction(Clock::time_point pressed) {
    _pressed = pressed;
    _timing = true;
    // Drops a mark left by an earlier press, whose frame would otherwise end the new timing.
    _visible = false;
}

void FpsOverlay::MarkActionVisible() {
    // Only the first mark after a press counts, so calling this every frame does not push
    // _visibleFrom onwards.
    if (!_timing || _visible) return;
    _visible = true;
    _visibleFrom = Time::FrameCount();
}

void FpsOverlay::Presented(long frame) {
    // Presents of earlier frames do not count: with the mark made in frame 120, the present of 119
    // is passed over and that of 120 stops the clock.
    if (!_visible || frame < _visibleFrom) return;
    _latencyMs = std::chrono::duration<double, std::milli>(Clock::now() - _pressed).count();
    _timing = _visible = false;
}

void FpsOverlay::Animate() {
    Clock::time_point now = Clock::now();
    // A full ring gives up its oldest entry first. With the oldest at 0 and 4096 entries, the
    // oldest becomes 1, the count 4095, and the new entry lands in slot (1 + 4095) % 4096 = 0.
    if (_frameCount == _frames.size()) {
        _oldestFrame = (_oldestFrame + 1) % _frames.size();
        --_frameCount;
    }
    _frames[(_oldestFrame + _frameCount++) % _frames.size()] = {now, std::chrono::duration<double, std::milli>(now - _lastFrame).count()};
    _lastFrame = now;
    // The entry just written has age zero, so at least that one stays.
    while (_frameCount > 0 && now - _frames[_oldestFrame].first > std::chrono::seconds(1)) {
        _oldestFrame = (_oldestFrame + 1) % _frames.size();
        --_frameCount;
    }
    _stepsLastFrame = _stepsThisFrame;
    _stepsThisFrame = 0;

    double sum = 0, worst = 0;
    for (size_t i = 0; i < _frameCount; ++i) {
        double length = _frames[(_oldestFrame + i) % _frames.size()].second;
        sum += length;
        worst = std::max(worst, length);
    }
    // Lengths of 10 and 30 ms give an average of 20 ms, shown as 50 fps, with 30 ms as the worst.
    double average = _frameCount == 0 ? 0 : sum / static_cast<double>(_frameCount);
    // Written into the lines' own buffers, which keep their capacity from frame to frame.
    _lines.resize(3);
    for (std::string& line : _lines) line.clear();
    fmt::format_to(std::back_inserter(_lines[0]), "frame {:.1f} ms avg, {:.1f} ms worst ({:.0f} fps)", average, worst,
                   average > 0 ? 1000.0 / average : 0.0);
    fmt::format_to(std::back_inserter(_lines[1]), "physics steps {}", _stepsLastFrame);
    // The initial -1 stands for no measurement yet; afterwards the last latency stays on show
    // until the next one replaces it.
    if (_latencyMs < 0) _lines[2] = "press to screen: -";
    else fmt::format_to(std::back_inserter(_lines[2]), "press to screen {:.1f} ms", _latencyMs);
}

void FpsOverlay::Draw(Renderer& renderer, int width, int height) {
    UISystem* ui = UISystem::Find();
    if (!ui || !ui->GetFont().Available()) return;
    Font& font = ui->GetFont();
    const float scale = static_cast<float>(height) / ReferenceHeight;
    // Adding 0.5 rounds to the nearest pixel: a height of 1440 gives 21, while 480 gives 7, which
    // is raised to 8.
    const int pixels = std::max(8, static_cast<int>(TextPixels * scale + 0.5f));
    Font::LineMetrics metrics = font.Metrics(pixels);
    renderer.BeginBatch(Matrix4x4::Ortho(0, static_cast<float>(width), 0, static_cast<float>(height), -1, 1), false);
    // A dark backing so the figures read over any scene.
    const float lineHeight = metrics.lineSkip, boxHeight = lineHeight * static_cast<float>(_lines.size()) + 6 * scale;
    // y grows upwards here, so at a height of 960 the strip's top edge lies at 960 * 0.888 =
    // 852.48.
    const float top = static_cast<float>(height) * (1 - TopBarShare), right = StripWidth * scale;
    renderer.AddQuad({Vector3{0, top - boxHeight, 0}, {right, top - boxHeight, 0}, {right, top, 0}, {0, top, 0}},
                     {Vector2{0, 0}, {1, 0}, {1, 1}, {0, 1}}, Color(0, 0, 0, 0.6f), nullptr);
    // The box is 6 scaled units taller than its lines: 3 go above the first line, 3 remain below
    // the last.
    float baseline = top - 3 * scale - metrics.ascent;
    for (const std::string& line : _lines) {
        float pen = 5 * scale;
        for (char c : line) {
            // A plain char may be signed, and a negative one would widen to a huge character code.
            const Font::Glyph& glyph = font.GetGlyph(pixels, static_cast<unsigned char>(c));
            if (glyph.region.texture) {
                Rect ink(pen + glyph.ink.x, baseline + glyph.ink.y, glyph.ink.width, glyph.ink.height);
                const Rect& uv = glyph.region.uv;
                renderer.AddQuad({Vector3{ink.x, ink.y, 0}, {ink.x + ink.width, ink.y, 0}, {ink.x + ink.width, ink.y + ink.height, 0},
                                  {ink.x, ink.y + ink.height, 0}},
                                 {Vector2{uv.x, uv.y}, {uv.x + uv.width, uv.y}, {uv.x + uv.width, uv.y + uv.height}, {uv.x, uv.y + uv.height}},
                                 Color(0.6f, 1, 0.6f, 1), glyph.region.texture);
            }
            // Advances even for a glyph without a texture, so blanks keep their width.
            pen += glyph.advance;
        }
        baseline -= lineHeight;
    }
    renderer.EndBatch();
}

}  // namespace engine
