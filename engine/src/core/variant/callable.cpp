/*
 * Makes a Callable a shared pointer to an Impl, of which there are three kinds: an object id with
 * a method name, an owned CallableCustom, and a wrapper that adds bound arguments to another Impl.
 * callp is the common way in: it clears the error, lets the Impl make the call and prints a
 * message for a failure. Binding wraps the existing Impl instead of changing it, so other holders
 * of that Impl are unaffected. An empty pointer is the null callable, which queries such as
 * is_valid and get_method answer with false or empty values.
 */
#include <godot_cpp/variant/callable.hpp>

#include <godot_cpp/classes/object.hpp>
#include <godot_cpp/core/error_macros.hpp>
#include <godot_cpp/core/object.hpp>
#include <godot_cpp/templates/hashfuncs.hpp>
#include <godot_cpp/variant/callable_method_pointer.hpp>

#include "core/object/message_queue.h"

#include <vector>

namespace godot {

class Callable::Impl {
public:
    virtual ~Impl() = default;
    virtual uint64_t object_id() const = 0;
    virtual StringName method() const = 0;
    virtual bool is_valid() const = 0;
    virtual bool is_custom() const = 0;
    virtual void call(const Variant **p_arguments, int p_argcount, Variant &r_return,
                      GDExtensionCallError &r_error) const = 0;
    virtual bool equals(const Impl &p_other) const = 0;
    virtual uint32_t hash() const = 0;
    // nullptr means that this kind binds nothing, which get_bound_arguments_count reports as 0.
    virtual const std::vector<Variant> *bound_arguments() const { return nullptr; }
};

namespace {

class StandardCallable final : public Callable::Impl {
    // An id rather than a pointer, so that a freed object is noticed at lookup instead of being
    // dereferenced.
    uint64_t id;
    StringName name;

public:
    StandardCallable(uint64_t p_id, StringName p_method) : id(p_id), name(std::move(p_method)) {}
    uint64_t object_id() const override { return id; }
    StringName method() const override { return name; }
    bool is_valid() const override {
        Object *object = ObjectDB::get_instance(id);
        // The constructor does not check that the method exists, so this is where a wrong name
        // shows.
        return object != nullptr && object->has_method(name);
    }
    bool is_custom() const override { return false; }
    void call(const Variant **p_arguments, int p_argcount, Variant &r_return,
              GDExtensionCallError &r_error) const override {
        // The object may have been freed since the callable was made; callp turns this error into
        // a printed message.
        Object *object = ObjectDB::get_instance(id);
        if (object == nullptr) {
            r_error.error = GDExtensionCallError::CALL_ERROR_INSTANCE_IS_NULL;
            return;
        }
        r_return = object->callp(name, p_arguments, p_argcount, r_error);
    }
    bool equals(const Impl &p_other) const override {
        // Another kind of Impl fails the cast, so a standard callable never equals a bound or
        // custom one.
        const auto *other = dynamic_cast<const StandardCallable *>(&p_other);
        return other != nullptr && other->id == id && other->name == name;
    }
    uint32_t hash() const override { return hash_murmur3_one_32(name.hash(), hash_one_uint64(id)); }
};

class CustomCallable final : public Callable::Impl {
    std::unique_ptr<CallableCustom> custom;

public:
    // Takes ownership: the CallableCustom is deleted with this Impl, when the last Callable or
    // bound wrapper that shares it goes.
    explicit CustomCallable(CallableCustom *p_custom) : custom(p_custom) {}
    uint64_t object_id() const override { return uint64_t(custom->get_object()); }
    StringName method() const override { return custom->get_method(); }
    bool is_valid() const override { return custom->is_valid(); }
    bool is_custom() const override { return true; }
    void call(const Variant **p_arguments, int p_argcount, Variant &r_return,
              GDExtensionCallError &r_error) const override {
        custom->call(p_arguments, p_argcount, r_return, r_error);
    }
    bool equals(const Impl &p_other) const override {
        const auto *other = dynamic_cast<const CustomCallable *>(&p_other);
        return other != nullptr && custom->equals(*other->custom);
    }
    uint32_t hash() const override { return custom->hash(); }
};

// Bound arguments go after the call's own, as the engine appends them.
class BoundCallable final : public Callable::Impl {
public:
    std::shared_ptr<const Callable::Impl> inner;
    std::vector<Variant> bound;

