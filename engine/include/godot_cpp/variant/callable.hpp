/*
 * Declares a shared handle to something that can be called, either an object with a method name or
 * a custom implementation, and the record that reports how a call went. call, call_deferred and
 * bind take typed arguments, while callp, call_deferredp and bindp take an array of Variant
 * pointers with its count. Copies of a handle share one constant Impl, so binding through bind
 * gives a new handle and leaves the old one as it was.
 */
#pragma once

#include <godot_cpp/core/object_id.hpp>
#include <godot_cpp/variant/string_name.hpp>

#include <cstdint>
#include <memory>

namespace engine {
struct CallableAccess;
} // namespace engine

namespace godot {

class Array;
class Object;
class String;
class Variant;

struct GDExtensionCallError {
    enum Type {
        CALL_OK,
        CALL_ERROR_INVALID_METHOD,
        CALL_ERROR_INVALID_ARGUMENT,
        CALL_ERROR_TOO_MANY_ARGUMENTS,
        CALL_ERROR_TOO_FEW_ARGUMENTS,
        CALL_ERROR_INSTANCE_IS_NULL,
        CALL_ERROR_METHOD_NOT_CONST,
    };
    // Starts as success. CallableCustomMethodPointer::call sets an error when its target is gone
    // but does not itself write CALL_OK, so pass a fresh record for each call.
    Type error = CALL_OK;
    int32_t argument = 0;
    int32_t expected = 0;
};

// What a custom callable implements; the binding's callable_mp builds one per member pointer.
class CallableCustom {
public:
    virtual ~CallableCustom() = default;
    virtual uint32_t hash() const = 0;
    virtual String get_as_text() const = 0;
    virtual ObjectID get_object() const = 0;
    // Not pure, unlike get_object: the method-pointer callables do not override it and so use this
    // base version.
    virtual StringName get_method() const;
    virtual bool is_valid() const;
    // The method-pointer callables leave r_return_value untouched when the call fails, so check
    // r_call_error before using it.
    virtual void call(const Variant **p_arguments, int p_argcount, Variant &r_return_value,
                      GDExtensionCallError &r_call_error) const = 0;
    // Same target and same code; used for equality and duplicate-connection checks.
    virtual bool equals(const CallableCustom &p_other) const = 0;
};

class Callable {
    friend struct ::engine::CallableAccess;

public:
    class Impl;

    Callable();
    Callable(Object *p_object, const StringName &p_method);
    explicit Callable(CallableCustom *p_custom);

    bool is_null() const;
    bool is_valid() const;
    bool is_custom() const;
    bool is_standard() const;

    Object *get_object() const;
    uint64_t get_object_id() const;
    StringName get_method() const;
    int64_t get_bound_arguments_count() const;
    Array get_bound_arguments() const;

    Variant callv(const Array &p_arguments) const;
    template <class... Args> Variant call(const Args &...p_args) const;
    template <class... Args> void call_deferred(const Args &...p_args) const;
    template <class... Args> Callable bind(const Args &...p_args) const;
    Callable bindv(const Array &p_arguments);

    void callp(const Variant **p_arguments, int p_argcount, Variant &r_return_value,
               GDExtensionCallError &r_call_error) const;
    void call_deferredp(const Variant **p_arguments, int p_argcount) const;

    uint32_t hash() const;
    bool operator==(const Callable &p_other) const;
    bool operator!=(const Callable &p_other) const { return !(*this == p_other); }

private:
    explicit Callable(std::shared_ptr<const Impl> p_impl) : impl(std::move(p_impl)) {}
    Callable bindp(const Variant **p_arguments, int p_argcount) const;
    // Without its bound arguments; connections compare by it.
    Callable get_base() const;

    std::shared_ptr<const Impl> impl;
};

} // namespace godot

#include <godot_cpp/variant/variant.hpp>
