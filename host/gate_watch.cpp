/*
 * Sorts moving bodies by whether they were ever seen leaving the height band, and foretells a
 * gate's opening from its last one. watch() updates what is remembered of each body, and gates()
 * reads it for a given time.
 */
#include "gate_watch.h"

namespace host {

bool GateWatch::in_band(const Solid &solid) const {
    return solid.reaches_into(band_low, band_high);
}

void GateWatch::watch(const std::vector<Solid> &solids, double now) {
    // Bodies are told apart by index alone, so a changed count forgets them all.
    if (solids.size() != seen.size()) {
        seen.assign(solids.size(), Seen());
        for (size_t i = 0; i < solids.size(); i++) {
            seen[i].in_band = in_band(solids[i]);
        }
    }
    for (size_t i = 0; i < solids.size(); i++) {
        Seen &body = seen[i];
        const bool now_in_band = in_band(solids[i]);
        if (body.in_band && !now_in_band) {
            body.opened_at = now;
        } else if (!body.in_band && now_in_band && body.ever_out) {
            // Needs an exit seen earlier, since without one opened_at holds no real start.
            body.last_open_length = now - body.opened_at;
        }
        body.ever_out = body.ever_out || (body.in_band && !now_in_band);
        body.in_band = now_in_band;
        body.solid = solids[i];
    }
    standing.clear();
    for (const Seen &body : seen) {
        if (body.in_band && !body.ever_out) {
            standing.push_back(body.solid);
        }
    }
}

const std::vector<GateWatch::Gate> &GateWatch::gates(double now) {
    std::vector<Gate> &found = found_gates;
    found.clear();
    for (const Seen &body : seen) {
        if (!body.ever_out) {
            continue;
        }
        Gate gate{body.solid, std::nullopt};
        if (!body.in_band && body.last_open_length) {
            // Open 8 s last time and 3 s so far leaves 5 s; it drops below zero when the gate
            // stays open longer than before.
            gate.open_for = *body.last_open_length - (now - body.opened_at);
        }
        found.push_back(gate);
    }
    return found;
}

} // namespace host
