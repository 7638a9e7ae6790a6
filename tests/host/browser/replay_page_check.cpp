// Opens the replay page of a run in headless Chromium at three moments of the run, and checks that the car is drawn
// where the run's report puts it then: by the page's own account of the car (data attributes), and by the car's
// colour in a screenshot. Without a Chromium that opens a page it says why and exits 77, which CTest counts as skipped.

#include <nlohmann/json.hpp>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int SKIPPED = 77;
// The car's colour on the page, and how far its drawing may lie from where the page says it is.
constexpr unsigned char CAR_RED = 255, CAR_GREEN = 0, CAR_BLUE = 255;
constexpr double PIXEL_TOLERANCE = 4.0;

// A moment of the run the report places the car at.
struct Moment {
    double at = 0.0;
    double x = 0.0;
    double z = 0.0;
    // Metres: a key is taken from a little way off, a hit and the end are where the car was.
    double tolerance = 0.0;
    std::string what;
};

std::string quoted(const std::string &text) {
    std::string result = "'";
    for (const char c : text) {
        result += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return result + "'";
}

std::optional<std::string> find_chromium() {
    if (const char *given = std::getenv("ROVANEL_CHROMIUM")) {
        return access(given, X_OK) == 0 ? std::optional<std::string>(given) : std::nullopt;
    }
    const char *path = std::getenv("PATH");
    std::istringstream folders(path != nullptr ? path : "/usr/bin");
    for (std::string folder; std::getline(folders, folder, ':');) {
        for (const char *name : {"chromium", "chromium-browser"}) {
            const fs::path candidate = fs::path(folder) / name;
            if (access(candidate.c_str(), X_OK) == 0) {
                return candidate.string();
            }
        }
    }
    return std::nullopt;
}

std::string read_file(const fs::path &path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// What the command printed, or nothing when it failed.
std::optional<std::string> output_of(const std::string &command) {
    FILE *pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return std::nullopt;
    }
    std::string text;
    char buffer[65536];
    for (size_t read = 0; (read = fread(buffer, 1, sizeof(buffer), pipe)) > 0;) {
        text.append(buffer, read);
    }
    return pclose(pipe) == 0 ? std::optional<std::string>(text) : std::nullopt;
}

class Browser {
public:
    Browser(std::string program, fs::path profile) : program(std::move(program)), profile(std::move(profile)) {}

    // A fresh profile each time, nothing fetched, no sandbox only as root (where it cannot start).
    std::string command(const std::string &action, const std::string &url) const {
        std::string line = "timeout 120 " + quoted(program) +
                           " --headless --disable-gpu --no-first-run --disable-background-networking"
                           " --disable-component-update --disable-sync --hide-scrollbars --force-device-scale-factor=1"
                           " --window-size=1280,710 --virtual-time-budget=2000 --user-data-dir=" +
                           quoted(profile.string());
        if (geteuid() == 0) {
            line += " --no-sandbox";
        }
        return line + " " + action + " " + quoted(url) + " 2>" + quoted(log().string());
    }

    // Whether the browser opens a page at all (it may be installed and still not start: no display libraries, a
    // sandbox it cannot make); when not, why, from the last line it wrote.
    bool runs(std::string &why) const {
        const std::optional<std::string> dom = output_of(command("--dump-dom", "data:text/html,<p>ready</p>"));
        if (dom && dom->find("<p>ready</p>") != std::string::npos) {
            return true;
        }
        std::istringstream lines(read_file(log()));
        why = "it wrote nothing";
        for (std::string line; std::getline(lines, line);) {
            if (!line.empty()) {
                why = line;
            }
        }
        return false;
    }

private:
    fs::path log() const { return profile.parent_path() / "chromium.log"; }

    std::string program;
    fs::path profile;
};

std::vector<Moment> moments_of(const nlohmann::json &report) {
    std::vector<Moment> all;
    for (const nlohmann::json &game : report.at("games")) {
        const double start = game.at("started_at").get<double>();
        for (const nlohmann::json &key : game.at("keys")) {
            if (!key.at("found_at").is_null()) {
                all.push_back(Moment{start + key.at("found_at").get<double>(), key.at("position")[0].get<double>(),
                                     key.at("position")[2].get<double>(), 4.0, "a key found"});
            }
        }
        for (const nlohmann::json &hit : game.at("hits")) {
            all.push_back(Moment{start + hit.at("at").get<double>(), hit.at("car_position")[0].get<double>(),
                                 hit.at("car_position")[2].get<double>(), 1.0, "a hit"});
        }
        if (!game.at("end_position").is_null()) {
            all.push_back(Moment{start + game.at("sim_seconds").get<double>(), game.at("end_position")[0].get<double>(),
                                 game.at("end_position")[2].get<double>(), 0.5, "the game's end"});
        }
    }
    std::sort(all.begin(), all.end(), [](const Moment &a, const Moment &b) { return a.at < b.at; });
    if (all.size() <= 3) {
        return all;
    }
    return {all.front(), all[all.size() / 2], all.back()};
}

std::optional<double> attribute(const std::string &tag, const std::string &name) {
    std::smatch match;
    if (!std::regex_search(tag, match, std::regex(name + "=\"(-?[0-9.]+)\""))) {
        return std::nullopt;
    }
    return std::stod(match.str(1));
}

// The centre of the pixels of the car's colour, and how many there are.
bool car_pixels(const fs::path &png, double &x, double &y, int &count) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, png.c_str())) {
        return false;
    }
    image.format = PNG_FORMAT_RGB;
    std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        return false;
    }
    double sum_x = 0.0;
    double sum_y = 0.0;
    count = 0;
    for (unsigned row = 0; row < image.height; row++) {
        for (unsigned column = 0; column < image.width; column++) {
            const unsigned char *p = &pixels[(size_t(row) * image.width + column) * 3];
            if (p[0] == CAR_RED && p[1] == CAR_GREEN && p[2] == CAR_BLUE) {
                sum_x += column + 0.5;
                sum_y += row + 0.5;
                count++;
            }
        }
    }
    x = count > 0 ? sum_x / count : 0.0;
    y = count > 0 ? sum_y / count : 0.0;
    return true;
}

