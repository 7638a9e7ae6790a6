/*
 * Implements the base object: identity, properties, metadata, signals and notifications, with the
 * ObjectAccess helpers that share its private state. The constructor enters the object in a
 * registry under a fresh id, and later code looks ids up there to learn whether an object still
 * lives. Property reads and writes ask the class's own hook first, then ObjectAccess::target_of,
 * which decides what owns the name, and turn to metadata last. A connection to another object is
 * recorded at both ends, so that the destructor of either one can undo it.
 */
#include <godot_cpp/classes/object.hpp>

#include <godot_cpp/classes/script.hpp>
#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/core/error_macros.hpp>
#include <godot_cpp/core/object.hpp>
#include <godot_cpp/variant/typed_array.hpp>

#include "core/object/class_db_access.h"
#include "core/object/message_queue.h"
#include "core/object/object_access.h"
#include "core/object/property_assigner.h"
#include "core/object/script_access.h"
#include "core/object/stored_values.h"
#include "core/variant/callable_access.h"
#include "core/variant/variant_access.h"

#include <algorithm>
#include <deque>
#include <map>
#include <unordered_map>
#include <vector>

namespace godot {

namespace {

// Live objects by id. Ids start at 1 and only grow, so 0 names no object and the id of a dead
// object is not given to a new one.
struct ObjectRegistry {
    std::unordered_map<uint64_t, Object *> objects;
    uint64_t next_id = 1;
};

// Built on first use, so an object constructed during another file's static initialisation still
// finds it ready.
ObjectRegistry &registry() {
    static ObjectRegistry instance;
    return instance;
}

String callable_text(const Callable &p_callable) {
    return Variant(p_callable).stringify();
}

} // namespace

// Both directions of an object's connections, and the signals it declared for itself. It is
// allocated on first need, so code must test the signals pointer before using it, on other objects
// as well as on this one.
struct Object::SignalTable {
    struct Connection {
        Callable callable;
        uint32_t flags = 0;
    };
    struct Signal {
        StringName name;
        std::vector<Connection> connections;
    };
    // Kept by the target of a connection from another object. The emitter is named by id, to be
    // looked up when needed, and the callable is the connected one with its bound arguments, so
    // that remove_incoming can match it exactly.
    struct Incoming {
        uint64_t source = 0;
        StringName signal;
        Callable callable;
    };

    // An entry appears with a signal's first connection and stays when the last one goes, so
    // finding an entry does not prove that anything is connected.
    std::vector<Signal> signals;
    std::vector<MethodInfo> user_signals;
    std::vector<Incoming> incoming;

