#pragma once

// The events that screens send to the game's application to switch screens; the value travels as data.
// The application carries each out after the frame's dispatch has returned.
enum AppEvent : int {
    kEventMainMenu = 1001,
    // Handled as kEventStartLevel.
    kEventStartLevelRequest = 1003,
    // The level index in data.
    kEventStartLevel = 1004,
    // The level whose region the map shows, in data.
    kEventScenarioMap = 1005,
    // Continue from the resume slot 0 when it holds a saved game.
    kEventResume = 1006,
    // Load slot data + 1 when it holds a saved game.
    kEventLoadSlot = 1007,
    // Not for the application: the choose-key dialog tells the start menu it is done.
    kEventKeyChosen = 1008,
    // Handled as kEventResume.
    kEventResumeRequest = 1009,
    // Handled as kEventLoadSlot.
    kEventLoadRequest = 1010,
};
