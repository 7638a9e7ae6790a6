/*
 * Holds the record that describes a method's signature, and declares the lookup from an instance
 * id to its Object. The MethodInfo constructors differ in how the return value is given: left out
 * it stays NIL, as a Variant type it sets only the type, and as a PropertyInfo it is copied whole.
 */
#pragma once

// MethodInfo and ObjectDB come before Object: classes/object.hpp ends by bringing the class database,
// which needs them.
#include <godot_cpp/core/property_info.hpp>

#include <vector>

namespace godot {

class Object;

struct MethodInfo {
    StringName name;
    PropertyInfo return_val;
    uint32_t flags = METHOD_FLAGS_DEFAULT;
    int id = 0;
    std::vector<PropertyInfo> arguments;
    std::vector<Variant> default_arguments;

    MethodInfo() = default;
    explicit MethodInfo(StringName p_name) : name(std::move(p_name)) {}
    template <class... Args>
    MethodInfo(StringName p_name, const Args &...p_args) : name(std::move(p_name)), arguments{p_args...} {}
    MethodInfo(Variant::Type p_return, StringName p_name) : name(std::move(p_name)) { return_val.type = p_return; }
    // Each trailing PropertyInfo becomes one entry of arguments, in call order; default_arguments
    // stays empty and is filled separately.
    template <class... Args>
    MethodInfo(Variant::Type p_return, StringName p_name, const Args &...p_args)
        : name(std::move(p_name)), arguments{p_args...} {
        return_val.type = p_return;
    }
    template <class... Args>
    MethodInfo(const PropertyInfo &p_return, StringName p_name, const Args &...p_args)
        : name(std::move(p_name)), return_val(p_return), arguments{p_args...} {}
};

class ObjectDB {
public:
    static Object *get_instance(uint64_t p_object_id);
    static int get_object_count();
};

} // namespace godot

#include <godot_cpp/classes/object.hpp>
