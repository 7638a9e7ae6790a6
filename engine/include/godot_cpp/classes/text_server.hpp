#pragma once

#include <godot_cpp/classes/ref_counted.hpp>
#include <godot_cpp/core/class_db.hpp>

namespace godot {

// The layer shapes no text (see the controls' nominal font metric): the server is only its enums, which the
// text controls take.
class TextServer : public RefCounted {
    GDCLASS(TextServer, RefCounted)

public:
    enum AutowrapMode {
        AUTOWRAP_OFF = 0,
        AUTOWRAP_ARBITRARY = 1,
        AUTOWRAP_WORD = 2,
        AUTOWRAP_WORD_SMART = 3,
    };

    enum OverrunBehavior {
        OVERRUN_NO_TRIMMING = 0,
        OVERRUN_TRIM_CHAR = 1,
        OVERRUN_TRIM_WORD = 2,
        OVERRUN_TRIM_ELLIPSIS = 3,
        OVERRUN_TRIM_WORD_ELLIPSIS = 4,
    };

protected:
    static void _bind_methods() {}
};

} // namespace godot

VARIANT_ENUM_CAST(godot::TextServer::AutowrapMode);
VARIANT_ENUM_CAST(godot::TextServer::OverrunBehavior);
