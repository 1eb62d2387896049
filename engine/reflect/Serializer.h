/*
 * Picks the reading and remapping code for a field at compile time, from the field's type. Each
 * Serializer has a static Read, which checks the JSON value and throws through the LoadContext if
 * it does not fit, and a static Remap, which is empty for types that hold no references. Vectors
 * hand their elements to Serializer<T>, and plain structs go through their TypeInfo, whose field
 * accessors take over from there, so nested data is handled by recursion. The checks that need no
 * template live in the detail functions.
 */
#pragma once
// How a field of type T is read from JSON and remapped after a clone. Specialise Serializer<T>
// (in the header that defines T) to make a new field type loadable.
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector3Int.h"
#include "engine/reflect/LoadContext.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <limits>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace engine {

namespace detail {
// Lets the templates below look up a type while TypeRegistry is only forward declared here.
const TypeInfo* FindRegistered(const TypeRegistry& types, std::type_index type);
float ReadFloat(const Json& value, LoadContext& context);
int64_t ReadInteger(const Json& value, LoadContext& context, int64_t min, int64_t max);
std::vector<float> ReadFloats(const Json& value, LoadContext& context, size_t minCount, size_t maxCount, std::string_view expected);
int ReadEnum(const Json& value, LoadContext& context, std::type_index type);
Object* ReadReference(const Json& value, LoadContext& context, std::type_index type, TypeKind targetKind);
}  // namespace detail

/// Fallback: a plain struct registered with TypeRegistry::Struct<T>.
template <typename T, typename Enable = void>
struct Serializer {
    // A type without a specialisation that is not a class, such as a raw pointer, stops the build
    // here. A class compiles, and whether it is registered shows only at run time, in Read.
    static_assert(std::is_class_v<T>, "no Serializer for this field type");
    static void Read(const Json& value, T& field, LoadContext& context) {
        const TypeInfo* info = detail::FindRegistered(context.Types(), typeid(T));
        if (!info || info->Kind() != TypeKind::Struct) context.Fail(std::string("field type is not registered: ") + typeid(T).name());
        context.Expect(value, Json::value_t::object, "an object");
        // Reads onto the existing struct: fields whose keys are absent from the JSON keep the
        // values they had.
        info->ReadFields(&field, value, context);
    }
    // Without a registration there are no known fields to visit, so the struct is left as it is
    // instead of failing as Read does.
    static void Remap(T& field, const RemapTable& table) {
        if (const TypeInfo* info = detail::FindRegistered(table.Types(), typeid(T))) info->RemapFields(&field, table);
    }
};

template <>
struct Serializer<bool> {
    static void Read(const Json& value, bool& field, LoadContext& context) {
        // Checked first because get<bool>() on another type would throw the library's own error,
        // without file or JSON path. The same holds for the string reader.
        context.Expect(value, Json::value_t::boolean, "a boolean");
        field = value.get<bool>();
    }
    static void Remap(bool&, const RemapTable&) {}
};

template <typename T>
struct Serializer<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    // The limits of T travel as int64_t, so a uint8_t gets 0 to 255 and 256 is refused. A uint64_t
    // has its upper limit lowered to INT64_MAX, because its own maximum does not fit.
    static void Read(const Json& value, T& field, LoadContext& context) {
        int64_t min = static_cast<int64_t>(std::numeric_limits<T>::min());
        int64_t max = std::numeric_limits<T>::max() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())
                          ? std::numeric_limits<int64_t>::max()
                          : static_cast<int64_t>(std::numeric_limits<T>::max());
        field = static_cast<T>(detail::ReadInteger(value, context, min, max));
    }
    static void Remap(T&, const RemapTable&) {}
};

template <typename T>
struct Serializer<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    // A double field also passes through float, so it gets float precision and float range.
    static void Read(const Json& value, T& field, LoadContext& context) { field = static_cast<T>(detail::ReadFloat(value, context)); }
    static void Remap(T&, const RemapTable&) {}
};

template <typename T>
struct Serializer<T, std::enable_if_t<std::is_enum_v<T>>> {
    // typeid(T) lets ReadEnum find the names registered for this enum; it returns a plain int,
    // which is cast back here.
    static void Read(const Json& value, T& field, LoadContext& context) {
        field = static_cast<T>(detail::ReadEnum(value, context, typeid(T)));
    }
    static void Remap(T&, const RemapTable&) {}
};

template <>
struct Serializer<std::string> {
    static void Read(const Json& value, std::string& field, LoadContext& context) {
        context.Expect(value, Json::value_t::string, "a string");
        field = value.get<std::string>();
    }
    static void Remap(std::string&, const RemapTable&) {}
};

