#include "map_writer.h"

#include "flat.h"
#include "text_file.h"
#include "world_reach.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace host {

using godot::Vector2;
using godot::Vector3;

namespace {

constexpr double PANEL = 640.0;
constexpr double MARGIN = 30.0;
constexpr double TITLE = 28.0;
constexpr double LEGEND_WIDTH = 210.0;
// A batch's games wrap onto rows of this many panels.
constexpr size_t PANELS_PER_ROW = 5;
// Shapes lower than this over the spawn height are ground, not obstacles.
constexpr float GROUND_TOP = 0.3f;
constexpr float BURST_RADIUS = 3.0f;

std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof(text), "%.2f", value);
    return text;
}

// World x to the right, world -z (north) up, in one panel's pixels.
class PanelFrame {
public:
    PanelFrame(const LevelLayout &layout, double left, double top) : left(left), top(top + TITLE) {
        Vector2 low;
        Vector2 high;
        if (!Solid::flat_bounds(layout.static_solids, low, high)) {
            low = Vector2(-50.0f, -50.0f);
            high = Vector2(50.0f, 50.0f);
        }
        origin = low;
        scale = (PANEL - 2.0 * MARGIN) / std::max(1.0, double(std::max(high.x - low.x, high.y - low.y)));
    }

    std::string x(float world_x) const { return number(left + MARGIN + (world_x - origin.x) * scale); }
    std::string y(float world_z) const { return number(top + MARGIN + (world_z - origin.y) * scale); }
    std::string point(const Vector2 &p) const { return x(p.x) + "," + y(p.y); }
    std::string length(float metres) const { return number(metres * scale); }

private:
    double left;
    double top;
    Vector2 origin;
    double scale = 1.0;
};

void solid_shape(std::ostringstream &svg, const PanelFrame &frame, const Solid &solid, const char *style) {
    if (!solid.in_world()) {
        return;
    }
    if (solid.kind != Solid::Kind::Box) {
        svg << "<circle cx=\"" << frame.x(solid.transform.origin.x) << "\" cy=\"" << frame.y(solid.transform.origin.z)
            << "\" r=\"" << frame.length(solid.radius * solid.transform.basis.get_column(0).length()) << "\" " << style
            << "/>\n";
        return;
    }
    const Vector3 x = solid.transform.basis.get_column(0) * solid.half_extents.x;
    const Vector3 z = solid.transform.basis.get_column(2) * solid.half_extents.z;
    const Vector3 &c = solid.transform.origin;
    svg << "<polygon points=\"" << frame.point(flat(c - x - z)) << " " << frame.point(flat(c + x - z)) << " "
        << frame.point(flat(c + x + z)) << " " << frame.point(flat(c - x + z)) << "\" " << style << "/>\n";
}

// The points in the world's reach only.
void polyline(std::ostringstream &svg, const PanelFrame &frame, const std::vector<Vector2> &points, const char *style) {
    std::ostringstream drawn;
    size_t count = 0;
    for (const Vector2 &p : points) {
        if (in_world(p)) {
            drawn << frame.point(p) << " ";
            count++;
        }
    }
    if (count >= 2) {
        svg << "<polyline fill=\"none\" " << style << " points=\"" << drawn.str() << "\"/>\n";
    }
}

void statics(std::ostringstream &svg, const PanelFrame &frame, const LevelLayout &layout) {
    const float ground = layout.player_spawns.empty() ? 0.0f : layout.player_spawns.front().y;
    for (const Solid &solid : layout.static_solids) {
        float low = 0.0f;
        float high = 0.0f;
        solid.vertical_span(low, high);
        const bool is_ground = high < ground + GROUND_TOP;
        solid_shape(svg, frame, solid,
                    is_ground ? "fill=\"#dfe9d2\" stroke=\"none\"" : "fill=\"#8a8580\" stroke=\"#5a5550\"");
    }
}

