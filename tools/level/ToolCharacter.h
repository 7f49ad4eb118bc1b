#pragma once

#include <string>

#include "game/map/MapCharacter.h"

// A character as a level file records it: type, place, owner and names, bound to the game's own types.
class CToolCharacter final : public CMapCharacter {
public:
    using CMapCharacter::CMapCharacter;

    const CharacterType* GetType() const override { return type; }
    bool SetType(int32_t typeIdHash) override;
    void SetTypeId(int32_t typeIdHash) override { typeId = typeIdHash; }
    int32_t GetTypeId() const override { return typeId; }
    void SetScriptName(const char* name) override { scriptName = name != nullptr ? name : ""; }
    const char* GetScriptName() const override { return scriptName.c_str(); }
    void StartScriptedBehaviour() override { scripted = true; }
    void SetRestingPosition(const Vec2& /*position*/) override {}
    CMapBuilding* GetJob() const override { return nullptr; }
    void LeaveJob() override {}
    void LeaveHome() override {}
    bool IsDead() const override { return false; }
    CWorldObject* GetTarget() const override { return nullptr; }
    void SetTarget(CWorldObject* /*target*/) override {}
    bool IsAttackingPlayer() const override { return false; }

    const CharacterType* type = nullptr;
    int32_t typeId = 0;
    std::string scriptName;
    // Set when a level file named the character for its scripts.
    bool scripted = false;
};
