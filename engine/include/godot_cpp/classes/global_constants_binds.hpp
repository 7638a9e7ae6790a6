#pragma once

#include <godot_cpp/classes/global_constants.hpp>
#include <godot_cpp/core/binder_common.hpp>

// The global enums that bound methods take, as Variants.
VARIANT_ENUM_CAST(godot::Side);
VARIANT_ENUM_CAST(godot::HorizontalAlignment);
VARIANT_ENUM_CAST(godot::VerticalAlignment);
