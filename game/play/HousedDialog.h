#pragma once

#include <cstdint>

#include "engine/core/DynArray.h"
#include "game/play/MiniDialog.h"

class CBitmapFont;
class CImageResource;
class CBuilding;
class CMapCharacter;
class CMiniDialogList;
class CUiElement;

// The residents of a building, or with the employed flag its workers: a row each with the character's
// portrait, name and kind. Choosing a row selects that character alone.
class CHousedDialog : public CMiniDialog {
public:
    explicit CHousedDialog(CApplication* app, bool listsWorkers = false)
        : CMiniDialog(app), employed(listsWorkers) {}
    ~CHousedDialog() override;

    bool Init() override;
    // Lists the building's people; false when it has nobody to list.
    bool Fill(CBuilding* target);
    bool OnKey(int key, bool down) override;
    bool OnPointer(int32_t px, int32_t py, int kind) override;
    int OnCommand(CUiNode* sender, int command, const char* name, int data, int32_t extra) override;
    void DrawListRow(CSurface* surface, int32_t index, int32_t rowX, const Rect& rowRect,
                     const Rect& clip) override;

    int32_t GetRowCount() const { return people.count; }
    CMapCharacter* GetPerson(int32_t index) const { return people[index]; }
    CMiniDialogList* GetList() const { return list; }

    CBuilding* building = nullptr;
    const bool employed;

private:
    void ReleasePortraits();

    CSurface* border = nullptr;
    const CBitmapFont* font = nullptr;
    CMiniDialogList* list = nullptr;
    CUiElement* selectButton = nullptr;
    CUiElement* closeButton = nullptr;
    CDynArray<CMapCharacter*> people{4};
    CDynArray<CImageResource*> portraits{4};
    CDynArray<int32_t> frames{4};
};
