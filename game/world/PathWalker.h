#pragma once

#include "game/common/CharacterType.h"

// What a path mover asks of the character it moves, beside the character's place on the map. The character
// object derives from it next to CMapCharacter; the mover also asks it of any character standing in its way.
class CPathWalker {
public:
    virtual Facing GetFacing() const = 0;
    virtual void SetFacing(Facing facing) = 0;
    virtual void SetAnimation(CharacterAnimKind kind) = 0;
    // True while the character follows a path that has not finished.
    virtual bool IsWalking() const = 0;
    // The type whose walking speed the character keeps: its own, or while it escorts another character
    // the escorted one's, so that the two keep together.
    virtual const CharacterType* GetPaceType() const = 0;

protected:
    ~CPathWalker() = default;
};