void fixtures(std::ostringstream &svg, const PanelFrame &frame, const LevelLayout &layout) {
    if (layout.has_exit) {
        solid_shape(svg, frame, layout.exit, "fill=\"#3cb043\" fill-opacity=\"0.6\" stroke=\"#1e6b22\"");
    }
    for (const TurretView &turret : layout.turrets) {
        svg << "<circle cx=\"" << frame.x(turret.position.x) << "\" cy=\"" << frame.y(turret.position.z) << "\" r=\""
            << frame.length(turret.range)
            << "\" fill=\"#d62728\" fill-opacity=\"0.06\" stroke=\"#d62728\" stroke-dasharray=\"6 4\"/>\n";
        svg << "<rect x=\"" << frame.x(turret.position.x - 0.8f) << "\" y=\"" << frame.y(turret.position.z - 0.8f)
            << "\" width=\"" << frame.length(1.6f) << "\" height=\"" << frame.length(1.6f) << "\" fill=\"#d62728\"/>\n";
    }
    for (const Vector3 &spawn : layout.player_spawns) {
        svg << "<circle cx=\"" << frame.x(spawn.x) << "\" cy=\"" << frame.y(spawn.z)
            << "\" r=\"5\" fill=\"#2ca02c\"/>\n";
    }
    for (const Vector3 &spawn : layout.enemy_spawns) {
        svg << "<circle cx=\"" << frame.x(spawn.x) << "\" cy=\"" << frame.y(spawn.z)
            << "\" r=\"4\" fill=\"none\" stroke=\"#ff7f0e\"/>\n";
    }
}

void events(std::ostringstream &svg, const PanelFrame &frame, const GameRecord &game) {
    for (const auto &[id, path] : game.drone_paths) {
        polyline(svg, frame, path, "stroke=\"#9467bd\" stroke-width=\"1.2\"");
    }
    polyline(svg, frame, game.car_path, "stroke=\"#1f77b4\" stroke-width=\"2.2\"");
    for (const BeamRecord &beam : game.beams) {
        svg << "<line x1=\"" << frame.x(beam.from.x) << "\" y1=\"" << frame.y(beam.from.z) << "\" x2=\""
            << frame.x(beam.to.x) << "\" y2=\"" << frame.y(beam.to.z)
            << "\" stroke=\"#e41a1c\" stroke-width=\"1.5\"/>\n";
    }
    for (const BurstRecord &burst : game.explosions) {
        svg << "<circle cx=\"" << frame.x(burst.position.x) << "\" cy=\"" << frame.y(burst.position.z) << "\" r=\""
            << frame.length(BURST_RADIUS) << "\" fill=\"#ff9900\" fill-opacity=\"0.45\" stroke=\"#cc6600\"/>\n";
    }
    for (const KeyRecord &key : game.keys) {
        const std::string label =
            key.found_at ? "found at " + number(*key.found_at - game.started_at) + " s" : std::string("not found");
        svg << "<circle cx=\"" << frame.x(key.position.x) << "\" cy=\"" << frame.y(key.position.z)
            << "\" r=\"6\" fill=\"#ffd700\" stroke=\"#8c7000\"/>\n";
        svg << "<text x=\"" << frame.x(key.position.x + 1.5f) << "\" y=\"" << frame.y(key.position.z - 1.5f)
            << "\" font-size=\"11\">" << label << "</text>\n";
    }
}

const char *end_label(Outcome outcome) {
    switch (outcome) {
    case Outcome::CarDestroyed:
        return "destroyed here";
    case Outcome::CarLost:
        return "car lost here";
    case Outcome::Stuck:
        return "stuck here";
    case Outcome::TimeLimit:
        return "out of time here";
    case Outcome::FrameLimit:
        return "out of frames here";
    case Outcome::ExitReached:
    case Outcome::Playing:
        break;
    }
    return nullptr;
}

// Where the car was last seen, for a game that did not end at the exit.
void game_end(std::ostringstream &svg, const PanelFrame &frame, const GameRecord &game) {
    const char *label = end_label(game.outcome);
    if (label == nullptr || !game.end_position || !in_world(*game.end_position)) {
        return;
    }
    const Vector3 &at = *game.end_position;
    const std::string x = frame.x(at.x);
    const std::string y = frame.y(at.z);
    svg << "<g class=\"game-end\" data-outcome=\"" << outcome_name(game.outcome) << "\" transform=\"translate(" << x
        << "," << y << ")\"><path d=\"M-7,-7L7,7M-7,7L7,-7\" stroke=\"#000\" stroke-width=\"3\"/>"
        << "<text x=\"10\" y=\"-8\" font-size=\"12\" font-weight=\"bold\">" << label << "</text></g>\n";
}

