/*
 * Stores position, rotation and scale relative to the parent and derives world values on demand by
 * walking up the parent chain, with no cached matrices. World setters convert to local values and
 * go through the local setters, which stamp a new version. Order among siblings lives in the
 * parent's child list or, for roots, in the scene's root list; SiblingList picks the right one.
 * SetParent ties these together and must keep links, scene ownership, local values and active
 * state consistent.
 */
#include "engine/scene/Transform.h"

#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cassert>

namespace engine {
namespace {
// One counter serves every transform, so a later change has a higher number than an earlier one,
// whichever object it was on.
uint64_t versionCounter = 0;
uint64_t NextVersion() { return ++versionCounter; }
uint64_t reparentings = 0;
}  // namespace

uint64_t Transform::LatestVersion() { return versionCounter; }
uint64_t Transform::HierarchyChanges() { return reparentings; }

void Transform::SetLocalPosition(const Vector3& position) {
    _localPosition = position;
    _version = NextVersion();
}

void Transform::SetLocalRotation(const Quaternion& rotation) {
    // Normalised on each store, so rounding errors from repeated turns do not build up in the
    // length.
    _localRotation = rotation.Normalized();
    _version = NextVersion();
}

void Transform::SetLocalScale(const Vector3& scale) {
    _localScale = scale;
    _version = NextVersion();
}

// A setter stamps just its own transform, so descendants notice the change here: a child stamped 5
// under a parent stamped 7 reports 7.
uint64_t Transform::Version() const {
    uint64_t version = _version;
    for (const Transform* at = _parent; at; at = at->_parent) version = std::max(version, at->_version);
    return version;
}

Matrix4x4 Transform::LocalToWorldMatrix() const {
    Matrix4x4 local = Matrix4x4::TRS(_localPosition, _localRotation, _localScale);
    // The local matrix is applied to a point first, then the parent's, up to the root. The cost
    // grows with depth.
    return _parent ? _parent->LocalToWorldMatrix() * local : local;
}

// Ancestor scale and rotation count too: local (1, 0, 0) under an unrotated parent at (10, 0, 0)
// with scale 2 is at (12, 0, 0).
Vector3 Transform::Position() const { return _parent ? _parent->TransformPoint(_localPosition) : _localPosition; }

void Transform::SetPosition(const Vector3& position) {
    SetLocalPosition(_parent ? _parent->InverseTransformPoint(position) : position);
}

Quaternion Transform::Rotation() const { return _parent ? _parent->Rotation() * _localRotation : _localRotation; }

// World rotation is parent times local, so the parent's inverse goes on the left to solve for
// local.
void Transform::SetRotation(const Quaternion& rotation) {
    SetLocalRotation(_parent ? Quaternion::Inverse(_parent->Rotation()) * rotation : rotation);
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

// Multiplies per axis and ignores rotation, so it is approximate for a turned child of an unevenly
// scaled parent. With parent scale (2, 1, 1) and a child turned 90 degrees about z, it still
// reports x as 2.
Vector3 Transform::LossyScale() const {
    Vector3 scale = _localScale;
    for (const Transform* at = _parent; at; at = at->_parent) scale = Vector3::Scale(scale, at->_localScale);
    return scale;
}

Vector3 Transform::TransformPoint(const Vector3& point) const { return LocalToWorldMatrix().MultiplyPoint3x4(point); }

Vector3 Transform::InverseTransformPoint(const Vector3& point) const {
    return WorldToLocalMatrix().MultiplyPoint3x4(point);
}

// Uses rotation alone, so scale and position have no effect on the result.
Vector3 Transform::InverseTransformDirection(const Vector3& direction) const {
    return Quaternion::Inverse(Rotation()) * direction;
}

void Transform::Translate(const Vector3& offset, bool inWorldSpace) {
    SetPosition(Position() + (inWorldSpace ? offset : TransformDirection(offset)));
}

void Transform::Rotate(const Vector3& eulerDegrees, bool inWorldSpace) {
    Quaternion turn = Quaternion::Euler(eulerDegrees);
    // Multiplying on the left turns about world axes, on the right about the object's own axes.
    if (inWorldSpace) SetRotation(turn * Rotation());
    else SetLocalRotation(_localRotation * turn);
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
    Vector3 forward = target - Position();
    // Closer than about 1e-6 units there is no usable direction, so the rotation is left as it is.
    if (forward.SqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(forward, worldUp));
}

// Returns the live list, which callers edit in place. It depends on the current parent, so
// SetParent must erase from it before changing the parent.
std::vector<Transform*>& Transform::SiblingList() const {
    if (_parent) return _parent->_children;
    Scene* scene = GetSceneObject().GetScene();
    assert(scene && "an object outside any scene has no siblings");
    return scene->_roots;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    // The walk starts at the new parent itself, so parenting a transform to itself is refused as
    // well.
    for (Transform* at = parent; at; at = at->_parent)
        if (at == this) return;  // would make a cycle
    ++reparentings;
    // World values and the active state are read before any link changes, since they depend on the
    // old parents.
    Vector3 position = Position();
    Quaternion rotation = Rotation();
    Vector3 scale = LossyScale();

    bool wasActive = GetSceneObject().ActiveInHierarchy();
    Scene* scene = GetSceneObject().GetScene();
    // Into the parent's scene first: a root moves to the other scene's root list, from which
    // the erase below then takes it.
    if (parent && parent->GetSceneObject().GetScene() != scene && scene)
        scene->MoveObjectTo(GetSceneObject(), *parent->GetSceneObject().GetScene());
    if (scene) std::erase(SiblingList(), this);
    _parent = parent;
    if (_parent) _parent->_children.push_back(this);
    else if (GetSceneObject().GetScene()) GetSceneObject().GetScene()->_roots.push_back(this);

    if (worldPositionStays) {
        SetPosition(position);
        SetRotation(rotation);
        Vector3 parentScale = _parent ? _parent->LossyScale() : Vector3::One();
        // World scale 6 under a parent scale of 2 becomes local 3; under 0 it stays 6, avoiding a
        // division by zero.
        auto divide = [](float a, float b) { return b == 0 ? a : a / b; };
        SetLocalScale({divide(scale.x, parentScale.x), divide(scale.y, parentScale.y), divide(scale.z, parentScale.z)});
    }
    // Needed even when no setter ran above. A child stamped 5 moving from a parent stamped 7 to
    // one stamped 3 would otherwise drop from 7 to 5; the new stamp is higher than both.
    _version = NextVersion();

    // Re-parenting under an inactive parent (or out of one) turns the subtree off or on.
    SceneObject& object = GetSceneObject();
    // Left until last, so lifecycle code sees the finished hierarchy and position.
    bool isActive = object.ActiveInHierarchy();
    Scene* now = object.GetScene();
    if (wasActive != isActive && now && now->IsRunning() && !object.IsTemplate()) {
        Lifecycle& lifecycle = Engine::Current().GetLifecycle();
        if (isActive) lifecycle.Activate(object);
        else lifecycle.Deactivate(object);
    }
}

Transform& Transform::Root() {
    Transform* at = this;
    while (at->_parent) at = at->_parent;
    return *at;
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* at = this; at; at = at->_parent)
        if (at == &ancestor) return true;
    return false;
}

Transform* Transform::Find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (Transform* child : _children) {
        if (child->GetSceneObject().Name() != head) continue;
        if (slash == std::string_view::npos) return child;
        // If the first child of that name lacks the rest of the path, the search goes on to later
        // siblings with the same name.
        if (Transform* found = child->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    const auto& siblings = SiblingList();
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

// The index refers to the list without this transform: moving A to 2 in A, B, C, D gives B, C, A,
// D. Neither the version nor HierarchyChanges moves, so a reorder cannot be noticed through them.
void Transform::SetSiblingIndex(int index) {
    auto& siblings = SiblingList();
    std::erase(siblings, this);
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

// The size is one past the last valid place once this transform is erased; the clamp brings it
// back to the end.
void Transform::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(SiblingList().size())); }

}  // namespace engine
