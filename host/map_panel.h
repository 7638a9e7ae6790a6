#pragma once

#include "world_view.h"

#include <godot_cpp/variant/vector2.hpp>

#include <sstream>
#include <string>

namespace host {

// One level seen from above in SVG: world x to the right, world -z (north) up, the level's static shapes filling a
// square panel under a title line. The map draws a panel per game, the replay page one at a time.
class MapPanel {
public:
    static constexpr double SIZE = 640.0;
    static constexpr double MARGIN = 30.0;
    static constexpr double TITLE = 28.0;

    MapPanel(const LevelLayout &layout, double left, double top);

    // In pixels, with two decimals.
    std::string x(float world_x) const { return number(pixel_x(world_x)); }
    std::string y(float world_z) const { return number(pixel_y(world_z)); }
    std::string point(const godot::Vector2 &p) const { return x(p.x) + "," + y(p.y); }
    std::string length(float metres) const { return number(metres * scale_); }
    double pixel_x(float world_x) const { return left + MARGIN + (world_x - origin_.x) * scale_; }
    double pixel_y(float world_z) const { return top + MARGIN + (world_z - origin_.y) * scale_; }
    double scale() const { return scale_; }

    // What stays put: the static shapes (walls and obstacles grey, ground pale), the exit, turrets and their sight,
    // and the spawn points.
    void draw_level(std::ostringstream &svg, const LevelLayout &layout) const;
    // A shape in the world's reach, outlined from above.
    void draw_solid(std::ostringstream &svg, const Solid &solid, const char *style) const;

    static std::string number(double value);

private:
    double left;
    double top;
    godot::Vector2 origin_;
    double scale_ = 1.0;
};

} // namespace host
