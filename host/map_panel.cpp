/*
 * Draws one level from above into an SVG stream. The constructor fits the flat bounds of the
 * static solids into the panel and keeps one origin and one scale, through which the drawing
 * methods turn metres into pixels. SVG paints later elements over earlier ones, so draw_level
 * writes solids first and the exit, turrets and spawn points after them.
 */
#include "map_panel.h"

#include "flat.h"

#include <algorithm>
#include <cstdio>

namespace host {

using godot::Vector2;
using godot::Vector3;

namespace {
// Shapes lower than this over the spawn height are ground, not obstacles.
constexpr float GROUND_TOP = 0.3f;
} // namespace

// The stored top already lies below the title line, so callers pass the panel's outer corner.
MapPanel::MapPanel(const LevelLayout &layout, double left, double top) : left(left), top(top + TITLE) {
    Vector2 low;
    Vector2 high;
    // With no bounds to fit, a 100 m square around the world's origin is shown, at 580 / 100 = 5.8
    // pixels a metre.
    if (!Solid::flat_bounds(layout.static_solids, low, high)) {
        low = Vector2(-50.0f, -50.0f);
        high = Vector2(50.0f, 50.0f);
    }
    origin_ = low;
    // The longer side sets the scale for both axes, so shapes keep their proportions: a level of
    // 116 by 58 m gets 5 pixels a metre and fills 580 by 290. The floor of 1 m keeps a tiny or
    // empty extent from dividing by zero.
    scale_ = (SIZE - 2.0 * MARGIN) / std::max(1.0, double(std::max(high.x - low.x, high.y - low.y)));
}

std::string MapPanel::number(double value) {
    char text[32];
    std::snprintf(text, sizeof(text), "%.2f", value);
    return text;
}

void MapPanel::draw_solid(std::ostringstream &svg, const Solid &solid, const char *style) const {
    if (!solid.in_world()) {
        return;
    }
    if (solid.kind != Solid::Kind::Box) {
        svg << "<circle cx=\"" << x(solid.transform.origin.x) << "\" cy=\"" << y(solid.transform.origin.z) << "\" r=\""
            << length(solid.radius * solid.transform.basis.get_column(0).length()) << "\" " << style << "/>\n";
        return;
    }
    // The basis columns carry the solid's turn and scale, so the half extents become world
    // vectors. The corners go round in order, otherwise the outline would cross itself.
    const Vector3 half_x = solid.transform.basis.get_column(0) * solid.half_extents.x;
    const Vector3 half_z = solid.transform.basis.get_column(2) * solid.half_extents.z;
    const Vector3 &c = solid.transform.origin;
    svg << "<polygon points=\"" << point(flat(c - half_x - half_z)) << " " << point(flat(c + half_x - half_z)) << " "
        << point(flat(c + half_x + half_z)) << " " << point(flat(c - half_x + half_z)) << "\" " << style << "/>\n";
}

void MapPanel::draw_level(std::ostringstream &svg, const LevelLayout &layout) const {
    const float ground = layout.player_spawns.empty() ? 0.0f : layout.player_spawns.front().y;
    for (const Solid &solid : layout.static_solids) {
        float low = 0.0f;
        float high = 0.0f;
        solid.vertical_span(low, high);
        // With the first spawn at height 1.0, a solid whose top is at 1.2 is drawn as ground and
        // one reaching 1.5 as an obstacle.
        const bool is_ground = high < ground + GROUND_TOP;
        draw_solid(svg, solid, is_ground ? "fill=\"#dfe9d2\" stroke=\"none\"" : "fill=\"#8a8580\" stroke=\"#5a5550\"");
    }
    if (layout.has_exit) {
        draw_solid(svg, layout.exit, "fill=\"#3cb043\" fill-opacity=\"0.6\" stroke=\"#1e6b22\"");
    }
    for (const TurretView &turret : layout.turrets) {
        svg << "<circle cx=\"" << x(turret.position.x) << "\" cy=\"" << y(turret.position.z) << "\" r=\""
            << length(turret.range)
            << "\" fill=\"#d62728\" fill-opacity=\"0.06\" stroke=\"#d62728\" stroke-dasharray=\"6 4\"/>\n";
        // A rect is placed by its corner, so half of its 1.6 m side is taken off to centre it on
        // the turret.
        svg << "<rect x=\"" << x(turret.position.x - 0.8f) << "\" y=\"" << y(turret.position.z - 0.8f) << "\" width=\""
            << length(1.6f) << "\" height=\"" << length(1.6f) << "\" fill=\"#d62728\"/>\n";
    }
    for (const Vector3 &spawn : layout.player_spawns) {
        svg << "<circle cx=\"" << x(spawn.x) << "\" cy=\"" << y(spawn.z) << "\" r=\"5\" fill=\"#2ca02c\"/>\n";
    }
    for (const Vector3 &spawn : layout.enemy_spawns) {
        svg << "<circle cx=\"" << x(spawn.x) << "\" cy=\"" << y(spawn.z)
            << "\" r=\"4\" fill=\"none\" stroke=\"#ff7f0e\"/>\n";
    }
}

} // namespace host
