/*
 * Wraps a C++ member function so that it can be called with an array of Variants, without the
 * caller knowing its type. create_method_bind deduces the function's type and builds a
 * MethodBindMember, which passes the parameter count and constness to the base; the setters then
 * add the name, argument names and defaults. Callers use the non-virtual call(), while the virtual
 * invoke() is the one step that depends on the bound type.
 */
#pragma once

#include <godot_cpp/core/binder_common.hpp>

#include <vector>

namespace godot {

class MethodBind {
    friend class ClassDB;

public:
    virtual ~MethodBind() = default;

    const StringName &get_name() const { return name; }
    const std::vector<StringName> &get_argument_names() const { return argument_names; }
    const std::vector<Variant> &get_default_arguments() const { return default_arguments; }
    int get_argument_count() const { return argument_count; }
    bool is_const() const { return const_method; }

    // Missing trailing arguments come from the defaults; a wrong count fails with r_error set.
    Variant call(Object *p_object, const Variant **p_arguments, int p_argcount, GDExtensionCallError &r_error) const;

    void set_name(const StringName &p_name) { name = p_name; }
    void set_argument_names(std::vector<StringName> p_names) { argument_names = std::move(p_names); }
    void set_default_arguments(std::vector<Variant> p_defaults) { default_arguments = std::move(p_defaults); }

protected:
    MethodBind(int p_argument_count, bool p_const) : argument_count(p_argument_count), const_method(p_const) {}
    virtual Variant invoke(Object *p_object, const Variant **p_arguments) const = 0;

private:
    StringName name;
    std::vector<StringName> argument_names;
    std::vector<Variant> default_arguments;
    int argument_count = 0;
    bool const_method = false;
    // Bound by an extension class: the profiler times its calls.
    bool extension_method = false;
};

// Keeps the exact member pointer type M, from which the traits give class, arity and constness at
// compile time.
template <class M> class MethodBindMember : public MethodBind {
    using Traits = MemberFunctionTraits<M>;
    M method;

public:
    explicit MethodBindMember(M p_method) : MethodBind(Traits::arity, Traits::is_const), method(p_method) {}

protected:
    // No count is passed, so p_arguments must already hold an entry for each parameter.
    Variant invoke(Object *p_object, const Variant **p_arguments) const override {
        using Class = std::remove_const_t<typename Traits::Class>;
        // static_cast checks nothing at run time: p_object must really be a Class instance.
        return invoke_member(static_cast<Class *>(p_object), method, p_arguments);
    }
};

// The caller receives ownership of the heap-allocated bind.
template <class M> MethodBind *create_method_bind(M p_method) {
    return new MethodBindMember<M>(p_method);
}

} // namespace godot
