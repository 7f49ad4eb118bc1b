#pragma once

#include <cstdint>

class CWorldObject;

// One staging command of a world-action step. A command sets only the fields its sub-kind reads; the others
// stay zero. Texts point at the script's literals.
struct WorldAction {
    int32_t subKind = 0;
    // A mode, resource, alert kind, command bit or marker kind.
    int32_t mode = 0;
    // A cell, a half-cell, or a train's track and stop column.
    int32_t x = 0;
    int32_t y = 0;
    int32_t offsetX = 0;
    int32_t offsetY = 0;
    // A second mode or a type: spawn mode, walk mode, marker operation, building type or tool, old owner,
    // star target.
    int32_t option = 0;
    const char* typeKey = nullptr;
    int32_t owner = 0;
    const char* name = nullptr;
    // A walk's target, or a spawned character's first and last name.
    const char* secondName = nullptr;
    const char* thirdName = nullptr;
    // A speed, timer, rate or factor, mostly 8.8 or 24.8.
    int32_t value = 0;
    // What the camera command pans to; forgotten when it leaves play.
    CWorldObject* object = nullptr;
    CWorldObject* building = nullptr;
    bool firstRun = true;
};
