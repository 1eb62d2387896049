/*
 * Turns JSON values into numbers, enum values, object pointers and small vectors on behalf of the
 * Serializer templates. What depends on the field's type comes in from the template as limits, a
 * type_index or a TypeKind, so the checks themselves are written once. A value that does not fit
 * ends in LoadContext::Fail or FailType, which throw; code after a check can therefore rely on it.
 */
#include "engine/reflect/Serializer.h"

#include "engine/reflect/AssetPath.h"
#include "engine/reflect/TypeRegistry.h"

#include <cmath>

namespace engine::detail {

const TypeInfo* FindRegistered(const TypeRegistry& types, std::type_index type) { return types.Find(type); }

float ReadFloat(const Json& value, LoadContext& context) {
    context.Expect(value, Json::value_t::number_float, "a number");
    // 1e39 parses as a double but is infinite as a float, and nothing downstream survives that.
    float number = value.get<float>();
    if (!std::isfinite(number)) context.Fail("the number " + value.dump() + " is out of range (at most about 3.4e38)");
    return number;
}

// A whole number written as a float is accepted: 3.0 gives 3, while 2.5 is refused. For floats the
// upper bound is max + 1, exclusive. With INT64_MAX the cast to double already rounds up to 2^63
// and adding 1 changes nothing, but the strict comparison still keeps 2^63 out. max must not be
// negative, because it is also compared as unsigned.
int64_t ReadInteger(const Json& value, LoadContext& context, int64_t min, int64_t max) {
    if (value.is_number_float()) {
        double number = value.get<double>();
        if (std::floor(number) != number) context.FailType(value, "an integer");
        // Checked as a double: converting one beyond the integer's range is undefined.
        if (!(number >= static_cast<double>(min) && number < static_cast<double>(max) + 1.0)) context.Fail("integer out of range");
    } else if (!value.is_number()) {
        context.FailType(value, "an integer");
    }
    // This comes before the conversion to int64_t, which would turn 18446744073709551615 into -1
    // and let it pass for a signed field.
    if (value.is_number_unsigned() && value.get<uint64_t>() > static_cast<uint64_t>(max))
        context.Fail("integer out of range");
    int64_t number = value.is_number_float() ? static_cast<int64_t>(value.get<double>()) : value.get<int64_t>();
    // Catches integers below min, such as -1 for an unsigned field, where min is 0.
    if (number < min || number > max) context.Fail("integer out of range");
    return number;
}

// Both counts are inclusive. The result holds at least minCount numbers, so callers may index that
// far without a check of their own.
std::vector<float> ReadFloats(const Json& value, LoadContext& context, size_t minCount, size_t maxCount, std::string_view expected) {
    if (!value.is_array() || value.size() < minCount || value.size() > maxCount) context.FailType(value, expected);
    std::vector<float> numbers;
    for (size_t i = 0; i < value.size(); ++i) {
        auto scope = context.Index(i);
        numbers.push_back(ReadFloat(value[i], context));
    }
    return numbers;
}

// A number is taken without asking the registry, so it also works for an enum that is not
// registered; a name needs the registration. Unlike ReadInteger, this refuses 2.0, which is
// neither an integer value nor a string.
int ReadEnum(const Json& value, LoadContext& context, std::type_index type) {
    if (value.is_number_integer()) return value.get<int>();
    const TypeInfo* info = context.Types().Find(type);
    if (!value.is_string() || !info) context.FailType(value, info ? "a value name or number of " + info->Name() : "an integer");
    auto it = info->EnumValues().find(value.get<std::string>());
    if (it == info->EnumValues().end()) context.Fail("unknown value '" + value.get<std::string>() + "' of " + info->Name());
    return it->second;
}

// A null result stands for JSON null alone: a reference that the resolver cannot find fails here
// instead of coming back as nullptr.
Object* ReadReference(const Json& value, LoadContext& context, std::type_index type, TypeKind targetKind) {
    // Tested before the resolver, so null is accepted even where references are not allowed.
    if (value.is_null()) return nullptr;
    ReferenceResolver* resolver = context.Resolver();
    if (!resolver) context.Fail("references cannot be used here");
    // The size test refuses further keys beside "ref". contains has to come before operator[],
    // which must not be given a missing key on a const value.
    if (value.is_object() && value.size() == 1 && value.contains("ref") && value["ref"].is_string()) {
        std::string id = value["ref"].get<std::string>();
        Object* object = resolver->ResolveObject(id);
        if (!object) context.Fail("unknown reference '" + id + "'");
        return object;
    }
    if (value.is_object() && value.size() == 1 && value.contains("prefab") && value["prefab"].is_string()) {
        std::string name = value["prefab"].get<std::string>();
        SceneObject* prefab = resolver->ResolvePrefab(name);
        if (!prefab) context.Fail("unknown prefab '" + name + "'");
        return prefab;
    }
    if (value.is_string() && targetKind == TypeKind::Asset) {
        if (std::string problem = AssetPath::Problem(value.get<std::string>()); !problem.empty()) context.Fail(problem);
        Object* asset = resolver->ResolveAsset(value.get<std::string>(), context.Types().Find(type));
        if (!asset) context.Fail("asset not found: " + value.get<std::string>());
        return asset;
    }
    // FailType does not return, so this path needs no return value.
    context.FailType(value, targetKind == TypeKind::Asset ? "an asset path, {\"ref\": id}, {\"prefab\": name} or null"
                                                          : "{\"ref\": id}, {\"prefab\": name} or null");
}

}  // namespace engine::detail

namespace engine {

// ReadInteger has already enforced the 32-bit range, so the casts to int lose nothing.
void Serializer<Vector2Int>::Read(const Json& value, Vector2Int& field, LoadContext& context) {
    if (!value.is_array() || value.size() != 2) context.FailType(value, "an array of 2 integers");
    field.x = static_cast<int>(detail::ReadInteger(value[0], context, INT32_MIN, INT32_MAX));
    field.y = static_cast<int>(detail::ReadInteger(value[1], context, INT32_MIN, INT32_MAX));
}

void Serializer<Vector3Int>::Read(const Json& value, Vector3Int& field, LoadContext& context) {
    if (!value.is_array() || value.size() != 3) context.FailType(value, "an array of 3 integers");
    field.x = static_cast<int>(detail::ReadInteger(value[0], context, INT32_MIN, INT32_MAX));
    field.y = static_cast<int>(detail::ReadInteger(value[1], context, INT32_MIN, INT32_MAX));
    field.z = static_cast<int>(detail::ReadInteger(value[2], context, INT32_MIN, INT32_MAX));
}

void Serializer<Color>::Read(const Json& value, Color& field, LoadContext& context) {
    if (value.is_string()) {
        auto parsed = Color::FromHex(value.get<std::string>());
        if (!parsed) context.FailType(value, "a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
        field = *parsed;
        return;
    }
    // Three numbers leave alpha at 1: [1, 0.5, 0] gives Color(1, 0.5, 0, 1).
    auto v = detail::ReadFloats(value, context, 3, 4, "a colour [r, g, b(, a)] or \"#RRGGBB\"");
    field = Color(v[0], v[1], v[2], v.size() == 4 ? v[3] : 1.0f);
}

}  // namespace engine