    BoundCallable(std::shared_ptr<const Callable::Impl> p_inner, std::vector<Variant> p_bound)
        : inner(std::move(p_inner)), bound(std::move(p_bound)) {}
    uint64_t object_id() const override { return inner->object_id(); }
    StringName method() const override { return inner->method(); }
    bool is_valid() const override { return inner->is_valid(); }
    // True even around a standard callable, so binding makes is_standard false.
    bool is_custom() const override { return true; }
    void call(const Variant **p_arguments, int p_argcount, Variant &r_return,
              GDExtensionCallError &r_error) const override {
        // Only pointers are gathered; the bound values stay in this object, which must outlive the
        // call. Nested binds put the outer values first: binding a, then b, and calling with x
        // passes x, b, a.
        std::vector<const Variant *> arguments(p_arguments, p_arguments + p_argcount);
        for (const Variant &value : bound) {
            arguments.push_back(&value);
        }
        inner->call(arguments.data(), int(arguments.size()), r_return, r_error);
    }
    bool equals(const Impl &p_other) const override {
        const auto *other = dynamic_cast<const BoundCallable *>(&p_other);
        return other != nullptr && other->bound == bound && other->inner->equals(*inner);
    }
    uint32_t hash() const override {
        // Covers the same parts that equals compares, the inner callable and the bound values in
        // order.
        uint32_t hash = inner->hash();
        for (const Variant &value : bound) {
            hash = hash_murmur3_one_32(value.hash(), hash);
        }
        return hash;
    }
    const std::vector<Variant> *bound_arguments() const override { return &bound; }
};

} // namespace

StringName CallableCustom::get_method() const {
    return StringName();
}
bool CallableCustom::is_valid() const {
    // By default validity means only that the target object is still alive; a custom callable
    // whose id finds no object counts as invalid here.
    return ObjectDB::get_instance(uint64_t(get_object())) != nullptr;
}

Callable::Callable() = default;

Callable::Callable(Object *p_object, const StringName &p_method) {
    // On a null object impl stays empty, so the result is a null callable.
    ERR_FAIL_NULL_MSG(p_object, "Cannot make a callable on a null object.");
    impl = std::make_shared<StandardCallable>(p_object->get_instance_id(), p_method);
}

Callable::Callable(CallableCustom *p_custom) {
    ERR_FAIL_NULL(p_custom);
    impl = std::make_shared<CustomCallable>(p_custom);
}

bool Callable::is_null() const {
    return !impl;
}
bool Callable::is_valid() const {
    return impl && impl->is_valid();
}
bool Callable::is_custom() const {
    return impl && impl->is_custom();
}
bool Callable::is_standard() const {
    return impl && !impl->is_custom();
}
Object *Callable::get_object() const {
    // Null both for a null callable and for an object freed since; get_object_id still gives the
    // id in the second case.
    return impl ? ObjectDB::get_instance(impl->object_id()) : nullptr;
}
uint64_t Callable::get_object_id() const {
    return impl ? impl->object_id() : 0;
}
StringName Callable::get_method() const {
    return impl ? impl->method() : StringName();
}

int64_t Callable::get_bound_arguments_count() const {
    const std::vector<Variant> *bound = impl ? impl->bound_arguments() : nullptr;
    return bound != nullptr ? int64_t(bound->size()) : 0;
}

Array Callable::get_bound_arguments() const {
    Array result;
    const std::vector<Variant> *bound = impl ? impl->bound_arguments() : nullptr;
    if (bound != nullptr) {
        for (const Variant &value : *bound) {
            result.push_back(value);
        }
    }
    return result;
}

Variant Callable::callv(const Array &p_arguments) const {
    std::vector<const Variant *> pointers;
    for (int64_t i = 0; i < p_arguments.size(); i++) {
        // p_arguments is const, so this picks the const operator[] and the pointer leads to the
        // element itself, even in a read-only array. The pointers hold only while the array's
        // storage does not move.
        pointers.push_back(&p_arguments[i]);
    }
    Variant result;
    // callp resets this before using it. The caller of callv does not get to see it: a failure is
    // only printed.
    GDExtensionCallError error;
    callp(pointers.data(), int(pointers.size()), result, error);
    return result;
}

void Callable::callp(const Variant **p_arguments, int p_argcount, Variant &r_return_value,
                     GDExtensionCallError &r_call_error) const {
    // Cleared first, so that the switch below cannot act on an error left from an earlier call.
    r_call_error = GDExtensionCallError();
    if (!impl) {
        r_call_error.error = GDExtensionCallError::CALL_ERROR_INSTANCE_IS_NULL;
        ERR_PRINT("Attempt to call a null callable.");
        return;
    }
    impl->call(p_arguments, p_argcount, r_return_value, r_call_error);
    switch (r_call_error.error) {
    case GDExtensionCallError::CALL_OK:
        break;
    case GDExtensionCallError::CALL_ERROR_INSTANCE_IS_NULL:
        // The stored id is printed, as the object itself can no longer be found.
        ERR_PRINT(String("Invalid Object id '") + String::num_uint64(impl->object_id()) + "', can't call method.");
        break;
    case GDExtensionCallError::CALL_ERROR_TOO_FEW_ARGUMENTS:
    case GDExtensionCallError::CALL_ERROR_TOO_MANY_ARGUMENTS:
        ERR_PRINT(String("Error calling method from callable: Method expected ") +
                  String::num_int64(r_call_error.expected) + " arguments, but called with " +
                  String::num_int64(p_argcount) + ".");
        break;
    case GDExtensionCallError::CALL_ERROR_INVALID_METHOD:
        ERR_PRINT(String("Error calling method from callable: method '") + String(impl->method()) + "' not found.");
        break;
    default:
        ERR_PRINT("Error calling method from callable: invalid arguments.");
        break;
    }
}

void Callable::call_deferredp(const Variant **p_arguments, int p_argcount) const {
    engine::MessageQueue::get_singleton().push_callable(*this, p_arguments, p_argcount);
}

Callable Callable::bindp(const Variant **p_arguments, int p_argcount) const {
    ERR_FAIL_COND_V_MSG(!impl, Callable(), "Cannot bind arguments to a null callable.");
    std::vector<Variant> bound;
    for (int i = 0; i < p_argcount; i++) {
        // Copies the values, so the caller's pointers need to last only for this call.
        bound.push_back(*p_arguments[i]);
    }
    return Callable(std::make_shared<BoundCallable>(impl, std::move(bound)));
}

Callable Callable::bindv(const Array &p_arguments) {
    std::vector<const Variant *> pointers;
    for (int64_t i = 0; i < p_arguments.size(); i++) {
        // These pointers are needed just until bindp has copied the values.
        pointers.push_back(&p_arguments[i]);
    }
    return bindp(pointers.data(), int(pointers.size()));
}

Callable Callable::get_base() const {
    const auto *bound = dynamic_cast<const BoundCallable *>(impl.get());
    // Binds can be nested, so this recurses until it meets an Impl that is not a bound one.
    // Standard, custom and null callables come back as they are.
    return bound != nullptr ? Callable(bound->inner).get_base() : *this;
}

uint32_t Callable::hash() const {
    return impl ? impl->hash() : 0;
}

bool Callable::operator==(const Callable &p_other) const {
    // Also covers two null callables; when only one is null, the test below gives false.
    if (impl == p_other.impl) {
        return true;
    }
    return impl && p_other.impl && impl->equals(*p_other.impl);
}

namespace internal {

// The object id is the seed, and the method pointer goes in byte by byte because its size and
// layout depend on the compiler. Equal pointers must therefore have equal bytes to hash alike.
uint32_t hash_method_pointer(uint64_t p_object_id, const void *p_bytes, size_t p_size) {
    uint32_t hash = hash_one_uint64(p_object_id);
    const unsigned char *bytes = static_cast<const unsigned char *>(p_bytes);
    for (size_t i = 0; i < p_size; i++) {
        hash = hash_murmur3_one_32(bytes[i], hash);
    }
    return hash_fmix32(hash);
}

bool check_call_arity(int p_argcount, int p_arity, GDExtensionCallError &r_call_error) {
    // The count must match exactly. With an arity of 2, one argument gives too few and three give
    // too many; expected is 2 in both cases, and callp prints it.
    if (p_argcount != p_arity) {
        r_call_error.error = p_argcount < p_arity ? GDExtensionCallError::CALL_ERROR_TOO_FEW_ARGUMENTS
                                                  : GDExtensionCallError::CALL_ERROR_TOO_MANY_ARGUMENTS;
        r_call_error.expected = p_arity;
        return false;
    }
    r_call_error.error = GDExtensionCallError::CALL_OK;
    return true;
}

} // namespace internal

} // namespace godot
