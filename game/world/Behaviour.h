#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/core/DynArray.h"
#include "game/common/CharacterType.h"

class CApplication;
class CBuilding;
class CCharacter;
class CCharacterAI;
class CCharacterAIHost;
class CWorldObject;
struct AiSlot;

// Base of the shared state machines that run in the slots of the characters' AI controllers. One object
// per behaviour serves the whole level: it holds its type id, the application and its tuning constants,
// and a table with one handler per state. Everything that varies per character is in the slot it is
// handed (state, targets, params), so handlers are const.
//
// A subclass fills its handler table in its constructor:
//     static const Handler kHandlers[] = {State(&CMyBehaviour::Idle), State(&CMyBehaviour::Walk)};
//     SetHandlers(kHandlers);
class CBehaviour {
public:
    using Handler = void (CBehaviour::*)(CCharacterAI& ai, AiSlot& slot) const;

    // Type ids by which saved data and the controller tell behaviours apart.
    static constexpr int32_t kTypeAttack = 1;
    static constexpr int32_t kTypeAwaitOrders = 2;
    static constexpr int32_t kTypeBandit = 3;
    static constexpr int32_t kTypeBuild = 4;
    static constexpr int32_t kTypeFlee = 5;
    static constexpr int32_t kTypeCivilian = 6;
    static constexpr int32_t kTypeCombat = 7;
    static constexpr int32_t kTypeDrunk = 9;
    static constexpr int32_t kTypeBeingReformed = 11;
    static constexpr int32_t kTypeReformed = 12;
    static constexpr int32_t kTypeMove = 13;
    static constexpr int32_t kTypeNone = 14;
    static constexpr int32_t kTypePickup = 15;
    static constexpr int32_t kTypeReform = 16;
    static constexpr int32_t kTypeSettler = 17;
    static constexpr int32_t kTypeFadeOut = 18;
    static constexpr int32_t kTypeMoveIn = 20;
    static constexpr int32_t kTypeFightFire = 22;
    static constexpr int32_t kTypeSmallAnimal = 23;

    // One tick is this much in the 8.8 timers of the params.
    static constexpr int32_t kTick = 256;
    // Alpha and fade params at or above this are opaque.
    static constexpr int32_t kOpaqueAlpha = 65280;
    // A timer param counts up to this and stays there (about 35 hours in one state), so no count overflows.
    static constexpr int32_t kMaxTimer = 1 << 30;

    // What a state keeps in its params, one bit per param: the bounds a saved slot's values are held to.
    struct ParamKinds {
        // Counted by CountTick: 0 to kMaxTimer.
        uint8_t timers = 0;
        // Run by FadeOut and FadeIn: 0 to kOpaqueAlpha.
        uint8_t fades = 0;
    };
    static constexpr uint8_t ParamBit(int32_t index) { return static_cast<uint8_t>(1U << index); }

    CBehaviour(int32_t id, CApplication* application) : typeId(id), app(application) {}
    CBehaviour(const CBehaviour&) = delete;
    CBehaviour& operator=(const CBehaviour&) = delete;

    // Puts the tuning constants to their defaults.
    virtual void Reset() {}
    virtual ~CBehaviour() = default;
    // Runs the handler of the slot's state; a state outside the table runs nothing.
    virtual void Dispatch(CCharacterAI& ai, AiSlot& slot) const;

    int32_t GetTypeId() const { return typeId; }
    int32_t GetStateCount() const { return handlerCount; }
    // States in the table that nothing enters have no handler and count as missing.
    bool HasState(int32_t state) const {
        return state >= 0 && state < handlerCount && handlers[state] != nullptr;
    }
    // The kinds of the params the state uses; none by default.
    virtual ParamKinds KindsOfParams(int32_t /*state*/) const { return {}; }
    // Whether the slot's timers and fades, by its state, lie within their bounds: what a saved slot must
    // hold, since the handlers count on from there.
    bool ParamsInBounds(const AiSlot& slot) const;

    // --- What every behaviour does to the slot's character --------------------------------------------
    // One tick more on a timer param, up to kMaxTimer.
    static void CountTick(int32_t& timer) { timer = timer < kMaxTimer - kTick ? timer + kTick : kMaxTimer; }
    // Fades the character out in the slot's first param; true on the call that reaches transparent.
    static bool FadeOut(CCharacterAI& ai, AiSlot& slot, int32_t rate);
    // Fades the character in; true on the call that reaches opaque.
    static bool FadeIn(CCharacterAI& ai, AiSlot& slot, int32_t rate);
    static void PlayIdle(CCharacterAI& ai) { Play(ai, CharacterAnimKind::Idle); }
    static void PlayFight(CCharacterAI& ai) { Play(ai, CharacterAnimKind::Fight); }
    static void PlayFall(CCharacterAI& ai) { Play(ai, CharacterAnimKind::Fall); }
    static void PlayGetUp(CCharacterAI& ai) { Play(ai, CharacterAnimKind::GetUp); }
    // Fights at the workplace, turned to the workplace's work facing when the animation starts.
    static void PlayWork(CCharacterAI& ai);
    // The character becomes the type of that id ("settler_male", "drunk"); the controller stays.
    static bool ChangeType(CCharacterAI& ai, const char* typeId);
    // The owner's buildings that can be attacked, in the map's order; empty without a level.
    static void CollectDestructibleBuildings(CCharacterAI& ai, int32_t owner, CDynArray<CBuilding*>& out);
    static CCharacterAIHost* Host(const CCharacterAI& ai);
    // A value in [0, n) from the game's random table; 0 for n below 1 or without the game.
    int32_t Random(int32_t n) const;

protected:
    template <typename Derived>
    static Handler State(void (Derived::*handler)(CCharacterAI&, AiSlot&) const) {
        return static_cast<Handler>(handler);
    }
    template <size_t N>
    void SetHandlers(const Handler (&table)[N]) {
        handlers = table;
        handlerCount = static_cast<int32_t>(N);
    }

    int32_t typeId = 0;
    CApplication* app = nullptr;

private:
    static void Play(CCharacterAI& ai, CharacterAnimKind kind);

    const Handler* handlers = nullptr;
    int32_t handlerCount = 0;
};
