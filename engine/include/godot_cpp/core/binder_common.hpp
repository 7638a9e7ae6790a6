/*
 * Turns a C++ method or function pointer into a call that takes and returns Variants.
 * invoke_member and invoke_function read the parameter types and the arity from the traits
 * templates and hand them to call_with_variants, which converts the arguments with variant_cast,
 * makes the call and wraps the result with to_variant. The VariantCaster specialisation is picked
 * at compile time, so nothing is looked up or stored at run time.
 */
#pragma once

#include <godot_cpp/core/type_info.hpp>
#include <godot_cpp/variant/variant.hpp>

#include <tuple>
#include <type_traits>
#include <utility>

namespace godot {

class Object;
template <class T> class Ref;
template <class T> class TypedArray;

// Variant -> parameter type, for bound methods and custom callables.
template <class T, class = void> struct VariantCaster {
    static T cast(const Variant &p_variant) { return p_variant.operator T(); }
};

// Hands the Variant on by reference, so a method that takes a Variant costs no conversion.
template <> struct VariantCaster<Variant> {
    static const Variant &cast(const Variant &p_variant) { return p_variant; }
};

// An object of another class gives null instead of a mistyped pointer, so a bound method has to
// expect null. T must be a complete type where this is instantiated.
template <class T> struct VariantCaster<T *, std::enable_if_t<std::is_base_of_v<Object, T> && !std::is_const_v<T>>> {
    static T *cast(const Variant &p_variant) { return dynamic_cast<T *>(p_variant.operator Object *()); }
};

template <class T> struct VariantCaster<const T *, std::enable_if_t<std::is_base_of_v<Object, T>>> {
    static const T *cast(const Variant &p_variant) { return dynamic_cast<const T *>(p_variant.operator Object *()); }
};

template <class T> struct VariantCaster<Ref<T>> {
    static Ref<T> cast(const Variant &p_variant) { return Ref<T>(p_variant); }
};

template <class T> struct VariantCaster<TypedArray<T>> {
    static TypedArray<T> cast(const Variant &p_variant) { return TypedArray<T>(p_variant.operator Array()); }
};

// The method receives whatever integer the Variant held, including one that matches no enumerator.
template <class T> struct VariantCaster<T, std::enable_if_t<std::is_enum_v<T>>> {
    static T cast(const Variant &p_variant) { return static_cast<T>(p_variant.operator int64_t()); }
};

template <class T> struct VariantCaster<BitField<T>> {
    static BitField<T> cast(const Variant &p_variant) { return BitField<T>(p_variant.operator int64_t()); }
};

template <class T> struct IsBitField : std::false_type {};
template <class T> struct IsBitField<BitField<T>> : std::true_type {};

// The decay strips const and references, so a parameter declared const Ref<T> & still finds the
// Ref<T> caster. decltype(auto) keeps the reference that the Variant caster returns.
template <class T> decltype(auto) variant_cast(const Variant &p_variant) {
    return VariantCaster<std::decay_t<T>>::cast(p_variant);
}

// Enums and bit fields travel as int64_t, mirroring their casters; pointers are converted to const
// Object * first.
template <class T> Variant to_variant(const T &p_value) {
    if constexpr (std::is_enum_v<T> || IsBitField<T>::value) {
        return Variant(int64_t(p_value));
    } else if constexpr (std::is_pointer_v<T>) {
        return Variant(static_cast<const Object *>(p_value));
    } else {
        return Variant(p_value);
    }
}

// Left undefined so that an unsupported type stops compilation. In C++17 noexcept is part of the
// type, so a noexcept method matches neither specialisation below.
template <class M> struct MemberFunctionTraits;

template <class C, class R, class... P> struct MemberFunctionTraits<R (C::*)(P...)> {
    using Class = C;
    using Return = R;
    using Arguments = std::tuple<P...>;
    static constexpr int arity = int(sizeof...(P));
    static constexpr bool is_const = false;
};

// Class is const C here, which lets invoke_member take a pointer to a const instance for a const
// method.
template <class C, class R, class... P> struct MemberFunctionTraits<R (C::*)(P...) const> {
    using Class = const C;
    using Return = R;
    using Arguments = std::tuple<P...>;
    static constexpr int arity = int(sizeof...(P));
    static constexpr bool is_const = true;
};

template <class F> struct FunctionTraits;

template <class R, class... P> struct FunctionTraits<R (*)(P...)> {
    using Return = R;
    using Arguments = std::tuple<P...>;
    static constexpr int arity = int(sizeof...(P));
};

// Calls p_call with exactly the traits' arity of Variant arguments, converted to its parameter types.
template <class Traits, class F, size_t... I>
Variant call_with_variants(F &&p_call, const Variant **p_arguments, std::index_sequence<I...>) {
    // p_arguments must hold at least arity valid pointers, as no count arrives here to compare
    // with. Converted values live until the call returns, so const reference parameters may bind
    // to them.
    if constexpr (std::is_void_v<typename Traits::Return>) {
        p_call(variant_cast<std::tuple_element_t<I, typename Traits::Arguments>>(*p_arguments[I])...);
        return Variant();
    } else {
        return to_variant(
            p_call(variant_cast<std::tuple_element_t<I, typename Traits::Arguments>>(*p_arguments[I])...));
    }
}

template <class M>
Variant invoke_member(typename MemberFunctionTraits<M>::Class *p_instance, M p_method, const Variant **p_arguments) {
    using Traits = MemberFunctionTraits<M>;
    // A member pointer cannot be called like a function, so the lambda supplies the instance; its
    // decltype(auto) preserves a reference return.
    return call_with_variants<Traits>(
        [&](auto &&...p_values) -> decltype(auto) {
            return (p_instance->*p_method)(std::forward<decltype(p_values)>(p_values)...);
        },
        p_arguments, std::make_index_sequence<size_t(Traits::arity)>());
}

// Takes plain function pointers only; FunctionTraits has no specialisation for lambdas or other
// functors.
template <class F> Variant invoke_function(F p_function, const Variant **p_arguments) {
    using Traits = FunctionTraits<F>;
    return call_with_variants<Traits>(p_function, p_arguments, std::make_index_sequence<size_t(Traits::arity)>());
}

} // namespace godot

// Every enum converts through its integer here; the binding's macro registers that conversion per enum, so
// this one only checks that it names an enum. Used outside any namespace, as in the binding.
#define VARIANT_ENUM_CAST(m_enum)                                                                                      \
    namespace godot {                                                                                                  \
    static_assert(std::is_enum_v<m_enum>, "VARIANT_ENUM_CAST takes an enum");                                          \
    }
