/*
 * Registers classes and their members by name, so that they can be looked up, constructed and
 * called at run time. A GDREGISTER macro leads to register_type, which records the class with its
 * parent and constructor, makes it the current class and then runs its _bind_methods. Inside that
 * step bind_method files methods under the current class, while the ADD and BIND macros pass the
 * class name explicitly. Virtual overrides are recorded last, and only if the class was newly
 * accepted by register_class_info.
 */
#pragma once

#include <godot_cpp/core/method_bind.hpp>
#include <godot_cpp/core/object.hpp>
#include <godot_cpp/core/property_info.hpp>
#include <godot_cpp/godot.hpp>
#include <godot_cpp/variant/callable_method_pointer.hpp>

#include <type_traits>
#include <vector>

namespace engine {
struct ClassDBAccess;
} // namespace engine

namespace godot {

struct MethodDefinition {
    StringName name;
    std::vector<StringName> args;
    MethodDefinition() = default;
    MethodDefinition(const char *p_name) : name(p_name) {}
    MethodDefinition(StringName p_name) : name(std::move(p_name)) {}
};

// Pairs a method's name with its parameter names, in order; D_METHOD("set_pause", "enable") gives
// one entry in args. Nothing here compares their number with the method's arity.
template <class... Args> MethodDefinition D_METHOD(StringName p_name, const Args &...p_args) {
    MethodDefinition definition(std::move(p_name));
    definition.args = {StringName(p_args)...};
    return definition;
}

class ClassDB {
    friend struct ::engine::ClassDBAccess;

public:
    template <class T> static void register_class(bool p_virtual = false);
    template <class T> static void register_abstract_class();

    template <class N, class M, class... VarArgs>
    static MethodBind *bind_method(N p_method_name, M p_method, VarArgs... p_default_arguments);

    static void add_property(const StringName &p_class, const PropertyInfo &p_pinfo, const StringName &p_setter,
                             const StringName &p_getter, int p_index = -1);
    static void add_property_group(const StringName &p_class, const String &p_name, const String &p_prefix);
    static void add_property_subgroup(const StringName &p_class, const String &p_name, const String &p_prefix);
    static void add_signal(const StringName &p_class, const MethodInfo &p_signal);
    static void bind_integer_constant(const StringName &p_class_name, const StringName &p_enum_name,
                                      const StringName &p_constant_name, int64_t p_constant_value,
                                      bool p_is_bitfield = false);
    // Records that the class overrides an engine callback; the layer calls it through C++ (p_call is unused).
    static void bind_virtual_method(const StringName &p_class, const StringName &p_method,
                                    GDExtensionClassCallVirtual p_call);

    static MethodBind *get_method(const StringName &p_class, const StringName &p_method);
    static bool class_exists(const StringName &p_class);
    static StringName get_parent_class(const StringName &p_class);
    static bool is_parent_class(const StringName &p_class, const StringName &p_inherits);
    static bool can_instantiate(const StringName &p_class);
    // A new object of the class; the Variant holds a reference when it is a RefCounted.
    static Variant instantiate(const StringName &p_class);

private:
    using Constructor = Object *(*)();

    // One instance per class gives a plain function pointer that creates the object without
    // knowing its type at the call. T needs a default constructor.
    template <class T> static Object *construct() { return memnew(T); }

    static bool register_class_info(const StringName &p_name, const StringName &p_parent, Constructor p_constructor,
                                    bool p_extension);
    static MethodBind *bind_methodfi(const StringName &p_class, MethodBind *p_bind,
                                     const MethodDefinition &p_definition, std::vector<Variant> p_defaults);
    static const StringName &current_class();
    static void set_current_class(const StringName &p_class);

