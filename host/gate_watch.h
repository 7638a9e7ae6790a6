#pragma once

#include "solid.h"

#include <optional>
#include <vector>

namespace host {

// Watches the bodies that move, the way a player watches a gate go up and down before driving under it. A body
// that always stays in the car's height band is in the way wherever it is; one that leaves the band now and then is
// a gate, open while it is out of the band, and expected to stay open as long as it stayed open the time before.
class GateWatch {
public:
    GateWatch(float band_low, float band_high) : band_low(band_low), band_high(band_high) {}

    // Each frame, the moving bodies' solids, in the same order every frame.
    void watch(const std::vector<Solid> &solids, double now);
    // The solids in the way where they are, of the bodies that never left the band; gates are waited for instead.
    const std::vector<Solid> &obstacles() const { return standing; }
    // The gates, each with the seconds it is expected to stay open from now: none while it is down, or before it has
    // been seen open from start to end once.
    struct Gate {
        Solid solid;
        std::optional<double> open_for;
    };
    // Valid until the next call, which reuses its room.
    const std::vector<Gate> &gates(double now);

private:
    struct Seen {
        Solid solid;
        bool in_band = false;
        bool ever_out = false;
        double opened_at = 0.0;
        std::optional<double> last_open_length;
    };

    float band_low;
    float band_high;
    std::vector<Seen> seen;
    // What obstacles and gates give, kept so that each frame reuses their room.
    std::vector<Solid> standing;
    std::vector<Gate> found_gates;

    bool in_band(const Solid &solid) const;
};

} // namespace host
