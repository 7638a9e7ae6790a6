/*
 * Turns the recorded games, samples and events into a single HTML page and puts it in a file. For
 * each game, page() draws the level as a hidden SVG group and adds an entry to the JSON data, both
 * from the same MapPanel, so that positions in the data fit the drawing. Events and samples join
 * that data, which is embedded in the page next to the player's style and script. write() builds
 * the whole page first and then hands it to TextFile.
 */
#include "replay_writer.h"

#include "map_panel.h"
#include "replay_player.h"
#include "text_file.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <sstream>

namespace host {

using nlohmann::json;

namespace {

// Centimetres are plenty on a page, and keep it small.
double rounded(double value) {
    // For example 3.14159 becomes 314.159, then 314, then 3.14.
    return std::round(value * 100.0) / 100.0;
}

// Times to the millisecond, all alike, so that a sample at a game's end is within it.
double moment(double seconds) {
    return std::round(seconds * 1000.0) / 1000.0;
}

// Points go into one flat list, two numbers each, without a nested array per point. Whatever reads
// the list has to step through it by the right count.
void add_point(json &list, const godot::Vector2 &point) {
    list.push_back(rounded(point.x));
    list.push_back(rounded(point.y));
}

// A sample is an array without names, so the order is the format: time, car, enemies, drones,
// beams, bursts. The car is four numbers, position then forward, or null when there is none. An
// enemy or a burst takes two numbers, a drone three and a beam four. A change here needs the same
// change in the player's script.
json sample_json(const ReplaySample &sample) {
    const json car = sample.has_car ? json{rounded(sample.car.x), rounded(sample.car.y), rounded(sample.forward.x),
                                           rounded(sample.forward.y)}
                                    : json(nullptr);
    json enemies = json::array();
    for (const godot::Vector2 &enemy : sample.enemy_cars) {
        add_point(enemies, enemy);
    }
    json drones = json::array();
    for (size_t i = 0; i < sample.drones.size(); i++) {
        add_point(drones, sample.drones[i]);
        // The third number of each drone: 1 while it is dropping, else 0. This relies on the
        // recorder filling both lists in step.
        drones.push_back(sample.dropping[i] ? 1 : 0);
    }
    json beams = json::array();
    for (const godot::Vector2 &end : sample.beams) {
        add_point(beams, end);
    }
    json bursts = json::array();
    for (const godot::Vector2 &burst : sample.bursts) {
        add_point(bursts, burst);
    }
    return {moment(sample.at), car, enemies, drones, beams, bursts};
}

json game_json(const GameRecord &game, const MapPanel &panel) {
    // Each key is x, z and the time it was found, or null if it never was. Times here stay on the
    // run's clock, like those of the samples, and are not counted from the game's start.
    json keys = json::array();
    for (const KeyRecord &key : game.keys) {
        keys.push_back({rounded(key.position.x), rounded(key.position.z),
                        key.found_at ? json(moment(*key.found_at)) : json(nullptr)});
    }
    return {{"number", game.number},
            {"seed", game.seed},
            {"start", moment(game.started_at)},
            {"end", moment(game.ended_at)},
            {"outcome", outcome_name(game.outcome)},
            {"panel", {{"x0", panel.pixel_x(0.0f)}, {"z0", panel.pixel_y(0.0f)}, {"scale", panel.scale()}}},
            {"keys", keys}};
}

// JSON inside a script element: "</" would end the element.
std::string script_safe(const std::string &text) {
    // A backslash goes between the two characters, so "</b>" becomes "<\/b>". JSON reads "\/" as a
    // plain "/", so the parsed text is unchanged. A "<" followed by anything else is copied as it
    // is.
    std::string safe;
    safe.reserve(text.size());
    for (size_t i = 0; i < text.size(); i++) {
        safe += text[i];
        if (text[i] == '<' && i + 1 < text.size() && text[i + 1] == '/') {
            safe += '\\';
        }
    }
    return safe;
}

// Kept as text because each one is written twice as it stands, as the button's data-speed value
// and as its label: "0.25" and "0.25x".
const char *const SPEEDS[] = {"0.25", "0.5", "1", "2", "4", "8", "16"};

} // namespace

std::string ReplayWriter::page(const std::vector<GameRecord> &games, const ReplayRecorder &recorder, double duration) {
    json data = {{"duration", duration}, {"interval", ReplayRecorder::INTERVAL}};
    std::ostringstream levels;
    json game_list = json::array();
    for (const GameRecord &game : games) {
        // Each panel has the same origin, so the levels lie on top of one another. That is why
        // each group starts hidden, under an id made from the game's number.
        const MapPanel panel(game.layout, 0.0, 0.0);
        game_list.push_back(game_json(game, panel));
        levels << "<g class=\"level\" id=\"level-" << game.number << "\" style=\"display:none\">\n"
               << "<text x=\"" << MapPanel::MARGIN << "\" y=\"20\" font-size=\"15\" font-weight=\"bold\">game "
               << game.number << " (seed " << game.seed << "): " << outcome_name(game.outcome) << ", "
               << game.keys_found() << " keys, " << game.hits_taken() << " hits, "
               << MapPanel::number(game.sim_seconds()) << " s</text>\n";
        panel.draw_level(levels, game.layout);
        levels << "</g>\n";
    }
    data["games"] = game_list;
    json events = json::array();
    // Already sorted by time. The times are rounded only afterwards, and rounding cannot swap two
    // of them.
    for (const ReplayEvent &event : recorder.events()) {
        events.push_back({moment(event.at), event.kind, event.text});
    }
    data["events"] = events;
    json samples = json::array();
    for (const ReplaySample &sample : recorder.samples()) {
        samples.push_back(sample_json(sample));
    }
    data["samples"] = samples;

    const std::string size = MapPanel::number(MapPanel::SIZE);
    const std::string height = MapPanel::number(MapPanel::SIZE + MapPanel::TITLE);
    std::ostringstream html;
    // SVG paints in document order, so the order of the pieces matters: the white ground first,
    // then the levels, the trail, the keys, the actors, the car and the screen text on top.
    html << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>rovanel replay</title>\n"
         << "<style>\n"
         << REPLAY_PLAYER_STYLE << "</style>\n</head>\n<body>\n"
         << "<div id=\"controls\"><h1>rovanel replay</h1><button id=\"play\">Play</button>";
    for (const char *speed : SPEEDS) {
        html << "<button class=\"speed\" data-speed=\"" << speed << "\">" << speed << "x</button>";
    }
    // The slider gets no maximum here; the run's duration is in the JSON data. The player's script
    // comes last in the body, so the elements and the data before it are already parsed when it
    // runs.
    html << "<input id=\"time\" type=\"range\" min=\"0\" value=\"0\"><span id=\"clock\"></span></div>\n"
         << "<div id=\"main\">\n<svg id=\"stage\" xmlns=\"http://www.w3.org/2000/svg\" width=\"" << size
         << "\" height=\"" << height << "\" viewBox=\"0 0 " << size << " " << height
         << "\" font-family=\"sans-serif\">\n<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n"
         << levels.str() << "<polyline id=\"trail\" fill=\"none\" stroke=\"#1f77b4\" stroke-width=\"2\" points=\"\"/>\n"
         << "<g id=\"keys\"></g>\n<g id=\"actors\"></g>\n"
         // The car in metres, pointing along +z before it is turned: magenta, its windscreen dark.
         << "<g id=\"car\" style=\"display:none\"><rect id=\"car-body\" x=\"-0.95\" y=\"-1.8\" width=\"1.9\" "
            "height=\"3.6\" fill=\"#ff00ff\"/><rect x=\"-0.6\" y=\"1.0\" width=\"1.2\" height=\"0.5\" "
            "fill=\"#4b0082\"/></g>\n"
         << "<text id=\"screen-text\" x=\"" << MapPanel::number(MapPanel::SIZE / 2) << "\" y=\""
         << MapPanel::number(MapPanel::SIZE / 2) << "\" text-anchor=\"middle\"></text>\n</svg>\n"
         << "<div id=\"side\"><div id=\"screen\"></div><div id=\"hud\"></div><ol id=\"timeline\"></ol></div>\n"
         << "</div>\n<script id=\"replay-data\" type=\"application/json\">" << script_safe(data.dump())
         << "</script>\n<script>\n"
         << REPLAY_PLAYER_SCRIPT << "</script>\n</body>\n</html>\n";
    return html.str();
}

bool ReplayWriter::write(const std::string &path, const std::vector<GameRecord> &games, const ReplayRecorder &recorder,
                         double duration, std::string &error) {
    // The error text is set only on failure and is left as it was on success.
    if (!TextFile::replace(path, page(games, recorder, duration))) {
        error = "cannot write the replay " + path;
        return false;
    }
    return true;
}

} // namespace host