// The game on at the moment: where its panel puts world x and z on the stage.
struct Panel {
    double x0 = 0.0;
    double z0 = 0.0;
    double scale = 0.0;
};

std::optional<Panel> panel_at(const nlohmann::json &replay, double at) {
    for (const nlohmann::json &game : replay.at("games")) {
        if (at >= game.at("start").get<double>() && at <= game.at("end").get<double>()) {
            const nlohmann::json &panel = game.at("panel");
            return Panel{panel.at("x0").get<double>(), panel.at("z0").get<double>(), panel.at("scale").get<double>()};
        }
    }
    return std::nullopt;
}

// What the page says it shows: where the car is in the world, where the stage lies on the screen.
struct Shown {
    double x = 0.0;
    double z = 0.0;
    double left = 0.0;
    double top = 0.0;
};

bool number_of(const std::string &dom, const std::string &element, const std::string &name, double &value) {
    std::smatch tag;
    if (!std::regex_search(dom, tag, std::regex("<[a-z]+ id=\"" + element + "\"[^>]*>"))) {
        return false;
    }
    const std::optional<double> found = attribute(tag.str(), name);
    value = found.value_or(0.0);
    return found.has_value();
}

bool shown_in(const std::string &dom, Shown &shown) {
    return number_of(dom, "car", "data-x", shown.x) && number_of(dom, "car", "data-z", shown.z) &&
           number_of(dom, "stage", "data-screen-left", shown.left) &&
           number_of(dom, "stage", "data-screen-top", shown.top);
}

