#include <godot_cpp/core/class_db.hpp>

#include "core/extension/extension_call_profiler.h"
#include "core/io/read_diagnostics.h"
#include "core/object/class_db_access.h"
#include "core/string/std_hash.h"

#include <godot_cpp/core/error_macros.hpp>

#include <memory>
#include <unordered_map>
#include <unordered_set>

namespace godot {

namespace {

using PropertySetGet = engine::ClassDBAccess::PropertySetGet;

struct ClassInfo {
    StringName name;
    StringName parent_name;
    ClassInfo *parent = nullptr;
    Object *(*constructor)() = nullptr;
    // An inert class's: an object of a modelled class that answers to this class's name.
    engine::InertConstructor named_constructor = nullptr;
    // A modelled class's: makes an object of it for an inert class below.
    engine::InertConstructor inert_constructor = nullptr;
    bool inert = false;
    bool extension = false;
    GDExtensionInitializationLevel level = GDEXTENSION_INITIALIZATION_CORE;
    std::unordered_map<StringName, std::unique_ptr<MethodBind>> methods;
    std::vector<PropertySetGet> properties;
    std::unordered_map<StringName, size_t> property_index;
    std::vector<engine::ClassDBAccess::PropertyPattern> patterns;
    std::vector<MethodInfo> signals;
    std::unordered_set<StringName> virtual_overrides;
    std::unordered_map<StringName, int64_t> constants;
};

// The map and the order list must hold the same names, since code walking the list uses the lookup
// result without a null check. A parent precedes its children in the list, because registration
// requires it to exist.
struct ClassRegistry {
    std::unordered_map<StringName, std::unique_ptr<ClassInfo>> classes;
    std::vector<StringName> order;
    StringName current_class;
    GDExtensionInitializationLevel current_level = GDEXTENSION_INITIALIZATION_CORE;
};

Object *construct_object() {
    return memnew(Object);
}

// Builds the registry on first use, with the root class already in it so that the first
// registration can find a parent. The instance is not deleted, so it stays usable while other
// static objects are destroyed at exit.
ClassRegistry &registry() {
    static ClassRegistry *instance = [] {
        auto *created = new ClassRegistry();
        auto root = std::make_unique<ClassInfo>();
        root->name = Object::get_class_static();
        root->constructor = &construct_object;
        // Reads the name before the next line moves root away and leaves it null.
        created->order.push_back(root->name);
        created->classes.emplace(root->name, std::move(root));
        return created;
    }();
    return *instance;
}

ClassInfo *find_class(const StringName &p_class) {
    auto &classes = registry().classes;
    const auto found = classes.find(p_class);
    return found != classes.end() ? found->second.get() : nullptr;
}

// Walks the class and its bases until the lookup finds something.
template <class F> auto find_in_hierarchy(const StringName &p_class, F p_lookup) -> decltype(p_lookup(nullptr)) {
    for (ClassInfo *info = find_class(p_class); info != nullptr; info = info->parent) {
        // The lookup must return a pointer, with null meaning "keep climbing". An unknown class
        // skips the loop and gives null.
        if (auto found = p_lookup(info)) {
            return found;
        }
    }
    return nullptr;
}

String method_name(const StringName &p_class, const StringName &p_method) {
    return String(p_class) + "::" + String(p_method);
}

} // namespace

// Refuses a duplicate name or an unregistered parent before changing anything. The parent is
// looked up before the new entry is inserted, so a class cannot be its own ancestor. A null
// constructor is accepted and marks a class that instantiate will reject.
bool ClassDB::register_class_info(const StringName &p_name, const StringName &p_parent, Constructor p_constructor,
                                  bool p_extension) {
    ClassRegistry &classes = registry();
    ERR_FAIL_COND_V_MSG(find_class(p_name) != nullptr, false,
                        String("Class '") + String(p_name) + "' already registered.");
    ClassInfo *parent = find_class(p_parent);
    ERR_FAIL_NULL_V_MSG(parent, false,
                        String("Cannot register class '") + String(p_name) + "': its parent class '" +
                            String(p_parent) + "' is not registered.");
    auto info = std::make_unique<ClassInfo>();
    info->name = p_name;
    info->parent_name = p_parent;
    info->parent = parent;
    info->constructor = p_constructor;
    info->extension = p_extension;
    info->level = classes.current_level;
    classes.order.push_back(p_name);
    classes.classes.emplace(p_name, std::move(info));
    return true;
}

MethodBind *ClassDB::bind_methodfi(const StringName &p_class, MethodBind *p_bind, const MethodDefinition &p_definition,
                                   std::vector<Variant> p_defaults) {
    std::unique_ptr<MethodBind> bind(p_bind);
    ClassInfo *info = find_class(p_class);
    ERR_FAIL_NULL_V_MSG(info, nullptr, String("Cannot bind method to unregistered class '") + String(p_class) + "'.");
    ERR_FAIL_COND_V_MSG(info->methods.count(p_definition.name) != 0, nullptr,
                        String("Method already bound '") + method_name(p_class, p_definition.name) + "'.");
    ERR_FAIL_COND_V_MSG(int(p_definition.args.size()) > bind->get_argument_count(), nullptr,
                        String("Method definition provides more arguments than the method actually has '") +
                            method_name(p_class, p_definition.name) + "'.");
    ERR_FAIL_COND_V_MSG(int(p_defaults.size()) > bind->get_argument_count(), nullptr,
                        String("Method definition has more default arguments than the method has arguments '") +
                            method_name(p_class, p_definition.name) + "'.");
    bind->set_name(p_definition.name);
    bind->set_argument_names(p_definition.args);
    bind->set_default_arguments(std::move(p_defaults));
    bind->extension_method = info->extension;
    MethodBind *stored = bind.get();
    info->methods.emplace(p_definition.name, std::move(bind));
    return stored;
}

const StringName &ClassDB::current_class() {
    return registry().current_class;
}
void ClassDB::set_current_class(const StringName &p_class) {
    registry().current_class = p_class;
}

namespace {

// The class the property is added to; null, reported, when there is no such class or it has the property.
ClassInfo *class_taking_property(const StringName &p_class, const StringName &p_property) {
    ClassInfo *info = find_class(p_class);
    ERR_FAIL_NULL_V_MSG(info, nullptr, String("Cannot add property to unregistered class '") + String(p_class) + "'.");
    ERR_FAIL_COND_V_MSG(info->property_index.count(p_property) != 0, nullptr,
                        String("Property '") + String(p_property) + "' already exists in class '" + String(p_class) +
                            "'.");
    return info;
}

void insert_property(ClassInfo &r_info, const PropertySetGet &p_property) {
    r_info.property_index.emplace(p_property.info.name, r_info.properties.size());
    r_info.properties.push_back(p_property);
}

} // namespace

void ClassDB::add_property(const StringName &p_class, const PropertyInfo &p_pinfo, const StringName &p_setter,
                           const StringName &p_getter, int p_index) {
    ClassInfo *info = class_taking_property(p_class, p_pinfo.name);
    if (info == nullptr) {
        return;
    }
    PropertySetGet property;
    property.info = p_pinfo;
    property.setter = p_setter;
    property.getter = p_getter;
    property.index = p_index;
    if (!p_setter.is_empty()) {
        property.setter_bind = get_method(p_class, p_setter);
        ERR_FAIL_NULL_MSG(property.setter_bind, String("Invalid setter '") + method_name(p_class, p_setter) +
                                                    "' for property '" + String(p_pinfo.name) + "'.");
    }
    if (!p_getter.is_empty()) {
        property.getter_bind = get_method(p_class, p_getter);
        ERR_FAIL_NULL_MSG(property.getter_bind, String("Invalid getter '") + method_name(p_class, p_getter) +
                                                    "' for property '" + String(p_pinfo.name) + "'.");
    }
    insert_property(*info, property);
}

namespace {

// Adds a NIL entry whose hint text carries the prefix. It takes a slot in the list but none in the
// index, so it shows up in property listings in declaration order while get_property does not find
// it: after a property at 0 and a marker at 1, the next property is indexed at 2.
void add_property_marker(const StringName &p_class, const String &p_name, const String &p_prefix, uint32_t p_usage) {
    ClassInfo *info = find_class(p_class);
    ERR_FAIL_NULL(info);
    PropertySetGet marker;
    marker.info = PropertyInfo(Variant::NIL, p_name, PROPERTY_HINT_NONE, p_prefix, p_usage);
    info->properties.push_back(marker);
}

} // namespace

void ClassDB::add_property_group(const StringName &p_class, const String &p_name, const String &p_prefix) {
    add_property_marker(p_class, p_name, p_prefix, PROPERTY_USAGE_GROUP);
}

void ClassDB::add_property_subgroup(const StringName &p_class, const String &p_name, const String &p_prefix) {
    add_property_marker(p_class, p_name, p_prefix, PROPERTY_USAGE_SUBGROUP);
}

void ClassDB::add_signal(const StringName &p_class, const MethodInfo &p_signal) {
    ClassInfo *info = find_class(p_class);
    ERR_FAIL_NULL_MSG(info, String("Cannot add signal to unregistered class '") + String(p_class) + "'.");
    // Unlike methods and properties, a signal is also refused when a base class already has its
    // name.
    ERR_FAIL_COND_MSG(engine::ClassDBAccess::get_signal(p_class, p_signal.name) != nullptr,
                      String("Class '") + String(p_class) + "' already has signal '" + String(p_signal.name) + "'.");
    info->signals.push_back(p_signal);
}

void ClassDB::bind_integer_constant(const StringName &p_class_name, const StringName &,
                                    const StringName &p_constant_name, int64_t p_constant_value, bool) {
    ClassInfo *info = find_class(p_class_name);
    ERR_FAIL_NULL(info);
    // Binding the same name again replaces the value.
    info->constants[p_constant_name] = p_constant_value;
}

// The result stays owned by the registry and is valid until the class that bound it is removed.
MethodBind *ClassDB::get_method(const StringName &p_class, const StringName &p_method) {
    return find_in_hierarchy(p_class, [&](ClassInfo *info) -> MethodBind * {
        const auto found = info->methods.find(p_method);
        return found != info->methods.end() ? found->second.get() : nullptr;
    });
}

bool ClassDB::class_exists(const StringName &p_class) {
    return find_class(p_class) != nullptr;
}

StringName ClassDB::get_parent_class(const StringName &p_class) {
    const ClassInfo *info = find_class(p_class);
    // The root class has no parent name set, so it gives the same empty result as an unknown
    // class.
    return info != nullptr ? info->parent_name : StringName();
}

// The walk starts at the class itself, so a registered class counts as its own parent.
bool ClassDB::is_parent_class(const StringName &p_class, const StringName &p_inherits) {
    for (const ClassInfo *info = find_class(p_class); info != nullptr; info = info->parent) {
        if (info->name == p_inherits) {
            return true;
        }
    }
    return false;
}

bool ClassDB::can_instantiate(const StringName &p_class) {
    const ClassInfo *info = find_class(p_class);
    return info != nullptr && (info->constructor != nullptr || info->named_constructor != nullptr);
}

Variant ClassDB::instantiate(const StringName &p_class) {
    const ClassInfo *info = find_class(p_class);
    ERR_FAIL_NULL_V_MSG(info, Variant(), String("Cannot get class '") + String(p_class) + "'.");
    if (info->named_constructor != nullptr) {
        engine::ReadDiagnostics::note_inert_object(info->name);
        return Variant(info->named_constructor(info->name));
    }
    ERR_FAIL_NULL_V_MSG(info->constructor, Variant(), String("Class '") + String(p_class) + "' can't be instantiated.");
    return Variant(info->constructor());
}

// Records the name and ignores the callback; overrides_virtual reads the record.
void ClassDB::bind_virtual_method(const StringName &p_class, const StringName &p_method, GDExtensionClassCallVirtual) {
    ClassInfo *info = find_class(p_class);
    ERR_FAIL_NULL(info);
    info->virtual_overrides.insert(p_method);
}

Variant MethodBind::call(Object *p_object, const Variant **p_arguments, int p_argcount,
                         GDExtensionCallError &r_error) const {
    r_error = GDExtensionCallError();
    const int defaults = int(default_arguments.size());
    if (p_argcount > argument_count || p_argcount < argument_count - defaults) {
        r_error.error = p_argcount > argument_count ? GDExtensionCallError::CALL_ERROR_TOO_MANY_ARGUMENTS
                                                    : GDExtensionCallError::CALL_ERROR_TOO_FEW_ARGUMENTS;
        r_error.expected = argument_count;
        ERR_PRINT(String("Error calling method '") + String(name) + "': expected " + String::num_int64(argument_count) +
                  " arguments, but called with " + String::num_int64(p_argcount) + ".");
        return Variant();
    }
    std::vector<const Variant *> arguments(p_arguments, p_arguments + p_argcount);
    for (int i = p_argcount; i < argument_count; i++) {
        arguments.push_back(&default_arguments[size_t(i - (argument_count - defaults))]);
    }
    const engine::ExtensionCallScope scope(extension_method);
    return invoke(p_object, arguments.data());
}

} // namespace godot

