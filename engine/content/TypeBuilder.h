#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>

#include "engine/content/FieldTraits.h"
#include "engine/core/TypeRegistry.h"

namespace eng {

// Declares the authored fields of a component or asset type:
//   template <class B> static void Describe(B& b) { Base::Describe(b); b.Field("radius", &Self::radius); }
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : _info(info) {}

    template <class M, class C>
    TypeBuilder& Field(const char* name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>, "field of another type");
        FieldInfo f;
        f.name = name;
        f.copy = [member](Object& dst, const Object& src) {
            static_cast<T&>(dst).*member = static_cast<const T&>(src).*member;
        };
        f.remap = [member](Object& obj, const CloneMap& map) {
            FieldTraits<M>::Remap(static_cast<T&>(obj).*member, map);
        };
        f.read = [member](Object& obj, const nlohmann::json& v, LoadContext& ctx) {
            FieldTraits<M>::Read(v, static_cast<T&>(obj).*member, ctx);
        };
        _info.fields.push_back(std::move(f));
        return *this;
    }

private:
    TypeInfo& _info;
};

// Registers T under its authored name with the fields its Describe declares; called from the
// registration function of T's module.
template <class T>
void RegisterType(TypeRegistry& registry, const char* name) {
    TypeInfo info;
    info.name = name;
    info.type = std::type_index(typeid(T));
    info.isInstance = [](const Object& o) { return dynamic_cast<const T*>(&o) != nullptr; };
    if constexpr (std::is_default_constructible_v<T>) info.create = [] { return std::unique_ptr<Object>(new T()); };
    TypeBuilder<T> b(info);
    if constexpr (requires { T::template Describe<TypeBuilder<T>>(b); }) T::Describe(b);
    registry.Register(std::move(info));
}

}  // namespace eng

// Types are registered by their module's registration function, not from static initialisers: a
// leftover use of the old macro says where the type belongs.
#define LASSODROP_REGISTER_TYPE(Type, Name)                                                              \
    static_assert(sizeof(Type) == 0, "register " Name " in its module's registration function "           \
                                     "(Register...Components in the folder's ...Components.cpp)")
