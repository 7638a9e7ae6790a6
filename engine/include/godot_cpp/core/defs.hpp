#pragma once

#include <cstddef>
#include <cstdint>

// Build-wide basics shared by every header of the binding layer.

#ifndef GDE_EXPORT
#if defined(_WIN32)
#define GDE_EXPORT __declspec(dllexport)
#else
#define GDE_EXPORT __attribute__((visibility("default")))
#endif
#endif

#ifndef _FORCE_INLINE_
#define _FORCE_INLINE_ inline
#endif

namespace godot {

#ifdef REAL_T_IS_DOUBLE
typedef double real_t;
#else
typedef float real_t;
#endif

} // namespace godot

// Also outside the namespace, as the binding keeps it for older code.
using real_t = godot::real_t;
