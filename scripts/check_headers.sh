#!/usr/bin/env bash
# Fails when a binding header brings other names than the binding's header of the same path: every class
# header brings the class database and callable_mp, some only forward-declare the classes they name, and
# the basic names come from the headers the binding defines them in. It also fails when the string
# operators resolve otherwise than the binding's, whose constness makes some expressions ambiguous.
# usage: check_headers.sh <c++ compiler> <include dir>
set -euo pipefail
compiler="$1"
include="$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Compiles a snippet file with only the header before it; prints nothing when the outcome is the expected one.
check() {
    local header="$1" expect="$2" snippet="$3" file
    file="$work/$(echo "$header-$(basename "$snippet")" | tr '/.' '__').cpp"
    printf '#include <godot_cpp/%s>\n#include "%s"\n' "$header" "$snippet" >"$file"
    if "$compiler" -std=c++17 -fsyntax-only -I"$include" "$file" 2>/dev/null; then
        [ "$expect" = compiles ] || echo "$header: '$(cat "$snippet")' compiles, the binding refuses it"
    else
        [ "$expect" = fails ] || echo "$header: '$(cat "$snippet")' does not compile"
    fi
}

cat >"$work/class_database.inc" <<'SNIPPET'
struct Probe : godot::Object {
    GDCLASS(Probe, godot::Object)
public:
    void method() {}
    static void function() {}
protected:
    static void _bind_methods() { godot::ClassDB::bind_method(godot::D_METHOD("method"), &Probe::method); }
};
godot::PropertyInfo probe_property(godot::Variant::INT, "value");
godot::Callable probe(Probe *p) { return callable_mp(p, &Probe::method).bind(callable_mp_static(&Probe::function)); }
SNIPPET

export -f check
export compiler include work
{
    echo "core/class_db.hpp"
    find "$include/godot_cpp/classes" -name '*.hpp' ! -name wrapped.hpp ! -name 'global_constants*.hpp' -printf 'classes/%f\n'
} | sort | xargs -P "$(nproc)" -I{} bash -c 'check "$1" compiles "$work/class_database.inc"' _ {} >"$work/report"

# header, expected outcome, one-line snippet
row=0
while IFS='|' read -r header expect snippet; do
    row=$((row + 1))
    echo "$snippet" >"$work/row$row.inc"
    check "$header" "$expect" "$work/row$row.inc" >>"$work/report"
done <<'LIST'
classes/packed_scene.hpp|fails|static_assert(sizeof(godot::SceneState) > 0);
classes/viewport.hpp|fails|static_assert(sizeof(godot::World3D) > 0);
classes/viewport.hpp|fails|static_assert(sizeof(godot::Control) > 0);
classes/input.hpp|fails|static_assert(sizeof(godot::InputEvent) > 0);
classes/navigation_region3d.hpp|fails|static_assert(sizeof(godot::NavigationMesh) > 0);
classes/navigation_server3d.hpp|fails|static_assert(sizeof(godot::NavigationMesh) > 0);
classes/viewport.hpp|fails|static_assert(sizeof(godot::Camera3D) > 0);
classes/mesh_instance3d.hpp|fails|static_assert(sizeof(godot::Mesh) > 0);
classes/geometry_instance3d.hpp|fails|static_assert(sizeof(godot::Material) > 0);
classes/primitive_mesh.hpp|fails|static_assert(sizeof(godot::Material) > 0);
classes/animation_library.hpp|fails|static_assert(sizeof(godot::Animation) > 0);
classes/animation_mixer.hpp|fails|static_assert(sizeof(godot::AnimationLibrary) > 0);
classes/animation_player.hpp|fails|static_assert(sizeof(godot::Animation) > 0);
core/defs.hpp|compiles|::real_t global_real = 1;
core/defs.hpp|fails|double pi = Math_PI;
core/math.hpp|compiles|double tau = Math_TAU + Math_PI; static_assert(sizeof(CMP_EPSILON) == sizeof(float));
classes/global_constants.hpp|compiles|godot::EulerOrder order = godot::EULER_ORDER_YXZ;
core/math.hpp|compiles|static_assert(godot::CLAMP(5, 0, 3) == 3 && godot::MIN(1, 2.5) == 1.0);
core/class_db.hpp|compiles|enum ProbeKind { PROBE_KIND }; VARIANT_ENUM_CAST(ProbeKind);
core/error_macros.hpp|compiles|void probe(int *p) { DEV_ASSERT(p != nullptr); }
variant/variant.hpp|fails|godot::String probe(const godot::String &s) { return s + "x"; }
variant/variant.hpp|compiles|godot::String probe(const godot::String &s) { godot::String t = s; return godot::String("x") + s + (t + "x") + ("x" + s); }
variant/variant.hpp|fails|bool probe(const godot::StringName &n) { return n == "x"; }
variant/variant.hpp|fails|godot::String probe(const godot::StringName &n) { return n + "x"; }
variant/variant.hpp|compiles|bool probe(const godot::StringName &n) { return n == godot::StringName("x") && "x" == n && n + godot::String("x") == n + n; }
variant/variant.hpp|fails|bool probe(const godot::NodePath &p) { return p == "x"; }
variant/variant.hpp|compiles|bool probe(const godot::NodePath &p) { return p == godot::NodePath("x") && p != godot::Variant(p); }
LIST

if [ -s "$work/report" ]; then
    cat "$work/report"
    exit 1
fi
echo "binding headers bring what the binding's do"
