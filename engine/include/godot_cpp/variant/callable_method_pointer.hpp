#pragma once

#include <godot_cpp/core/binder_common.hpp>
#include <godot_cpp/core/object.hpp>
#include <godot_cpp/variant/callable.hpp>

#include <cstring>

namespace godot {

namespace internal {
uint32_t hash_method_pointer(uint64_t p_object_id, const void *p_bytes, size_t p_size);
// False (with the error set) unless the call brings exactly p_arity arguments.
bool check_call_arity(int p_argcount, int p_arity, GDExtensionCallError &r_call_error);

// Set while the runtime times the calls into extension code.
extern bool profiling_extension_calls;
// Starts timing a call to a method of p_class when that is an extension class (cached in r_extension_class,
// -1 until known); true when it did.
bool begin_extension_method_call(int8_t &r_extension_class, const StringName &p_class);
void end_extension_method_call();

// Around a call to a method of class C: off, one test of the flag.
template <class C> class ExtensionMethodCallTimer {
public:
    explicit ExtensionMethodCallTimer(int8_t &r_extension_class)
        : timed(profiling_extension_calls && begin_extension_method_call(r_extension_class, C::get_class_static())) {}
    ~ExtensionMethodCallTimer() {
        if (timed) {
            end_extension_method_call();
        }
    }
    ExtensionMethodCallTimer(const ExtensionMethodCallTimer &) = delete;
    ExtensionMethodCallTimer &operator=(const ExtensionMethodCallTimer &) = delete;

private:
    bool timed;
};
} // namespace internal

// A callable bound to a native member function; the target is held by id, so a freed target is never called.
template <class M> class CallableCustomMethodPointer : public CallableCustom {
    using Traits = MemberFunctionTraits<M>;
    using Class = std::remove_const_t<typename Traits::Class>;
    uint64_t object_id;
    M method;
    mutable int8_t extension_class = -1;

public:
    CallableCustomMethodPointer(Class *p_instance, M p_method)
        : object_id(p_instance->get_instance_id()), method(p_method) {}

    uint32_t hash() const override { return internal::hash_method_pointer(object_id, &method, sizeof(M)); }
    String get_as_text() const override {
        const Object *object = ObjectDB::get_instance(object_id);
        return (object != nullptr ? object->get_class() : String("<freed>")) + String("::<native method>");
    }
    ObjectID get_object() const override { return ObjectID(object_id); }
    bool is_valid() const override { return ObjectDB::get_instance(object_id) != nullptr; }

    void call(const Variant **p_arguments, int p_argcount, Variant &r_return_value,
              GDExtensionCallError &r_call_error) const override {
        Class *instance = Object::cast_to<Class>(ObjectDB::get_instance(object_id));
        if (instance == nullptr) {
            r_call_error.error = GDExtensionCallError::CALL_ERROR_INSTANCE_IS_NULL;
            return;
        }
        if (internal::check_call_arity(p_argcount, Traits::arity, r_call_error)) {
            const internal::ExtensionMethodCallTimer<Class> timer(extension_class);
            r_return_value = invoke_member(instance, method, p_arguments);
        }
    }

    bool equals(const CallableCustom &p_other) const override {
        const auto *other = dynamic_cast<const CallableCustomMethodPointer *>(&p_other);
        return other != nullptr && other->object_id == object_id && other->method == method;
    }
};

// A callable bound to a plain or static function: it has no object and is always valid.
template <class F> class CallableCustomStaticMethodPointer : public CallableCustom {
    F function;

public:
    explicit CallableCustomStaticMethodPointer(F p_function) : function(p_function) {}

    uint32_t hash() const override { return internal::hash_method_pointer(0, &function, sizeof(F)); }
    String get_as_text() const override { return String("<native function>"); }
    ObjectID get_object() const override { return ObjectID(); }
    bool is_valid() const override { return true; }

    void call(const Variant **p_arguments, int p_argcount, Variant &r_return_value,
              GDExtensionCallError &r_call_error) const override {
        if (internal::check_call_arity(p_argcount, FunctionTraits<F>::arity, r_call_error)) {
            r_return_value = invoke_function(function, p_arguments);
        }
    }

    bool equals(const CallableCustom &p_other) const override {
        const auto *other = dynamic_cast<const CallableCustomStaticMethodPointer *>(&p_other);
        return other != nullptr && other->function == function;
    }
};

// The binding's overload set: the instance and the method name the same class, so a base-class method on
// a derived pointer does not resolve, and a const method returning void matches nothing.
template <class T, class... P>
Callable create_custom_callable_function_pointer(T *p_instance, void (T::*p_method)(P...)) {
    return Callable(new CallableCustomMethodPointer<void (T::*)(P...)>(p_instance, p_method));
}

template <class T, class R, class... P>
Callable create_custom_callable_function_pointer(T *p_instance, R (T::*p_method)(P...)) {
    return Callable(new CallableCustomMethodPointer<R (T::*)(P...)>(p_instance, p_method));
}

template <class T, class R, class... P, std::enable_if_t<!std::is_void_v<R>, int> = 0>
Callable create_custom_callable_function_pointer(T *p_instance, R (T::*p_method)(P...) const) {
    return Callable(new CallableCustomMethodPointer<R (T::*)(P...) const>(p_instance, p_method));
}

template <class R, class... P> Callable create_custom_callable_static_function_pointer(R (*p_function)(P...)) {
    return Callable(new CallableCustomStaticMethodPointer<R (*)(P...)>(p_function));
}

} // namespace godot

#define callable_mp(I, M) ::godot::create_custom_callable_function_pointer(I, M)
#define callable_mp_static(M) ::godot::create_custom_callable_static_function_pointer(M)