    template <class T, bool is_abstract> static bool register_type(bool p_extension) {
        static_assert(std::is_base_of_v<Object, T>, "Registered classes derive from Object");
        Constructor constructor = nullptr;
        // The constructor is named only in this branch, so construct<T> is not instantiated for an
        // abstract class, whose memnew would not compile. Such a class is registered with a null
        // constructor.
        if constexpr (!is_abstract) {
            constructor = &ClassDB::construct<T>;
        }
        // On refusal nothing is bound and the current class is left unchanged.
        if (!register_class_info(T::get_class_static(), T::get_parent_class_static(), constructor, p_extension)) {
            return false;
        }
        // Must come before _bind_methods, because bind_method takes its class from current_class()
        // and would otherwise file the methods under the class registered before.
        set_current_class(T::get_class_static());
        // A class without its own _bind_methods inherits its parent's, and both getters then
        // return the same address. Window, for example, yields Viewport's function, which is
        // skipped here so that Viewport's members are not bound a second time under Window.
        if (T::_get_bind_methods() != T::_gde_parent_class::_get_bind_methods()) {
            T::_bind_methods();
        }
        return true;
    }

    template <class T, bool is_abstract> static void register_extension_class() {
        if (register_type<T, is_abstract>(true)) {
            // Passes the parent type along with T, and T must offer register_virtuals as a static
            // member template.
            T::template register_virtuals<T, typename T::_gde_parent_class>();
        }
    }
};

template <class T> void ClassDB::register_class(bool) {
    register_extension_class<T, false>();
}

template <class T> void ClassDB::register_abstract_class() {
    register_extension_class<T, true>();
}

template <class N, class M, class... VarArgs>
MethodBind *ClassDB::bind_method(N p_method_name, M p_method, VarArgs... p_default_arguments) {
    // Defaults keep the order they were written in and become Variants at once; with none given
    // the vector is empty.
    std::vector<Variant> defaults{Variant(p_default_arguments)...};
    // The name may be a plain string or a D_METHOD result, as MethodDefinition converts from
    // either.
    return bind_methodfi(current_class(), create_method_bind(p_method), MethodDefinition(p_method_name),
                         std::move(defaults));
}

} // namespace godot

#define DEFVAL(m_defval) (m_defval)

// get_class_static is unqualified, so these macros work only inside a GDCLASS class, normally in
// _bind_methods, and act on the class whose body contains them.
#define ADD_PROPERTY(m_property, m_setter, m_getter)                                                                   \
    ::godot::ClassDB::add_property(get_class_static(), m_property, m_setter, m_getter)
#define ADD_PROPERTYI(m_property, m_setter, m_getter, m_index)                                                         \
    ::godot::ClassDB::add_property(get_class_static(), m_property, m_setter, m_getter, m_index)
#define ADD_GROUP(m_name, m_prefix) ::godot::ClassDB::add_property_group(get_class_static(), m_name, m_prefix)
#define ADD_SUBGROUP(m_name, m_prefix) ::godot::ClassDB::add_property_subgroup(get_class_static(), m_name, m_prefix)
#define ADD_SIGNAL(m_signal) ::godot::ClassDB::add_signal(get_class_static(), m_signal)
#define BIND_CONSTANT(m_constant)                                                                                      \
    ::godot::ClassDB::bind_integer_constant(get_class_static(), "", #m_constant, m_constant)
// The recorded name is the macro argument's exact text, so a qualified constant would keep its
// qualifier in the name.
#define BIND_ENUM_CONSTANT(m_constant)                                                                                 \
    ::godot::ClassDB::bind_integer_constant(get_class_static(), ::godot::StringName(), #m_constant, m_constant)

// Takes the class as an argument, unlike the macros above, so it can be used outside that class's
// scope.
#define BIND_VIRTUAL_METHOD(m_class, m_method)                                                                         \
    { ::godot::ClassDB::bind_virtual_method(m_class::get_class_static(), #m_method, nullptr); }

#define GDREGISTER_CLASS(m_class) ::godot::ClassDB::register_class<m_class>();
#define GDREGISTER_VIRTUAL_CLASS(m_class) ::godot::ClassDB::register_class<m_class>(true);
#define GDREGISTER_ABSTRACT_CLASS(m_class) ::godot::ClassDB::register_abstract_class<m_class>();
