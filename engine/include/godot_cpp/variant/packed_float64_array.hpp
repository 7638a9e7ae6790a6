/*
 * Packs doubles, so arguments are stored without any loss of precision.
 */
#pragma once

#include <godot_cpp/variant/packed_array_base.hpp>

namespace godot {

class PackedFloat64Array : public internal::PackedArray<PackedFloat64Array, double> {
public:
    using PackedArray::PackedArray;
};

} // namespace godot
