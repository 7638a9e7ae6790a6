/*
 * Writes the closing lines of a run as plain text and leaves the printing to the caller. The lines
 * on one game, the menu and a run without games are filled in straight from the arguments. The
 * summary of several games first has RunTotals add up the records, then words the sums, the win
 * rate, the spread of keys and hits, and the slowest game.
 */
#include "run_summary.h"

#include "run_totals.h"

#include <cstdio>
#include <map>

namespace host {

std::string RunSummary::no_game_line(double sim_seconds, uint64_t frames) {
    char line[128];
    // The cast matches %llu on platforms where uint64_t is another type; snprintf cuts a line that
    // would overrun the buffer.
    std::snprintf(line, sizeof(line), "no game was played in %.2f s (%llu frames)", sim_seconds,
                  static_cast<unsigned long long>(frames));
    return line;
}

double RunSummary::speed_factor(double sim_seconds, double wall_seconds) {
    // 120 s simulated in 4 s of wall time gives 30, shown as x30. With no wall time measured the
    // factor is 0, which avoids a division by zero.
    return wall_seconds > 0.0 ? sim_seconds / wall_seconds : 0.0;
}

std::string RunSummary::game_line(const GameRecord &game) {
    char line[512];
    std::snprintf(line, sizeof(line),
                  "game %d (seed %llu): %s after %.2f s: %d keys, %d hits, %d cars and %d drones spawned; "
                  "%llu frames in %.2f s wall (x%.0f)",
                  game.number, static_cast<unsigned long long>(game.seed), outcome_name(game.outcome),
                  game.sim_seconds(), game.keys_found(), game.hits_taken(), game.cars_spawned, game.drones_spawned(),
                  static_cast<unsigned long long>(game.frames), game.wall_seconds,
                  speed_factor(game.sim_seconds(), game.wall_seconds));
    return line;
}

namespace {

std::string percent(double share) {
    char text[16];
    // A share of 0.256 becomes "25.6%"; the doubled sign prints one.
    std::snprintf(text, sizeof(text), "%.1f%%", share * 100.0);
    return text;
}

// "0 x1, 3 x15": how many games had each count.
std::string distribution(const std::map<int, int> &counts) {
    std::string text;
    // The map is ordered by key, so the counts come out ascending. With no games the text stays
    // empty.
    for (const auto &[value, games] : counts) {
        text += (text.empty() ? "" : ", ") + std::to_string(value) + " x" + std::to_string(games);
    }
    return text;
}

} // namespace

std::vector<std::string> RunSummary::totals_lines(const std::vector<GameRecord> &games, double sim_seconds,
                                                  double wall_seconds) {
    const RunTotals totals = RunTotals::of(games);
    std::string outcomes;
    for (const Outcome outcome : finished_outcomes()) {
        // Reaching the exit is listed even at zero, so a run without a win says so; other outcomes
        // appear only when they happened.
        if (totals.count(outcome) > 0 || outcome == Outcome::ExitReached) {
            outcomes +=
                (outcomes.empty() ? "" : ", ") + std::to_string(totals.count(outcome)) + " " + outcome_name(outcome);
        }
    }
    char line[512];
    std::snprintf(line, sizeof(line), "%zu games: %s; %d keys, %d hits; %.2f s simulated in %.2f s wall (x%.0f)",
                  games.size(), outcomes.c_str(), totals.keys_found, totals.hits_taken, sim_seconds, wall_seconds,
                  speed_factor(sim_seconds, wall_seconds));
    // The string copies the buffer, which is written again for the slowest game below.
    std::vector<std::string> lines{line};
    const WinRate rate = totals.win_rate();
    lines.push_back("win rate " + percent(rate.rate) + " (" + std::to_string(rate.wins) + " of " +
                    std::to_string(rate.games) + "), 95% Wilson interval " + percent(rate.low) + " to " +
                    percent(rate.high));
    lines.push_back("keys found per game: " + distribution(totals.keys_distribution) +
                    "; hits taken per game: " + distribution(totals.hits_distribution));
    if (totals.slowest != nullptr) {
        const GameRecord &slowest = *totals.slowest;
        std::snprintf(line, sizeof(line), "slowest game: game %d (seed %llu), %.2f s wall for %.2f s simulated",
                      slowest.number, static_cast<unsigned long long>(slowest.seed), slowest.wall_seconds,
                      slowest.sim_seconds());
        lines.push_back(line);
    }
    return lines;
}

std::string RunSummary::menu_line(double sim_seconds) {
    char line[128];
    std::snprintf(line, sizeof(line), "back at the main menu at %.2f s", sim_seconds);
    return line;
}

} // namespace host