namespace engine {

using godot::ClassInfo;
using godot::ClassRegistry;
using godot::find_class;
using godot::find_in_hierarchy;
using godot::registry;
using godot::StringName;

// The pointer refers into the class's property vector, so adding another property to that class
// can invalidate it.
const ClassDBAccess::PropertySetGet *ClassDBAccess::get_property(const StringName &p_class,
                                                                 const StringName &p_property) {
    return find_in_hierarchy(p_class, [&](ClassInfo *info) -> const PropertySetGet * {
        const auto found = info->property_index.find(p_property);
        return found != info->property_index.end() ? &info->properties[found->second] : nullptr;
    });
}

std::vector<godot::PropertyInfo> ClassDBAccess::get_property_list(const StringName &p_class, bool p_no_inheritance) {
    std::vector<godot::PropertyInfo> list;
    const ClassInfo *info = find_class(p_class);
    if (info == nullptr) {
        return list;
    }
    if (!p_no_inheritance && info->parent != nullptr) {
        // Fetching the parent's list first puts inherited properties ahead of the class's own,
        // starting from the root.
        list = get_property_list(info->parent_name);
    }
    for (const PropertySetGet &property : info->properties) {
        list.push_back(property.info);
    }
    return list;
}

// The pointer refers into a vector and may dangle once that class gains another signal.
const godot::MethodInfo *ClassDBAccess::get_signal(const StringName &p_class, const StringName &p_signal) {
    return find_in_hierarchy(p_class, [&](ClassInfo *info) -> const godot::MethodInfo * {
        for (const godot::MethodInfo &signal : info->signals) {
            if (signal.name == p_signal) {
                return &signal;
            }
        }
        return nullptr;
    });
}

bool ClassDBAccess::overrides_virtual(const StringName &p_class, const StringName &p_virtual) {
    return find_in_hierarchy(p_class, [&](ClassInfo *info) -> const ClassInfo * {
               // Returns the entry instead of a bool because find_in_hierarchy needs a null
               // pointer for "not found".
               return info->virtual_overrides.count(p_virtual) != 0 ? info : nullptr;
           }) != nullptr;
}

const ClassDBAccess::PropertySetGet *ClassDBAccess::find_property_with_setter(const StringName &p_class,
                                                                              const StringName &p_setter) {
    return find_in_hierarchy(p_class, [&](ClassInfo *info) -> const PropertySetGet * {
        for (const PropertySetGet &property : info->properties) {
            if (!property.stored && property.setter == p_setter) {
                return &property;
            }
        }
        return nullptr;
    });
}

void ClassDBAccess::add_stored_property(const StringName &p_class, const godot::PropertyInfo &p_info,
                                        const godot::Variant &p_default, const StringName &p_setter,
                                        const StringName &p_getter) {
    ClassInfo *info = godot::class_taking_property(p_class, p_info.name);
    if (info == nullptr) {
        return;
    }
    PropertySetGet property;
    property.info = p_info;
    property.setter = p_setter;
    property.getter = p_getter;
    property.stored = true;
    property.default_value = p_default;
    godot::insert_property(*info, property);
}

void ClassDBAccess::add_property_pattern(const StringName &p_class, const godot::String &p_pattern,
                                         const godot::PropertyInfo &p_info) {
    ClassInfo *info = find_class(p_class);
    ERR_FAIL_NULL(info);
    info->patterns.push_back(PropertyPattern{p_pattern, p_info});
}

const ClassDBAccess::PropertyPattern *ClassDBAccess::find_property_pattern(const StringName &p_class,
                                                                           const StringName &p_property) {
    const godot::String name = p_property;
    return find_in_hierarchy(p_class, [&](ClassInfo *info) -> const PropertyPattern * {
        for (const PropertyPattern &pattern : info->patterns) {
            if (pattern.matches(name)) {
                return &pattern;
            }
        }
        return nullptr;
    });
}

namespace {

// What the placeholder at p_pattern[p_at] ("{n}", "{name}", "{path}") is, and where the pattern goes on after it.
enum class Placeholder { NONE, NUMBER, NAME, PATH };

Placeholder placeholder_at(const godot::String &p_pattern, int64_t p_at, int64_t &r_after) {
    static const std::pair<const char *, Placeholder> placeholders[] = {
        {"{n}", Placeholder::NUMBER}, {"{name}", Placeholder::NAME}, {"{path}", Placeholder::PATH}};
    for (const auto &[text, kind] : placeholders) {
        const godot::String placeholder = text;
        if (p_pattern.substr(p_at, placeholder.length()) == placeholder) {
            r_after = p_at + placeholder.length();
            return kind;
        }
    }
    return Placeholder::NONE;
}

bool fits_placeholder(Placeholder p_kind, char32_t p_character) {
    switch (p_kind) {
    case Placeholder::NUMBER:
        return p_character >= '0' && p_character <= '9';
    case Placeholder::NAME:
        return p_character != '/';
    default:
        return true;
    }
}

// A placeholder takes as many characters as it can and still lets the rest match: names are short.
bool matches_from(const godot::String &p_pattern, int64_t p_at, const godot::String &p_name, int64_t p_from) {
    if (p_at == p_pattern.length()) {
        return p_from == p_name.length();
    }
    int64_t after = 0;
    const Placeholder kind = placeholder_at(p_pattern, p_at, after);
    if (kind == Placeholder::NONE) {
        return p_from < p_name.length() && p_name[p_from] == p_pattern[p_at] &&
               matches_from(p_pattern, p_at + 1, p_name, p_from + 1);
    }
    int64_t end = p_from;
    while (end < p_name.length() && fits_placeholder(kind, p_name[end])) {
        end++;
    }
    for (; end > p_from; end--) {
        if (matches_from(p_pattern, after, p_name, end)) {
            return true;
        }
    }
    return false;
}

} // namespace

bool ClassDBAccess::PropertyPattern::matches(const godot::String &p_property) const {
    return matches_from(pattern, 0, p_property, 0);
}

void ClassDBAccess::register_inert_class(const StringName &p_name, const StringName &p_parent,
                                         InertConstructor p_constructor) {
    if (godot::ClassDB::register_class_info(p_name, p_parent, nullptr, false)) {
        ClassInfo *info = find_class(p_name);
        info->named_constructor = p_constructor;
        info->inert = true;
    }
}

// The object is of the nearest modelled class above, so that every bound method finds the C++ class it was
// bound on; when that class cannot be made (and has no stand-in), neither can the inert class.
void ClassDBAccess::register_inert_class_below(const StringName &p_name, const StringName &p_parent,
                                               bool p_is_abstract) {
    InertConstructor constructor = nullptr;
    for (const ClassInfo *info = find_class(p_parent); info != nullptr && !p_is_abstract; info = info->parent) {
        if (!info->inert) {
            constructor = info->inert_constructor;
            break;
        }
        if (info->named_constructor != nullptr) {
            constructor = info->named_constructor;
            break;
        }
    }
    register_inert_class(p_name, p_parent, constructor);
}

bool ClassDBAccess::is_inert_class(const StringName &p_class) {
    const ClassInfo *info = find_class(p_class);
    return info != nullptr && info->inert;
}

void ClassDBAccess::set_inert_constructor(const StringName &p_class, InertConstructor p_constructor) {
    ClassInfo *info = find_class(p_class);
    ERR_FAIL_NULL(info);
    info->inert_constructor = p_constructor;
}

std::vector<StringName> ClassDBAccess::get_class_list() {
    return registry().order;
}

bool ClassDBAccess::is_extension_class(const StringName &p_class) {
    const ClassInfo *info = find_class(p_class);
    return info != nullptr && info->extension;
}

std::vector<StringName> ClassDBAccess::get_extension_class_list() {
    std::vector<StringName> list;
    for (const StringName &name : registry().order) {
        if (find_class(name)->extension) {
            list.push_back(name);
        }
    }
    return list;
}

// Affects later registrations; existing entries keep their level.
void ClassDBAccess::set_current_level(GDExtensionInitializationLevel p_level) {
    registry().current_level = p_level;
}

// Walks the registration order backwards so that derived classes go before their bases and no
// parent pointer is followed after its target is freed. Levels must be taken down in an order that
// respects this too. Removing an entry also frees its method binds.
void ClassDBAccess::deinitialize(GDExtensionInitializationLevel p_level) {
    ClassRegistry &classes = registry();
    for (auto name = classes.order.rbegin(); name != classes.order.rend();) {
        const ClassInfo *info = find_class(*name);
        if (info->extension && info->level == p_level) {
            // Must precede the erase from the order list, which is where the key is read from.
            classes.classes.erase(*name);
            // A reverse iterator's base lies one past its element, hence the step before erasing.
            // Rebuilding from the returned iterator continues with the preceding name: erasing B
            // from Object, A, B moves on to A.
            name = decltype(name)(classes.order.erase(std::next(name).base()));
        } else {
            ++name;
        }
    }
}

} // namespace engine
