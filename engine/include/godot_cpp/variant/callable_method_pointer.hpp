#pragma once

#include <godot_cpp/core/binder_common.hpp>
#include <godot_cpp/core/object.hpp>
#include <godot_cpp/variant/callable.hpp>

#include <cstring>

namespace godot {

namespace internal {
uint32_t hash_method_pointer(uint64_t p_object_id, const void *p_bytes, size_t p_size);
} // namespace internal

// A callable bound to a native member function; the target is held by id, so a freed target is never called.
template <class M> class CallableCustomMethodPointer : public CallableCustom {
    using Traits = MemberFunctionTraits<M>;
    uint64_t object_id;
    M method;

public:
    CallableCustomMethodPointer(typename Traits::Class *p_instance, M p_method)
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
        using Class = std::remove_const_t<typename Traits::Class>;
        Class *instance = Object::cast_to<Class>(ObjectDB::get_instance(object_id));
        if (instance == nullptr) {
            r_call_error.error = GDExtensionCallError::CALL_ERROR_INSTANCE_IS_NULL;
            return;
        }
        if (p_argcount != Traits::arity) {
            r_call_error.error = p_argcount < Traits::arity ? GDExtensionCallError::CALL_ERROR_TOO_FEW_ARGUMENTS
                                                            : GDExtensionCallError::CALL_ERROR_TOO_MANY_ARGUMENTS;
            r_call_error.expected = Traits::arity;
            return;
        }
        r_call_error.error = GDExtensionCallError::CALL_OK;
        r_return_value = invoke_member(instance, method, p_arguments);
    }

    bool equals(const CallableCustom &p_other) const override {
        const auto *other = dynamic_cast<const CallableCustomMethodPointer *>(&p_other);
        return other != nullptr && other->object_id == object_id && other->method == method;
    }
};

template <class T, class M> Callable callable_mp(T *p_instance, M p_method) {
    using Class = std::remove_const_t<typename MemberFunctionTraits<M>::Class>;
    static_assert(std::is_base_of_v<Class, T>, "callable_mp needs a member function of the instance's class");
    return Callable(new CallableCustomMethodPointer<M>(static_cast<Class *>(p_instance), p_method));
}

} // namespace godot
