/*
 * Builds one SVG document for a batch of games and replaces the output file with it. The text
 * method sizes the grid, then panel makes a MapPanel for each game and passes it to the drawing
 * helpers, so a level and its events share one mapping from metres to pixels. The helpers append
 * to one stream and their order counts, since SVG paints later elements on top: the level comes
 * first, then paths, beams, bursts and keys, and the end mark last.
 */
#include "map_writer.h"

#include "flat.h"
#include "map_panel.h"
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

std::string number(double value) {
    return MapPanel::number(value);
}

constexpr double PANEL = MapPanel::SIZE;
constexpr double MARGIN = MapPanel::MARGIN;
constexpr double TITLE = MapPanel::TITLE;
constexpr double LEGEND_WIDTH = 210.0;
// A batch's games wrap onto rows of this many panels.
constexpr size_t PANELS_PER_ROW = 5;
// In metres: it goes through the panel's scale, unlike the key marks, whose radius is a fixed
// number of pixels.
constexpr float BURST_RADIUS = 3.0f;

// The points in the world's reach only.
void polyline(std::ostringstream &svg, const MapPanel &frame, const std::vector<Vector2> &points, const char *style) {
    // Points are gathered apart from the output, because only at the end is it known whether
    // enough of them remain to make a line.
    std::ostringstream drawn;
    size_t count = 0;
    for (const Vector2 &p : points) {
        // A dropped point leaves no gap: the points on either side of it are joined by a straight
        // stroke.
        if (in_world(p)) {
            drawn << frame.point(p) << " ";
            count++;
        }
    }
    if (count >= 2) {
        svg << "<polyline fill=\"none\" " << style << " points=\"" << drawn.str() << "\"/>\n";
    }
}

void events(std::ostringstream &svg, const MapPanel &frame, const GameRecord &game) {
    // Drones go before the car, so that the car's path stays visible where they cross.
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
        // Times count from the game's own start: a key found at 75.5 in a game started at 60 reads
        // "found at 15.50 s". An unset found_at means the key was never picked up.
        const std::string label =
            key.found_at ? "found at " + number(*key.found_at - game.started_at) + " s" : std::string("not found");
        svg << "<circle cx=\"" << frame.x(key.position.x) << "\" cy=\"" << frame.y(key.position.z)
            << "\" r=\"6\" fill=\"#ffd700\" stroke=\"#8c7000\"/>\n";
        // The label sits 1.5 m to the right of the key and 1.5 m north, which is up on the map, so
        // it moves with the scale.
        svg << "<text x=\"" << frame.x(key.position.x + 1.5f) << "\" y=\"" << frame.y(key.position.z - 1.5f)
            << "\" font-size=\"11\">" << label << "</text>\n";
    }
}

// A null label tells game_end to draw no mark, which covers a game that reached the exit and one
// still being played. A new outcome needs a case here to get a mark.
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
void game_end(std::ostringstream &svg, const MapPanel &frame, const GameRecord &game) {
    const char *label = end_label(game.outcome);
    if (label == nullptr || !game.end_position || !in_world(*game.end_position)) {
        return;
    }
    const Vector3 &at = *game.end_position;
    const std::string x = frame.x(at.x);
    const std::string y = frame.y(at.z);
    // The cross and its label are drawn around a local origin and moved into place by the group's
    // transform, so their size in pixels does not depend on the level.
    svg << "<g class=\"game-end\" data-outcome=\"" << outcome_name(game.outcome) << "\" transform=\"translate(" << x
        << "," << y << ")\"><path d=\"M-7,-7L7,7M-7,7L7,-7\" stroke=\"#000\" stroke-width=\"3\"/>"
        << "<text x=\"10\" y=\"-8\" font-size=\"12\" font-weight=\"bold\">" << label << "</text></g>\n";
}

// MapPanel adds the title's height itself, so it gets the same corner as the title text. The
// title's baseline at 20 stays within the 28 pixels kept for it.
void panel(std::ostringstream &svg, const GameRecord &game, double left, double top) {
    const MapPanel frame(game.layout, left, top);
    svg << "<text x=\"" << number(left + MARGIN) << "\" y=\"" << number(top + 20.0)
        << "\" font-size=\"15\" font-weight=\"bold\">game " << game.number << ": " << outcome_name(game.outcome) << ", "
        << game.keys_found() << " keys, " << game.hits_taken() << " hits, " << number(game.sim_seconds())
        << " s</text>\n";
    frame.draw_level(svg, game.layout);
    events(svg, frame, game);
    game_end(svg, frame, game);
}

// The marks repeat by hand the colours used in MapPanel::draw_level, events and game_end, so a
// change of style there has to be made here too.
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
    // Entries start at 28 + 30 = 58, with the heading's baseline 8 pixels higher, and follow each
    // other every 20 pixels.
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
    // Seven games give 5 columns and (7 + 4) / 5 = 2 rows, so the picture is 5 * 640 + 210 = 3410
    // wide and 2 * 668 = 1336 high. Without games there is still room for one panel, which leaves
    // the legend its height.
    const size_t columns = std::clamp<size_t>(games.size(), 1, PANELS_PER_ROW);
    const size_t rows = std::max<size_t>(1, (games.size() + PANELS_PER_ROW - 1) / PANELS_PER_ROW);
    const double width = double(columns) * PANEL + LEGEND_WIDTH;
    const double height = double(rows) * (PANEL + TITLE);
    std::ostringstream svg;
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << number(width) << "\" height=\"" << number(height)
        << "\" viewBox=\"0 0 " << number(width) << " " << number(height) << "\" font-family=\"sans-serif\">\n";
    svg << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    for (size_t i = 0; i < games.size(); i++) {
        // Games fill a row before starting the next: index 6 lands in column 1 of row 1, at 640,
        // 668.
        panel(svg, games[i], double(i % PANELS_PER_ROW) * PANEL, double(i / PANELS_PER_ROW) * (PANEL + TITLE));
    }
    legend(svg, double(columns) * PANEL + 10.0);
    svg << "</svg>\n";
    return svg.str();
}

bool MapWriter::write(const std::string &path, const std::vector<GameRecord> &games, std::string &error) {
    // The whole text is built before the file is touched.
    if (!TextFile::replace(path, text(games))) {
        error = "cannot write the map " + path;
        return false;
    }
    return true;
}

} // namespace host