bool check(const Browser &browser, const fs::path &page, const nlohmann::json &replay, const fs::path &shot,
           const Moment &moment) {
    // Down to the millisecond, so that the end of a game is still in it.
    const double at = std::floor(moment.at * 1000.0) / 1000.0;
    char time[32];
    std::snprintf(time, sizeof(time), "%.3f", at);
    const std::string url = "file://" + fs::absolute(page).string() + "#t=" + time;
    std::cout << "at " << time << " s (" << moment.what << "): the report puts the car at (" << moment.x << ", "
              << moment.z << ")\n";
    const std::optional<Panel> panel = panel_at(replay, at);
    if (!panel) {
        std::cout << "  the page has no game then\n";
        return false;
    }
    if (!output_of(browser.command("--screenshot=" + quoted(shot.string()), url))) {
        std::cout << "  chromium could not take the screenshot\n";
        return false;
    }
    const std::optional<std::string> dom = output_of(browser.command("--dump-dom", url));
    Shown shown;
    if (!dom || !shown_in(*dom, shown)) {
        std::cout << "  the page draws no car then\n";
        return false;
    }
    const double off = std::hypot(shown.x - moment.x, shown.z - moment.z);
    // Where the level's panel puts that place on the screen, as the map draws the level.
    const double expected_x = shown.left + panel->x0 + shown.x * panel->scale;
    const double expected_y = shown.top + panel->z0 + shown.z * panel->scale;
    std::cout << "  the page shows it at (" << shown.x << ", " << shown.z << "), " << off << " m off: pixel ("
              << expected_x << ", " << expected_y << ")\n";
    double pixel_x = 0.0;
    double pixel_y = 0.0;
    int count = 0;
    if (!car_pixels(shot, pixel_x, pixel_y, count)) {
        std::cout << "  cannot read the screenshot " << shot << "\n";
        return false;
    }
    const double pixel_off = std::hypot(pixel_x - expected_x, pixel_y - expected_y);
    std::cout << "  the screenshot " << shot.filename() << " has " << count << " pixels of the car's colour round ("
              << pixel_x << ", " << pixel_y << "), " << pixel_off << " px off\n";
    return off <= moment.tolerance && count >= 20 && pixel_off <= PIXEL_TOLERANCE;
}

// The page's own data, as it holds it.
nlohmann::json replay_data(const std::string &page) {
    const std::string start = "<script id=\"replay-data\" type=\"application/json\">";
    const size_t from = page.find(start);
    if (from == std::string::npos) {
        return nullptr;
    }
    const size_t begin = from + start.size();
    return nlohmann::json::parse(page.substr(begin, page.find("</script>", begin) - begin));
}

} // namespace

// replay_page_check PLAYER FOLDER: plays a game with PLAYER and keeps the page, the report and the screenshots in
// FOLDER.
int main(int argc, char **argv) {
    if (argc != 3) {
        std::cerr << "usage: replay_page_check PLAYER FOLDER\n";
        return 2;
    }
    const std::optional<std::string> chromium = find_chromium();
    if (!chromium) {
        std::cout << "Chromium is not installed (no chromium on PATH, nor ROVANEL_CHROMIUM): skipped\n";
        return SKIPPED;
    }
    const fs::path folder = argv[2];
    fs::remove_all(folder);
    fs::create_directories(folder);
    const Browser browser(*chromium, folder / "profile");
    std::string why;
    if (!browser.runs(why)) {
        std::cout << "Chromium (" << *chromium << ") cannot open a page: " << why << ": skipped\n";
        return SKIPPED;
    }
    const fs::path page = folder / "replay.html";
    const fs::path report_file = folder / "report.json";
    const std::string play = quoted(argv[1]) + " --seconds 60 --quiet --report " + quoted(report_file.string()) +
                             " --replay " + quoted(page.string()) + " >/dev/null";
    if (std::system(play.c_str()) != 0) {
        std::cout << "rovanel-play failed: " << play << "\n";
        return 1;
    }
    const std::vector<Moment> moments = moments_of(nlohmann::json::parse(read_file(report_file)));
    if (moments.size() < 3) {
        std::cout << "the run has fewer than three moments with the car's place\n";
        return 1;
    }
    const nlohmann::json replay = replay_data(read_file(page));
    if (replay.is_null()) {
        std::cout << "the page holds no replay data\n";
        return 1;
    }
    bool all = true;
    for (size_t i = 0; i < moments.size(); i++) {
        all = check(browser, page, replay, folder / ("replay-" + std::to_string(i + 1) + ".png"), moments[i]) && all;
    }
    std::cout << (all ? "the car is drawn where the report puts it\n" : "FAILED\n");
    return all ? 0 : 1;
}