void panel(std::ostringstream &svg, const GameRecord &game, double left, double top) {
    const PanelFrame frame(game.layout, left, top);
    svg << "<text x=\"" << number(left + MARGIN) << "\" y=\"" << number(top + 20.0)
        << "\" font-size=\"15\" font-weight=\"bold\">game " << game.number << ": " << outcome_name(game.outcome) << ", "
        << game.keys_found() << " keys, " << game.hits_taken() << " hits, " << number(game.sim_seconds())
        << " s</text>\n";
    statics(svg, frame, game.layout);
    fixtures(svg, frame, game.layout);
    events(svg, frame, game);
    game_end(svg, frame, game);
}

void legend(std::ostringstream &svg, double left) {
    struct Entry {
        const char *mark;
        const char *label;
    };
    const Entry entries[] = {
        {"<rect width=\"14\" height=\"10\" fill=\"#8a8580\"/>", "walls and obstacles"},
        {"<circle cx=\"7\" cy=\"5\" r=\"5\" fill=\"#2ca02c\"/>", "player spawn point"},
        {"<circle cx=\"7\" cy=\"5\" r=\"4\" fill=\"none\" stroke=\"#ff7f0e\"/>", "key and enemy spawn point"},
        {"<circle cx=\"7\" cy=\"5\" r=\"5\" fill=\"#ffd700\" stroke=\"#8c7000\"/>", "key, and when it was found"},
        {"<rect width=\"10\" height=\"10\" fill=\"#d62728\"/>", "turret and its sight (dashed)"},
        {"<rect width=\"14\" height=\"10\" fill=\"#3cb043\"/>", "exit"},
        {"<line x2=\"14\" y1=\"5\" y2=\"5\" stroke=\"#1f77b4\" stroke-width=\"2.2\"/>", "the car's path"},
        {"<line x2=\"14\" y1=\"5\" y2=\"5\" stroke=\"#9467bd\"/>", "drones' paths"},
        {"<line x2=\"14\" y1=\"5\" y2=\"5\" stroke=\"#e41a1c\" stroke-width=\"1.5\"/>", "turret beams"},
        {"<circle cx=\"7\" cy=\"5\" r=\"5\" fill=\"#ff9900\" fill-opacity=\"0.45\"/>", "explosions"},
        {"<path d=\"M2,0L12,10M2,10L12,0\" stroke=\"#000\" stroke-width=\"2\"/>", "where a game ended"},
    };
    double y = TITLE + MARGIN;
    svg << "<text x=\"" << number(left) << "\" y=\"" << number(y - 8.0) << "\" font-size=\"13\" font-weight=\"bold\">"
        << "Legend</text>\n";
    for (const Entry &entry : entries) {
        svg << "<g transform=\"translate(" << number(left) << "," << number(y) << ")\">" << entry.mark
            << "<text x=\"20\" y=\"10\" font-size=\"12\">" << entry.label << "</text></g>\n";
        y += 20.0;
    }
}

} // namespace

std::string MapWriter::text(const std::vector<GameRecord> &games) {
    const size_t columns = std::clamp<size_t>(games.size(), 1, PANELS_PER_ROW);
    const size_t rows = std::max<size_t>(1, (games.size() + PANELS_PER_ROW - 1) / PANELS_PER_ROW);
    const double width = double(columns) * PANEL + LEGEND_WIDTH;
    const double height = double(rows) * (PANEL + TITLE);
    std::ostringstream svg;
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << number(width) << "\" height=\"" << number(height)
        << "\" viewBox=\"0 0 " << number(width) << " " << number(height) << "\" font-family=\"sans-serif\">\n";
    svg << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    for (size_t i = 0; i < games.size(); i++) {
        panel(svg, games[i], double(i % PANELS_PER_ROW) * PANEL, double(i / PANELS_PER_ROW) * (PANEL + TITLE));
    }
    legend(svg, double(columns) * PANEL + 10.0);
    svg << "</svg>\n";
    return svg.str();
}

bool MapWriter::write(const std::string &path, const std::vector<GameRecord> &games, std::string &error) {
    if (!TextFile::replace(path, text(games))) {
        error = "cannot write the map " + path;
        return false;
    }
    return true;
}

} // namespace host