template <>
struct Serializer<Vector2> {
    static void Read(const Json& value, Vector2& field, LoadContext& context) {
        // ReadFloats fails on any other count, so both elements exist below. Vector3 and
        // Quaternion rely on the same guarantee.
        auto v = detail::ReadFloats(value, context, 2, 2, "an array of 2 numbers");
        field = Vector2(v[0], v[1]);
    }
    static void Remap(Vector2&, const RemapTable&) {}
};

template <>
struct Serializer<Vector3> {
    static void Read(const Json& value, Vector3& field, LoadContext& context) {
        auto v = detail::ReadFloats(value, context, 3, 3, "an array of 3 numbers");
        field = Vector3(v[0], v[1], v[2]);
    }
    static void Remap(Vector3&, const RemapTable&) {}
};

template <>
struct Serializer<Vector2Int> {
    static void Read(const Json& value, Vector2Int& field, LoadContext& context);
    static void Remap(Vector2Int&, const RemapTable&) {}
};

template <>
struct Serializer<Vector3Int> {
    static void Read(const Json& value, Vector3Int& field, LoadContext& context);
    static void Remap(Vector3Int&, const RemapTable&) {}
};

/// Rotations are written as Euler angles in degrees, [x, y, z].
template <>
struct Serializer<Quaternion> {
    static void Read(const Json& value, Quaternion& field, LoadContext& context) {
        auto v = detail::ReadFloats(value, context, 3, 3, "Euler angles [x, y, z]");
        field = Quaternion::Euler(v[0], v[1], v[2]);
    }
    static void Remap(Quaternion&, const RemapTable&) {}
};

/// Colours are [r, g, b], [r, g, b, a] (0..1) or "#RRGGBB" / "#RRGGBBAA".
template <>
struct Serializer<Color> {
    static void Read(const Json& value, Color& field, LoadContext& context);
    static void Remap(Color&, const RemapTable&) {}
};

template <typename T>
struct Serializer<std::vector<T>> {
    // Builds the whole list aside and moves it in at the end. The JSON array replaces the old
    // content rather than adding to it, and if an element throws, the field keeps what it had.
    // Elements start as fresh T values, so a struct element with missing keys gets T's defaults,
    // not values from the old list.
    static void Read(const Json& value, std::vector<T>& field, LoadContext& context) {
        context.Expect(value, Json::value_t::array, "an array");
        std::vector<T> items(value.size());
        for (size_t i = 0; i < value.size(); ++i) {
            auto scope = context.Index(i);
            Serializer<T>::Read(value[i], items[i], context);
        }
        field = std::move(items);
    }
    // Works on the elements in place; for a vector of Ref<T> this redirects each reference on its
    // own.
    static void Remap(std::vector<T>& field, const RemapTable& table) {
        for (T& item : field) Serializer<T>::Remap(item, table);
    }
};

/// References: {"ref": "id"} (an object of the same file, or "id/Child" below it),
/// {"prefab": "Name"} (a prefab's template), a path string (an asset), or null.
template <typename T>
struct Serializer<Ref<T>> {
    // Only separates assets from the rest: a SceneObject target reports Component too.
    // ReadReference uses the answer to decide whether a path string is allowed.
    static constexpr TypeKind TargetKind() {
        if constexpr (std::is_base_of_v<Component, T> || std::is_base_of_v<SceneObject, T>) return TypeKind::Component;
        else return TypeKind::Asset;
    }
    // ReadReference yields a plain Object, and the type of the target is checked here. For a Ref
    // to a component type, {"ref": "door"} names the scene object "door", and the field gets the T
    // found on that object by GetComponent. For other targets the object itself has to be a T.
    static void Read(const Json& value, Ref<T>& field, LoadContext& context) {
        Object* target = detail::ReadReference(value, context, typeid(T), TargetKind());
        if (!target) {
            field = nullptr;
            return;
        }
        if constexpr (std::is_base_of_v<Component, T>) {
            auto* object = dynamic_cast<SceneObject*>(target);
            T* component = object ? object->GetComponent<T>() : dynamic_cast<T*>(target);
            if (!component) context.Fail("the referenced object '" + target->Name() + "' has no component of the field's type");
            field = component;
        } else {
            T* typed = dynamic_cast<T*>(target);
            if (!typed) context.Fail("the referenced object '" + target->Name() + "' is not of the field's type");
            field = typed;
        }
    }
    // A reference to something outside the cloned tree is not in the table and stays as it is, so
    // the clone shares that target with the original. A null reference finds nothing and stays
    // null.
    static void Remap(Ref<T>& field, const RemapTable& table) {
        if (Object* clone = table.Find(field.Get())) field = dynamic_cast<T*>(clone);
    }
};

}  // namespace engine