    // The pointer leads into a vector that find_or_add may move. Do not hold it across a call that
    // can connect something, such as a signal handler.
    Signal *find(const StringName &p_name) {
        auto found = std::find_if(signals.begin(), signals.end(), [&](const Signal &s) { return s.name == p_name; });
        return found != signals.end() ? &*found : nullptr;
    }
    Signal &find_or_add(const StringName &p_name) {
        if (Signal *signal = find(p_name)) {
            return *signal;
        }
        signals.push_back(Signal{p_name, {}});
        return signals.back();
    }
    // Connections compare without their bound arguments, so one method connects once per signal.
    static std::vector<Connection>::iterator find_connection(Signal &p_signal, const Callable &p_callable) {
        // For example, f bound to 1 and f bound to 2 share the base f: connect refuses the second,
        // and disconnecting plain f removes the first.
        const Callable base = engine::CallableAccess::base(p_callable);
        return std::find_if(p_signal.connections.begin(), p_signal.connections.end(),
                            [&](const Connection &c) { return engine::CallableAccess::base(c.callable) == base; });
    }
    // Compares whole callables, unlike find_connection, so the caller must pass the one held by
    // the connection and not merely one with the same base. A record that is not there is no
    // error.
    void remove_incoming(uint64_t p_source, const StringName &p_signal, const Callable &p_callable) {
        auto found = std::find_if(incoming.begin(), incoming.end(), [&](const Incoming &in) {
            return in.source == p_source && in.signal == p_signal && in.callable == p_callable;
        });
        if (found != incoming.end()) {
            incoming.erase(found);
        }
    }
};

// Gives null for id 0 and for an object already destroyed. An object under destruction is still
// found until the last statement of its destructor here.
Object *ObjectDB::get_instance(uint64_t p_object_id) {
    const auto &objects = registry().objects;
    const auto found = objects.find(p_object_id);
    return found != objects.end() ? found->second : nullptr;
}

int ObjectDB::get_object_count() {
    return int(registry().objects.size());
}

namespace internal {

// Kept apart from the constructor because a virtual call made there would stop at Object's own
// version of _notificationv, and derived classes would not hear it.
void post_initialize(Object *p_object) {
    p_object->notification(Object::NOTIFICATION_POSTINITIALIZE);
}

// Must run while the object is still whole: in ~Object the derived parts are gone, and the virtual
// call would no longer reach them.
void predelete(Object *p_object) {
    // The most-derived class hears of its end first.
    p_object->notification(Object::NOTIFICATION_PREDELETE, true);
}

} // namespace internal

Object::Object() {
    ObjectRegistry &objects = registry();
    instance_id = objects.next_id++;
    // From here ObjectDB finds the object, although the constructors of derived classes have yet
    // to run.
    objects.objects.emplace(instance_id, this);
}

// Cuts the connections from the other side. Each living target forgets its record of this emitter,
// and each living source drops the connection that leads here, so neither table keeps an entry for
// an object that is gone.
Object::~Object() {
    if (signals) {
        for (const SignalTable::Signal &signal : signals->signals) {
            for (const SignalTable::Connection &connection : signal.connections) {
                Object *target = ObjectDB::get_instance(connection.callable.get_object_id());
                // A connection to itself has no incoming record, and its table goes with the
                // object anyway.
                if (target != nullptr && target != this && target->signals) {
                    target->signals->remove_incoming(instance_id, signal.name, connection.callable);
                }
            }
        }
        for (const SignalTable::Incoming &incoming : signals->incoming) {
            Object *source = ObjectDB::get_instance(incoming.source);
            if (source == nullptr || source == this || !source->signals) {
                continue;
            }
            if (SignalTable::Signal *signal = source->signals->find(incoming.signal)) {
                auto &connections = signal->connections;
                connections.erase(
                    std::remove_if(connections.begin(), connections.end(),
                                   [&](const SignalTable::Connection &c) { return c.callable == incoming.callable; }),
                    connections.end());
            }
        }
    }
    // After this the id resolves to null for good, which is how emit_signalp notices that a
    // handler freed its emitter.
    registry().objects.erase(instance_id);
}

StringName &Object::get_class_static() {
    static StringName name("Object");
    return name;
}

StringName &Object::get_parent_class_static() {
    static StringName none;
    return none;
}
// Method, signal and property lookups start from this name. A class that overrides it, as
// InertObject does, thereby gets the members registered under the name it returns.
StringName Object::_get_class_namev() const {
    return get_class_static();
}
String Object::get_class() const {
    return String(_get_class_namev());
}

bool Object::is_class(const String &p_class) const {
    return ClassDB::is_parent_class(_get_class_namev(), StringName(p_class));
}

namespace {

// The metadata name a property names, or empty.
StringName metadata_name(const StringName &p_property) {
    // A property that is just the prefix also gives an empty name, so callers treat it as no
    // metadata at all.
    const String name = p_property;
    const String prefix = engine::ObjectAccess::METADATA_PREFIX;
    return name.begins_with(prefix) ? StringName(name.substr(prefix.length())) : StringName();
}

} // namespace

// The result of assign is dropped: a name that nothing takes is ignored here without an error.
void Object::set(const StringName &p_property, const Variant &p_value) {
    engine::ObjectAccess::assign(*this, p_property, p_value);
}

namespace {

// Both the key under which set_script keeps the script in the stored values and the name target_of
// recognises; the two must stay the same.
const StringName &script_property() {
    static const StringName name("script");
    return name;
}

} // namespace

// A class's own _get comes before the bound properties, as for the engine's extension classes.
Variant Object::get(const StringName &p_property) const {
    Variant value;
    if (_getv(p_property, value)) {
        return value;
    }
    using Kind = engine::ObjectAccess::PropertyTarget::Kind;
    const engine::ObjectAccess::PropertyTarget target =
        engine::ObjectAccess::target_of(_get_class_namev(), this, p_property);
    if (target.kind == Kind::BOUND) {
        const engine::ClassDBAccess::PropertySetGet *property = target.property;
        // A property bound without a getter reads as null.
        if (property->getter_bind == nullptr) {
            return Variant();
        }
        GDExtensionCallError error;
        // A negative index marks a plain property. With index 2 the getter is called with 2 as its
        // one argument; with -1 it gets none.
        const Variant index = property->index;
        const Variant *arguments[] = {&index};
        const bool indexed = property->index >= 0;
        return property->getter_bind->call(const_cast<Object *>(this), indexed ? arguments : nullptr, indexed ? 1 : 0,
                                           error);
    }
    // The remaining kinds keep their value in the stored values. Until one is set, a stored or
    // script property gives its default, while a pattern's name and the script itself give null.
    if (target.kind != Kind::NONE) {
        const Variant *kept = stored ? stored->find(p_property) : nullptr;
        return kept != nullptr ? *kept : (target.default_value != nullptr ? *target.default_value : Variant());
    }
    const StringName meta = metadata_name(p_property);
    return meta.is_empty() ? Variant() : get_meta(meta, Variant());
}

// A null object (a resource that did not load) takes the script away, as null does.
void Object::set_script(const Variant &p_script) {
    const Object *object = p_script;
    const Script *script = Object::cast_to<Script>(object);
    // A null pointer can come from a number or a string as well as from null, so the type is
    // tested too. Null and an empty object clear the script; an object that is no script, or a
    // value of another type, is refused and leaves the current script in place.
    const bool holds_object = p_script.get_type() == Variant::NIL || p_script.get_type() == Variant::OBJECT;
    ERR_FAIL_COND_MSG(!holds_object || (object != nullptr && script == nullptr),
                      "Cannot set object script. Parameter should be null or a reference to a valid script.");
    // There is nothing to clear, so no store is allocated for it.
    if (script == nullptr && !stored) {
        return;
    }
    if (!stored) {
        stored = std::make_unique<engine::StoredValues>();
    }
    // Clearing writes null under the key instead of removing the entry; get_script gives null
    // either way.
    stored->store(script_property(), script != nullptr ? p_script : Variant());
}

Variant Object::get_script() const {
    const Variant *script = stored ? stored->find(script_property()) : nullptr;
    return script != nullptr ? *script : Variant();
}

void Object::set_meta(const StringName &p_name, const Variant &p_value) {
    // Null means removal, so has_meta is false afterwards. Setting a metadata property to null
    // through set ends here as well.
    if (p_value.get_type() == Variant::NIL) {
        remove_meta(p_name);
        return;
    }
    if (!metadata) {
        metadata = std::make_unique<Dictionary>();
    }
    (*metadata)[p_name] = p_value;
}

void Object::remove_meta(const StringName &p_name) {
    if (metadata) {
        metadata->erase(p_name);
    }
}

Variant Object::get_meta(const StringName &p_name, const Variant &p_default) const {
    if (has_meta(p_name)) {
        return (*metadata)[p_name];
    }
    // A null default counts as none given. With a default of 5 an absent name quietly returns 5;
    // with null the error is reported and null returned.
    ERR_FAIL_COND_V_MSG(p_default.get_type() == Variant::NIL, p_default,
                        String("The object does not have any 'meta' values with the key '") + String(p_name) + "'.");
    return p_default;
}

bool Object::has_meta(const StringName &p_name) const {
    return metadata && metadata->has(p_name);
}

TypedArray<StringName> Object::get_meta_list() const {
    TypedArray<StringName> names;
    if (metadata) {
        const Array keys = metadata->keys();
        for (int64_t i = 0; i < keys.size(); i++) {
            names.push_back(keys[i]);
        }
    }
    return names;
}

TypedArray<Dictionary> Object::get_property_list() const {
    TypedArray<Dictionary> result;
    for (const PropertyInfo &info : engine::ObjectAccess::property_list(*this)) {
        Dictionary entry;
        entry["name"] = info.name;
        entry["class_name"] = info.class_name;
        // A Variant holds integers in 64 bits, so the enums and flags are widened before they go
        // in.
        entry["type"] = int64_t(info.type);
        entry["hint"] = int64_t(info.hint);
        entry["hint_string"] = info.hint_string;
        entry["usage"] = int64_t(info.usage);
        result.push_back(entry);
    }
    return result;
}

// Looks in the same place as callp, so a method reported here is one callp can find. Neither asks
// the object's script.
bool Object::has_method(const StringName &p_method) const {
    return ClassDB::get_method(_get_class_namev(), p_method) != nullptr;
}

Variant Object::callv(const StringName &p_method, const Array &p_arguments) {
    std::vector<const Variant *> pointers;
    for (int64_t i = 0; i < p_arguments.size(); i++) {
        // These point at the array's own elements, so the array has to stay as it is until the
        // call returns.
        pointers.push_back(&p_arguments[i]);
    }
    // The error goes no further than this function: a caller sees only the returned value, which
    // is null for a missing method.
    GDExtensionCallError error;
    return callp(p_method, pointers.data(), int(pointers.size()), error);
}

Variant Object::callp(const StringName &p_method, const Variant **p_arguments, int p_argcount,
                      GDExtensionCallError &r_error) {
    // Callers may reuse one error across calls, so an earlier failure must not show through after
    // a call that succeeds.
    r_error = GDExtensionCallError();
    const MethodBind *method = ClassDB::get_method(_get_class_namev(), p_method);
    if (method == nullptr) {
        // Calling a method the object does not have is silently nothing, as scripts rely on.
        r_error.error = GDExtensionCallError::CALL_ERROR_INVALID_METHOD;
        return Variant();
    }
    return method->call(this, p_arguments, p_argcount, r_error);
}

bool Object::has_signal(const StringName &p_signal) const {
    // The class's signals are asked first, then those add_user_signal gave to this one object.
    if (engine::ClassDBAccess::get_signal(_get_class_namev(), p_signal) != nullptr) {
        return true;
    }
    return signals && std::any_of(signals->user_signals.begin(), signals->user_signals.end(),
                                  [&](const MethodInfo &info) { return info.name == p_signal; });
}

void Object::add_user_signal(const String &p_signal, const Array &) {
    const StringName name(p_signal);
    // Since has_signal covers the class's signals as well, a user signal cannot take the name of
    // one the class declares.
    ERR_FAIL_COND_MSG(has_signal(name), String("User signal '") + p_signal + "' already exists.");
    if (!signals) {
        signals = std::make_unique<SignalTable>();
    }
    signals->user_signals.push_back(MethodInfo(name));
}

// Makes the checks, then records both ends. A null callable, a freed target, an unknown signal or
// a duplicate gives ERR_INVALID_PARAMETER and leaves the existing connections as they were.
Error Object::connect(const StringName &p_signal, const Callable &p_callable, uint32_t p_flags) {
    ERR_FAIL_COND_V_MSG(p_callable.is_null(), ERR_INVALID_PARAMETER,
                        String("Cannot connect to '") + String(p_signal) + "': the provided callable is null.");
    Object *target = p_callable.get_object();
    // An id without an object means that the target has been freed. An id of 0 belongs to a
    // callable with no object, which is allowed and gets no incoming record.
    ERR_FAIL_COND_V_MSG(target == nullptr && p_callable.get_object_id() != 0, ERR_INVALID_PARAMETER,
                        String("Cannot connect to '") + String(p_signal) +
                            "': the provided callable is not valid: " + callable_text(p_callable));
    ERR_FAIL_COND_V_MSG(!has_signal(p_signal), ERR_INVALID_PARAMETER,
                        String("In Object of type '") + get_class() + "': Attempt to connect nonexistent signal '" +
                            String(p_signal) + "' to callable '" + callable_text(p_callable) + "'.");
    if (!signals) {
        signals = std::make_unique<SignalTable>();
    }
    SignalTable::Signal &signal = signals->find_or_add(p_signal);
    ERR_FAIL_COND_V_MSG(SignalTable::find_connection(signal, p_callable) != signal.connections.end(),
                        ERR_INVALID_PARAMETER,
                        String("Signal '") + String(p_signal) + "' is already connected to given callable '" +
                            callable_text(p_callable) + "' in that object.");
    signal.connections.push_back(SignalTable::Connection{p_callable, p_flags});
    // An object connected to itself needs no record of the other end, since both ends die
    // together.
    if (target != nullptr && target != this) {
        if (!target->signals) {
            target->signals = std::make_unique<SignalTable>();
        }
        // The same callable goes into both records, bound arguments included; remove_incoming and
        // the destructor find the matching entry by comparing it.
        target->signals->incoming.push_back(SignalTable::Incoming{instance_id, p_signal, p_callable});
    }
    return OK;
}

void Object::disconnect(const StringName &p_signal, const Callable &p_callable) {
    ERR_FAIL_COND_MSG(!is_connected(p_signal, p_callable),
                      String("Attempt to disconnect a nonexistent connection from '") + to_string() + "'. Signal: '" +
                          String(p_signal) + "', callable: '" + callable_text(p_callable) + "'.");
    // The is_connected check has shown that the table and the signal's entry exist, so neither is
    // tested again.
    SignalTable::Signal *signal = signals->find(p_signal);
    const auto found = SignalTable::find_connection(*signal, p_callable);
    // Copied before the erase makes the iterator invalid. The argument cannot stand in for it: it
    // may lack the bound arguments that the target's incoming record is matched by.
    const Callable stored = found->callable;
    signal->connections.erase(found);
    Object *target = stored.get_object();
    if (target != nullptr && target != this && target->signals) {
        target->signals->remove_incoming(instance_id, p_signal, stored);
    }
}

bool Object::is_connected(const StringName &p_signal, const Callable &p_callable) const {
    SignalTable::Signal *signal = signals ? signals->find(p_signal) : nullptr;
    return signal != nullptr && SignalTable::find_connection(*signal, p_callable) != signal->connections.end();
}

TypedArray<Dictionary> Object::get_signal_connection_list(const StringName &p_signal) const {
    TypedArray<Dictionary> result;
    SignalTable::Signal *signal = signals ? signals->find(p_signal) : nullptr;
    if (signal == nullptr) {
        return result;
    }
    for (const SignalTable::Connection &connection : signal->connections) {
        Dictionary entry;
        entry["signal"] = p_signal;
        // The callable as it was connected, with its bound arguments, which may differ from the
        // one a caller would pass to is_connected.
        entry["callable"] = connection.callable;
        entry["flags"] = int64_t(connection.flags);
        result.push_back(entry);
    }
    return result;
}

namespace {

// The connections an emission calls: handlers may connect, disconnect or free objects (the emitter included), so
// each emission works on a snapshot. One buffer per nesting depth, kept, so that emitting allocates nothing
// once the buffers have grown.
template <class Connection> class EmissionSnapshot {
public:
    // Taking a buffer raises the depth and the destructor lowers it, so snapshots must end in the
    // reverse order of their creation, as local variables do. An emission from inside a handler
    // thus gets buffer 1 while the outer one still reads buffer 0.
    explicit EmissionSnapshot(const std::vector<Connection> &p_connections) : connections(next_buffer()) {
        connections.assign(p_connections.begin(), p_connections.end());
    }
    ~EmissionSnapshot() {
        // Clearing keeps the capacity but lets go of the callables. It comes before the depth
        // drops because releasing them may run code that emits, which must not be handed this
        // buffer while it is being emptied.
        connections.clear();
        depth()--;
    }
    // A copy would lower the depth a second time and hand a buffer still in use to the next
    // emission.
    EmissionSnapshot(const EmissionSnapshot &) = delete;
    EmissionSnapshot &operator=(const EmissionSnapshot &) = delete;

    const std::vector<Connection> &get() const { return connections; }

private:
    std::vector<Connection> &connections;

    static size_t &depth() {
        static size_t current = 0;
        return current;
    }
    // A deque keeps the outer emissions' buffers in place when a nested one adds its own.
    static std::vector<Connection> &next_buffer() {
        static std::deque<std::vector<Connection>> buffers;
        // The depth is never more than the number of buffers, so adding one is enough. At depth 2
        // with two buffers, a third is added, index 2 is returned and the depth becomes 3.
        if (depth() == buffers.size()) {
            buffers.emplace_back();
        }
        return buffers[depth()++];
    }
};

} // namespace

// Calls the handlers in the order they were connected. A signal without connections is a success;
// only a signal the object does not have is an error.
Error Object::emit_signalp(const StringName &p_signal, const Variant **p_arguments, int p_argcount) {
    ERR_FAIL_COND_V_MSG(!has_signal(p_signal), ERR_UNAVAILABLE,
                        String("Can't emit non-existing signal \"") + String(p_signal) + "\".");
    SignalTable::Signal *signal = signals ? signals->find(p_signal) : nullptr;
    if (signal == nullptr || signal->connections.empty()) {
        return OK;
    }
    // The set of calls is fixed here. A connection made by a handler waits for the next emission,
    // and one removed by a handler is still called in this one if its target lives.
    const EmissionSnapshot<SignalTable::Connection> snapshot(signal->connections);
    const std::vector<SignalTable::Connection> &connections = snapshot.get();
    // Copied to a local because a handler may free this object, after which its members cannot be
    // read.
    const uint64_t self = instance_id;
    for (const SignalTable::Connection &connection : connections) {
        // An earlier handler may have freed this target while the snapshot still holds its
        // callable. A callable with id 0 has no object to lose.
        if (connection.callable.get_object_id() != 0 && connection.callable.get_object() == nullptr) {
            continue;
        }
        // Disconnected before the call, so that a handler emitting the same signal again does not
        // run twice. The liveness test must come first, as is_connected reads this object's
        // members, and is_connected is asked because an earlier handler may already have removed
        // the connection.
        if (connection.flags & CONNECT_ONE_SHOT && ObjectDB::get_instance(self) == this &&
            is_connected(p_signal, connection.callable)) {
            disconnect(p_signal, connection.callable);
        }
        // A one-shot connection is already gone by now, so emitting again before the deferred
        // calls run does not queue it a second time.
        if (connection.flags & CONNECT_DEFERRED) {
            connection.callable.call_deferredp(p_arguments, p_argcount);
            continue;
        }
        Variant result;
        GDExtensionCallError error;
        // The result and the error are dropped, and a call that fails does not keep the later
        // handlers from running.
        connection.callable.callp(p_arguments, p_argcount, result, error);
    }
    return OK;
}

void Object::notification(int p_what, bool p_reversed) {
    _notificationv(p_what, p_reversed);
}

String Object::to_string() {
    String text;
    // The class's own text wins. Without one, an object of class Node with id 12 reads as Node#12
    // in angle brackets.
    if (_to_stringv(text)) {
        return text;
    }
    return String("<") + get_class() + "#" + String::num_uint64(instance_id) + ">";
}

} // namespace godot

