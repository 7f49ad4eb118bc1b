#pragma once

#include <cstdint>
#include <string>

// How often a lesson's player gives the orders for one goal: at once when the goal is new, then again only
// after a while, as a person who watches the world carry out the last order before trying once more.
class CLessonPace {
public:
    explicit CLessonPace(int32_t patienceFrames) : patience(patienceFrames) {}

    // One look a frame: true when orders for the goal are due now. An empty goal asks for nothing.
    bool Due(const std::string& goal) {
        if (goal != last) {
            last = goal;
            waited = patience;
        }
        if (goal.empty() || ++waited < patience) return false;
        waited = 0;
        return true;
    }

private:
    int32_t patience;
    std::string last;
    int32_t waited = 0;
};
