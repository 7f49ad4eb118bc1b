#pragma once

#include <cstdint>

class CBehaviour;
class CWorldObject;

// Modes of a character's AI controller: which of its slots is active.
inline constexpr int8_t kAiModeBase = 0;
inline constexpr int8_t kAiModeAction = 1;
inline constexpr int8_t kAiModeReaction = 2;

// Action slots, by the action names that character types list.
inline constexpr int8_t kAiActionBuild = 0;
inline constexpr int8_t kAiActionRepair = 1;
inline constexpr int8_t kAiActionMove = 2;
inline constexpr int8_t kAiActionAttack = 3;
inline constexpr int8_t kAiActionArrest = 4;
inline constexpr int8_t kAiActionReform = 5;
inline constexpr int8_t kAiActionPickup = 6;
inline constexpr int8_t kAiActionAwaitOrders = 7;
inline constexpr int8_t kAiActionFightFire = 8;
inline constexpr int32_t kAiActionCount = 9;

// Reaction slots. 0, 3 (dead) and 7 never hold a behaviour.
inline constexpr int8_t kAiReactionNone = 0;
inline constexpr int8_t kAiReactionFlee = 1;
inline constexpr int8_t kAiReactionBeingReformed = 2;
inline constexpr int8_t kAiReactionDead = 3;
inline constexpr int8_t kAiReactionReformed = 4;
inline constexpr int8_t kAiReactionLeave = 5;
inline constexpr int8_t kAiReactionMoveIn = 6;
inline constexpr int32_t kAiReactionCount = 8;

// One slot of an AI controller: the shared behaviour that runs in it and everything of that behaviour that
// belongs to this character. Behaviours keep no per-character state, so their timers, phase flags and
// remembered positions live in params.
struct AiSlot {
    static constexpr int32_t kParamCount = 5;

    // Enters state s: the old state is kept, the params start again, the targets stay.
    void Enter(int32_t s) {
        previousState = state;
        state = static_cast<int8_t>(s);
        ClearParams();
    }
    void SetTarget(CWorldObject* t) {
        previousTarget = target;
        target = t;
    }
    void ClearParams() {
        for (int32_t& param : params)
            param = 0;
    }

    int8_t state = 0;
    int8_t previousState = 0;
    // Shared by every controller and owned by the behaviour table; null for an empty slot.
    CBehaviour* behaviour = nullptr;
    // Weak: the map clears them when it deletes the object.
    CWorldObject* target = nullptr;
    CWorldObject* previousTarget = nullptr;
    int32_t params[kParamCount] = {};
};