namespace engine {

// Tests the list and not just the entry, which remains after its last disconnect.
bool ObjectAccess::has_connections(const godot::Object &p_object, const godot::StringName &p_signal) {
    const godot::Object::SignalTable::Signal *signal = p_object.signals ? p_object.signals->find(p_signal) : nullptr;
    return signal != nullptr && !signal->connections.empty();
}

namespace {

std::map<godot::StringName, ObjectAccess::PropertyListSource> &property_list_sources() {
    static std::map<godot::StringName, ObjectAccess::PropertyListSource> sources;
    return sources;
}

// The class's own bound properties, then what its source lists; its bases' before.
void append_class_properties(const godot::Object &p_object, const godot::StringName &p_class,
                             std::vector<godot::PropertyInfo> &r_list) {
    if (p_class.is_empty()) {
        return;
    }
    // The recursion puts bases first: for a class C below B below Object, the order is Object, B,
    // C. The empty name above Object ends it.
    append_class_properties(p_object, godot::ClassDB::get_parent_class(p_class), r_list);
    // The flag leaves out inherited properties, which the recursion has already added; without it
    // they would be listed again at each level.
    const std::vector<godot::PropertyInfo> own = ClassDBAccess::get_property_list(p_class, true);
    r_list.insert(r_list.end(), own.begin(), own.end());
    const auto source = property_list_sources().find(p_class);
    if (source != property_list_sources().end()) {
        source->second(p_object, r_list);
    }
}

} // namespace

void ObjectAccess::add_property_list_source(const godot::StringName &p_class, PropertyListSource p_source) {
    // A class has one source, so registering another for the same class replaces the first.
    property_list_sources()[p_class] = p_source;
}

std::vector<godot::PropertyInfo> ObjectAccess::property_list(const godot::Object &p_object) {
    std::vector<godot::PropertyInfo> list;
    append_class_properties(p_object, p_object._get_class_namev(), list);
    // Only the class's properties and those from its sources pass through the hook; the script,
    // pattern and metadata entries are added after it.
    for (godot::PropertyInfo &property : list) {
        p_object._validate_propertyv(property);
    }
    if (const godot::Script *script = ScriptAccess::script_of(p_object)) {
        // The target is a temporary, but its info points to an entry that outlives it, and for
        // this name target_of fills it in whichever branch it takes. The script itself is listed
        // only when one is set.
        list.push_back(*target_of(p_object._get_class_namev(), &p_object, godot::script_property()).info);
        for (const ScriptProperty &property : ScriptAccess::properties(*script)) {
            list.push_back(property.info);
        }
    }
    if (p_object.stored) {
        for (const auto &[name, value] : p_object.stored->entries()) {
            // Other stored names are skipped because they have been listed above, by their class
            // or by the script. A pattern's names exist only once given, so the type listed is
            // that of the value held.
            if (target_of(p_object._get_class_namev(), &p_object, name).kind == PropertyTarget::Kind::PATTERN) {
                list.emplace_back(value.get_type(), name, godot::PROPERTY_HINT_NONE, "",
                                  godot::PROPERTY_USAGE_DEFAULT | godot::PROPERTY_USAGE_NIL_IS_VARIANT);
            }
        }
    }
    const godot::TypedArray<godot::StringName> metadata = p_object.get_meta_list();
    for (int64_t i = 0; i < metadata.size(); i++) {
        const godot::StringName name = metadata[i];
        // The name comes from the object's own list, so get_meta finds it and needs no default.
        list.emplace_back(p_object.get_meta(name).get_type(), godot::String(METADATA_PREFIX) + godot::String(name));
    }
    return list;
}

// A class's own _set comes before the bound properties, as for the engine's extension classes.
bool ObjectAccess::assign(godot::Object &p_object, const godot::StringName &p_property, const godot::Variant &p_value) {
    // The result tells whether something took the name, not whether the value was kept: a value
    // that does not fit a stored property is dropped and still gives true. False means an unknown
    // or a read-only property.
    if (p_object._setv(p_property, p_value)) {
        return true;
    }
    const PropertyTarget target = target_of(p_object._get_class_namev(), &p_object, p_property);
    switch (target.kind) {
    case PropertyTarget::Kind::BOUND: {
        const ClassDBAccess::PropertySetGet *property = target.property;
        if (property->setter_bind == nullptr) {
            return false;
        }
        // Mirrors Object::get: with index 2 the setter receives 2 and then the value, and with a
        // negative index the value alone.
        const godot::Variant index = property->index;
        const godot::Variant *plain[] = {&p_value};
        const godot::Variant *indexed[] = {&index, &p_value};
        godot::GDExtensionCallError error;
        if (property->index >= 0) {
            property->setter_bind->call(&p_object, indexed, 2, error);
        } else {
            property->setter_bind->call(&p_object, plain, 1, error);
        }
        return true;
    }
    case PropertyTarget::Kind::SCRIPT:
        p_object.set_script(p_value);
        return true;
    case PropertyTarget::Kind::STORED:
    case PropertyTarget::Kind::PATTERN:
    case PropertyTarget::Kind::SCRIPT_PROPERTY:
        if (!target.writable) {
            return false;
        }
        if (PropertyAssigner::accepts(*target.info, p_value)) {
            // Reached only with an accepted value, so a refused one allocates nothing.
            if (!p_object.stored) {
                p_object.stored = std::make_unique<StoredValues>();
            }
            // As a setter taking the property's type would receive it.
            p_object.stored->store(p_property, VariantAccess::in_type(p_value, target.info->type));
        }
        return true;
    case PropertyTarget::Kind::NONE:
        break;
    }
    // Only names without another owner get this far. The value goes through set_meta, so null
    // removes the entry.
    const godot::StringName meta = godot::metadata_name(p_property);
    if (meta.is_empty()) {
        return false;
    }
    p_object.set_meta(meta, p_value);
    return true;
}

// Settles who owns a name, and the order of the tests is the precedence: class property, script,
// metadata, script property, pattern. Reading, writing and listing all ask here, which keeps them
// in agreement. The object may be null, in which case no script's properties are considered. The
// pointers in the result are borrowed, so use it at once and do not keep it.
ObjectAccess::PropertyTarget ObjectAccess::target_of(const godot::StringName &p_class, const godot::Object *p_object,
                                                     const godot::StringName &p_property) {
    PropertyTarget target;
    if (const ClassDBAccess::PropertySetGet *property = ClassDBAccess::get_property(p_class, p_property)) {
        target.kind = property->stored ? PropertyTarget::Kind::STORED : PropertyTarget::Kind::BOUND;
        target.property = property;
        target.info = &property->info;
        // A stored property has no setter to call; its setter's name only serves as a mark, and an
        // empty one makes it read-only. A bound property needs an actual method to call.
        target.writable = property->stored ? !property->setter.is_empty() : property->setter_bind != nullptr;
        target.default_value = property->stored ? &property->default_value : nullptr;
        return target;
    }
    if (p_property == godot::script_property()) {
        // Static because the target carries its address out of this function.
        static const godot::PropertyInfo script(godot::Variant::OBJECT, "script", godot::PROPERTY_HINT_RESOURCE_TYPE,
                                                "Script");
        target.kind = PropertyTarget::Kind::SCRIPT;
        target.info = &script;
        target.writable = true;
        return target;
    }
    // Metadata is the object's own, whatever its class's patterns take.
    if (godot::String(p_property).begins_with(METADATA_PREFIX)) {
        // Returned without an owner, which sends get and assign on to their metadata step.
        return target;
    }
    // A script's properties come before the names its class takes, as a script instance is asked first.
    const godot::Script *script = p_object != nullptr ? ScriptAccess::script_of(*p_object) : nullptr;
    if (const ScriptProperty *property =
            script != nullptr ? ScriptAccess::find_property(*script, p_property) : nullptr) {
        target.kind = PropertyTarget::Kind::SCRIPT_PROPERTY;
        target.info = &property->info;
        target.writable = true;
        target.default_value = &property->default_value;
        return target;
    }
    // A pattern sets no default, so a name it takes reads as null until a value is assigned.
    if (const ClassDBAccess::PropertyPattern *pattern = ClassDBAccess::find_property_pattern(p_class, p_property)) {
        target.kind = PropertyTarget::Kind::PATTERN;
        target.info = &pattern->info;
        target.writable = true;
    }
    return target;
}

} // namespace engine
