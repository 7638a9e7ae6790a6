#pragma once

#include <godot_cpp/classes/global_constants.hpp>
#include <godot_cpp/classes/wrapped.hpp>
#include <godot_cpp/core/memory.hpp>
#include <godot_cpp/core/object_id.hpp>
#include <godot_cpp/variant/variant.hpp>

#include <memory>

namespace engine {
struct ObjectAccess;
class StoredValues;
} // namespace engine

namespace godot {

struct MethodInfo;
struct PropertyInfo;
template <class T> class TypedArray;

class Object {
    friend class ClassDB;
    // Opens the private state to the engine side, which matters for queued_for_deletion: it has a
    // public getter but no setter here.
    friend struct ::engine::ObjectAccess;

public:
    // Each flag is its own bit, so they combine with OR in the p_flags of connect:
    // CONNECT_DEFERRED | CONNECT_ONE_SHOT is 1 | 4 = 5.
    enum ConnectFlags {
        CONNECT_DEFERRED = 1,
        CONNECT_PERSIST = 2,
        CONNECT_ONE_SHOT = 4,
        CONNECT_REFERENCE_COUNTED = 8,
    };

    static const int NOTIFICATION_POSTINITIALIZE = 0;
    static const int NOTIFICATION_PREDELETE = 1;

    Object();
    // An instance id names one object, and the signal table and metadata have a single owner, so
    // objects are passed by pointer and never copied.
    Object(const Object &) = delete;
    Object &operator=(const Object &) = delete;
    // Defined out of line because SignalTable is incomplete here and unique_ptr needs the full
    // type to delete it. Being virtual, it also lets a derived object be deleted through a base
    // pointer.
    virtual ~Object();

    static StringName &get_class_static();
    static StringName &get_parent_class_static();

    String get_class() const;
    bool is_class(const String &p_class) const;
    // An id can be kept beside a raw pointer to notice that the object is gone, as Resource does
    // for its local scene.
    uint64_t get_instance_id() const { return instance_id; }

    // A null pointer or an object of another type gives null, so the result needs a check before
    // use.
    template <class T> static T *cast_to(Object *p_object) { return dynamic_cast<T *>(p_object); }
    template <class T> static const T *cast_to(const Object *p_object) { return dynamic_cast<const T *>(p_object); }

    void set(const StringName &p_property, const Variant &p_value);
    Variant get(const StringName &p_property) const;
    TypedArray<Dictionary> get_property_list() const;
    // Stored as the properties "metadata/<name>"; setting null removes the entry.
    void set_meta(const StringName &p_name, const Variant &p_value);
    void remove_meta(const StringName &p_name);
    Variant get_meta(const StringName &p_name, const Variant &p_default = Variant()) const;
    bool has_meta(const StringName &p_name) const;
    TypedArray<StringName> get_meta_list() const;

    // A Script resource, or null to take it away. Scripts do not run in the layer: the object keeps the
    // script and the values of the properties it exports.
    void set_script(const Variant &p_script);
    Variant get_script() const;
    bool has_method(const StringName &p_method) const;

    template <class... Args> Variant call(const StringName &p_method, const Args &...p_args);
    Variant callv(const StringName &p_method, const Array &p_arguments);
    template <class... Args> Variant call_deferred(const StringName &p_method, const Args &...p_args);
    Variant callp(const StringName &p_method, const Variant **p_arguments, int p_argcount,
                  GDExtensionCallError &r_error);

    Error connect(const StringName &p_signal, const Callable &p_callable, uint32_t p_flags = 0);
    void disconnect(const StringName &p_signal, const Callable &p_callable);
    bool is_connected(const StringName &p_signal, const Callable &p_callable) const;
    bool has_signal(const StringName &p_signal) const;
    void add_user_signal(const String &p_signal, const Array &p_arguments = Array());
    TypedArray<Dictionary> get_signal_connection_list(const StringName &p_signal) const;
    template <class... Args> Error emit_signal(const StringName &p_signal, const Args &...p_args);
    Error emit_signalp(const StringName &p_signal, const Variant **p_arguments, int p_argcount);

    void notification(int p_what, bool p_reversed = false);
    bool is_queued_for_deletion() const { return queued_for_deletion; }

    // The text of the most-derived class's _to_string, else "<Class#id>".
    String to_string();

protected:
    // Virtual, so it can name the run-time class, where get_class_static is fixed by the type it
    // is called on.
    virtual StringName _get_class_namev() const;
    static void _bind_methods() {}
    static void (*_get_bind_methods())() { return &Object::_bind_methods; }
    // Records which engine callbacks a registered class declares itself; engine bases extend it.
    template <class T, class B> static void register_virtuals() {}

    // A class's own hooks, which GDCLASS dispatches: the reaction to notifications, properties it
    // handles itself (true when it did), changes to its listed properties, and its text.
    void _notification(int) {}
    // False means the property was not handled here.
    bool _set(const StringName &, const Variant &) { return false; }
    bool _get(const StringName &, Variant &) const { return false; }
    void _validate_property(PropertyInfo &) const {}
    String _to_string() const { return String(); }
    // Handing out the member's address lets a class's hook be compared with its parent's: equal
    // addresses mean the class inherited it and declared none of its own.
    static constexpr auto _get_notification() { return &Object::_notification; }
    static constexpr auto _get_set() { return &Object::_set; }
    static constexpr auto _get_get() { return &Object::_get; }
    static constexpr auto _get_validate_property() { return &Object::_validate_property; }
    static constexpr auto _get_to_string() { return &Object::_to_string; }
    // The hooks above are not virtual, so calling them on an Object pointer would stop at these
    // empty defaults; the virtual forms are what a derived class overrides to be reached.
    virtual void _notificationv(int, bool) {}
    virtual bool _setv(const StringName &, const Variant &) { return false; }
    virtual bool _getv(const StringName &, Variant &) const { return false; }
    virtual void _validate_propertyv(PropertyInfo &) const {}
    // The bool reports whether there is a text at all, which the returned String alone could not
    // tell.
    virtual bool _to_stringv(String &) const { return false; }

private:
    struct SignalTable;

    uint64_t instance_id = 0;
    bool queued_for_deletion = false;
    // Whether the object's class is an extension class, -1 until the profiler asks.
    mutable int8_t extension_instance = -1;
    std::unique_ptr<SignalTable> signals;
    std::unique_ptr<Dictionary> metadata;
    // The values of the properties the layer keeps without simulating them, made when the first is set.
    std::unique_ptr<::engine::StoredValues> stored;
};

template <class... Args> Variant Object::call(const StringName &p_method, const Args &...p_args) {
    auto arguments = internal::pack_arguments(p_args...);
    // Stays local, so a caller that must know why a call failed uses callp directly.
    GDExtensionCallError error;
    return callp(p_method, arguments.pointers, arguments.count(), error);
}

template <class... Args> Variant Object::call_deferred(const StringName &p_method, const Args &...p_args) {
    Callable(this, p_method).call_deferred(p_args...);
    // The call has not run yet, so there is no result to return.
    return Variant();
}

template <class... Args> Error Object::emit_signal(const StringName &p_signal, const Args &...p_args) {
    auto arguments = internal::pack_arguments(p_args...);
    return emit_signalp(p_signal, arguments.pointers, arguments.count());
}

} // namespace godot

// As every class header of the binding: the class database, D_METHOD, PropertyInfo and callable_mp come along.
#include <godot_cpp/core/class_db.hpp>
