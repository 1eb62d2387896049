#pragma once
// Readable C++ type names for the event bus's error texts: "void(bool)", "int(const std::string&)".
// Qualifiers, pointers, references and function types are spelled by hand so that they read the
// way they are written in code; any other type falls back to its demangled compiler name.
#include <cstddef>
#include <string>
#include <string_view>
#include <typeinfo>

namespace game {

std::string DemangledTypeName(const std::type_info& type);

template <typename T>
struct TypeName {
    static std::string Get() { return DemangledTypeName(typeid(T)); }
};

template <>
struct TypeName<std::string> {
    static std::string Get() { return "std::string"; }
};

template <>
struct TypeName<std::string_view> {
    static std::string Get() { return "std::string_view"; }
};

template <typename T>
struct TypeName<const T> {
    static std::string Get() { return "const " + TypeName<T>::Get(); }
};

template <typename T>
struct TypeName<T*> {
    static std::string Get() { return TypeName<T>::Get() + "*"; }
};

template <typename T>
struct TypeName<T&> {
    static std::string Get() { return TypeName<T>::Get() + "&"; }
};

template <typename T>
struct TypeName<T&&> {
    static std::string Get() { return TypeName<T>::Get() + "&&"; }
};

template <typename R, typename... Args>
struct TypeName<R(Args...)> {
    static std::string Get() {
        std::string name = TypeName<R>::Get() + "(";
        [[maybe_unused]] std::size_t index = 0;
        ((name += (index++ == 0 ? "" : ", ") + TypeName<Args>::Get()), ...);
        return name + ")";
    }
};

}  // namespace game
