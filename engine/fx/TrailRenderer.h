#pragma once
// A trail behind a moving object: the points it passed in the last Time seconds, drawn as a band
// from StartWidth and StartColor at the object to EndWidth and EndColor at the tail. The points
// live in a ring of MaxPoints kept from Awake on (the oldest makes way), so a trail allocates
// nothing as it moves. It shows in proportion to the object's speed, from nothing at
// FadeInSpeed to full at FullSpeed (both 0: always), fading in and out over a few frames; a jump
// longer than MaxJump in one frame (a teleport, a pooled object placed anew) starts a new trail.
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

#include <vector>

namespace engine {

class TypeRegistry;

class TrailRenderer : public Component {
public:
    /// Seconds a point stays.
    float Time = 0.3f;
    float StartWidth = 0.5f;
    float EndWidth = 0;
    Color StartColor = Color::White();
    Color EndColor{1, 1, 1, 0};
    /// A new point once the object has moved this far from the newest one.
    float MinVertexDistance = 0.25f;
    int MaxPoints = 32;
    float FadeInSpeed = 0;
    float FullSpeed = 0;
    float MaxJump = 6;

    struct Point {
        Vector3 position;
        float born = 0;  // the trail's own clock, seconds
    };

    /// Forgets every point.
    void Clear();
    /// One frame of `deltaTime` seconds (the effects system calls it).
    void Advance(float deltaTime);

    int PointCount() const { return _count; }
    /// The index-th point, 0 the oldest.
    const Point& GetPoint(int index) const;
    /// 0 at the object, 1 at a point Time seconds old.
    float AgeShare(const Point& point) const;
    /// How much of the trail shows, 0..1.
    float Opacity() const { return _opacity; }
    /// The points' buffer: its size is MaxPoints, whatever the trail does.
    size_t Capacity() const { return _points.size(); }

    void Awake() override;
    void OnEnable() override;

    static void Register(TypeRegistry& types);

private:
    void Push(const Vector3& position);

    std::vector<Point> _points;  // a ring: _first is the oldest of _count
    int _first = 0;
    int _count = 0;
    float _clock = 0;
    float _opacity = 0;
    Vector3 _last;  // the object's position at the last advance
    bool _started = false;
};

}  // namespace engine
