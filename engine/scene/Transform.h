#pragma once
// Placement and hierarchy of a scene object. Local position, rotation and scale are relative to
// the parent; world values are derived. Children keep their sibling order; root objects keep
// their order in the scene.
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

#include <string_view>
#include <vector>

namespace engine {

class Transform : public Component {
public:
    Transform() = default;

    Vector3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(const Vector3& position);
    Quaternion LocalRotation() const { return _localRotation; }
    void SetLocalRotation(const Quaternion& rotation);
    Vector3 LocalScale() const { return _localScale; }
    void SetLocalScale(const Vector3& scale);
    Vector3 LocalEulerAngles() const { return _localRotation.EulerAngles(); }
    void SetLocalEulerAngles(const Vector3& euler) { SetLocalRotation(Quaternion::Euler(euler)); }

    Vector3 Position() const;
    void SetPosition(const Vector3& position);
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& rotation);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(const Vector3& euler) { SetRotation(Quaternion::Euler(euler)); }
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);
    /// The world scale, ignoring shear from rotated, non-uniformly scaled parents.
    Vector3 LossyScale() const;

    Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
    Vector3 Up() const { return Rotation() * Vector3::Up(); }
    Vector3 Right() const { return Rotation() * Vector3::Right(); }
    void SetForward(const Vector3& forward) { SetRotation(Quaternion::LookRotation(forward)); }
    void SetUp(const Vector3& up) { SetRotation(Quaternion::FromToRotation(Vector3::Up(), up)); }

    Matrix4x4 LocalToWorldMatrix() const;
    Matrix4x4 WorldToLocalMatrix() const { return LocalToWorldMatrix().Inverse(); }
    Vector3 TransformPoint(const Vector3& point) const;
    Vector3 InverseTransformPoint(const Vector3& point) const;
    Vector3 TransformDirection(const Vector3& direction) const { return Rotation() * direction; }
    Vector3 InverseTransformDirection(const Vector3& direction) const;

    void Translate(const Vector3& offset, bool inWorldSpace = false);
    void Rotate(const Vector3& eulerDegrees, bool inWorldSpace = false);
    void LookAt(const Vector3& target, const Vector3& worldUp = Vector3::Up());
    void LookAt(const Transform& target, const Vector3& worldUp = Vector3::Up()) { LookAt(target.Position(), worldUp); }

    Transform* Parent() const { return _parent; }
    /// Re-parents; with worldPositionStays the world placement is kept, otherwise the local one.
    /// A null parent moves the object to the root of its scene.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform& Root();
    bool IsChildOf(const Transform& ancestor) const;

    int ChildCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const { return _children[static_cast<size_t>(index)]; }
    const std::vector<Transform*>& Children() const { return _children; }
    /// Makes room for `count` children, so that taking that many in later allocates nothing.
    void ReserveChildren(size_t count) { _children.reserve(count); }
    /// A direct or deeper child by name; "a/b" walks a path of names.
    Transform* Find(std::string_view path) const;

    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    /// Moves on every time this transform's world placement may have changed (its own or an
    /// ancestor's local values were set): systems that mirror transforms compare it.
    uint64_t Version() const;
    /// The newest version given to any transform: unchanged, no transform has moved.
    static uint64_t LatestVersion();
    /// Counts SetParent calls, so that what hangs below a transform can be remembered until one.
    static uint64_t HierarchyChanges();

private:
    friend class Scene;
    friend class SceneObject;
    friend class DestroyQueue;
    friend class Cloner;

    std::vector<Transform*>& SiblingList() const;
    void Touch() { ++_version; }

    Vector3 _localPosition;
    Quaternion _localRotation;
    Vector3 _localScale{1, 1, 1};
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    uint64_t _version = 0;
};

}  // namespace engine
