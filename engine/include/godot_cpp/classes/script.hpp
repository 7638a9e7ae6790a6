#pragma once

#include <godot_cpp/classes/ref.hpp>
#include <godot_cpp/classes/resource.hpp>
#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/variant/string.hpp>
#include <godot_cpp/variant/string_name.hpp>

namespace engine {
struct ScriptAccess;
} // namespace engine

namespace godot {

// Scripts do not run in the layer: a script keeps its source, the class it extends and the properties it
// exports, which the objects that use it keep as values.
class Script : public Resource {
    GDCLASS(Script, Resource)
    friend struct ::engine::ScriptAccess;

public:
    Script();
    ~Script() override;

    bool can_instantiate() const;
    bool has_source_code() const;
    String get_source_code() const;
    void set_source_code(const String &p_code);
    StringName get_instance_base_type() const;
    Variant get_property_default_value(const StringName &p_property);

protected:
    static void _bind_methods();

private:
    struct Declarations;
    String source_code;
    std::unique_ptr<Declarations> declarations;
};

} // namespace godot
