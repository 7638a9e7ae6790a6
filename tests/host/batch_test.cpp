#include "support/host_process.h"
#include "support/proving_ground.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace {

// A game's figures that do not hang on the wall clock or on its place in the run.
nlohmann::json played_figures(nlohmann::json game) {
    game.erase("wall_seconds");
    game.erase("game");
    return game;
}

nlohmann::json report_of(const TempProject &folder, const std::string &name, const std::vector<std::string> &arguments,
                         std::string *out = nullptr) {
    std::vector<std::string> all = arguments;
    all.insert(all.end(), {"--seconds", "20", "--quiet", "--report", folder.file(name)});
    const HostProcess run = HostProcess::run(all);
    EXPECT_EQ(run.status, 0) << run.err;
    if (out != nullptr) {
        *out = run.out;
    }
    return nlohmann::json::parse(HostProcess::read(folder.file(name)));
}

// Each seed's game is its own process: the same game whatever runs beside it, and the game that seed plays alone.
TEST(Batch, EachSeedPlaysTheSameGameWhateverTheJobs) {
    TempProject folder;
    std::string summary;
    const nlohmann::json one_at_a_time = report_of(folder, "one.json", {"--seeds", "1-3", "--jobs", "1"});
    const nlohmann::json all_at_once = report_of(folder, "all.json", {"--games", "3", "--jobs", "3"}, &summary);
    ASSERT_EQ(one_at_a_time["games"].size(), 3u);
    ASSERT_EQ(all_at_once["games"].size(), 3u);
    for (size_t i = 0; i < 3; i++) {
        const nlohmann::json game = played_figures(one_at_a_time["games"][i]);
        EXPECT_EQ(game["seed"], i + 1);
        EXPECT_EQ(game, played_figures(all_at_once["games"][i])) << "seed " << i + 1;
        const nlohmann::json alone = report_of(folder, "alone.json", {"--seed", std::to_string(i + 1)});
        EXPECT_EQ(game, played_figures(alone["games"][0])) << "seed " << i + 1;
    }
    EXPECT_EQ(all_at_once["games_played"], 3);
    EXPECT_EQ(all_at_once["win_rate"]["games"], 3);
    EXPECT_EQ(all_at_once["win_rate"]["interval"], "Wilson score, 95%");
    for (const char *line :
         {"3 games: ", "win rate ", "95% Wilson interval", "keys found per game: ", "slowest game: "}) {
        EXPECT_NE(summary.find(line), std::string::npos) << line << "\n" << summary;
    }
}

// Seeds whose game never came: one line for the run, with each reason once, and a failed status.
TEST(Batch, SeedsWithoutAGameFailTheBatchWithOneLine) {
    ProvingGround project("field");
    std::string level = HostProcess::read(project.file("Levels/field.tscn"));
    level.insert(level.find("[node name=\"Ground\""), 1, '\0');
    project.write("Levels/field.tscn", level);
    const HostProcess run = HostProcess::run({project.root(), "--seeds", "7-9", "--quiet"});
    EXPECT_EQ(run.status, 1);
    const std::vector<std::string> lines = HostProcess::lines(run.err);
    ASSERT_EQ(lines.size(), 1u) << run.err;
    EXPECT_EQ(lines[0].rfind("rovanel-play: played 0 of 3 games: seeds 7, 8, 9: ", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find("NUL byte"), std::string::npos) << lines[0];
}

} // namespace
