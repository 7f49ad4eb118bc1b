#pragma once

#include <cstdint>

#include "engine/core/DynArray.h"
#include "engine/core/OwningArray.h"
#include "engine/graphics/TextBlock.h"
#include "game/play/MiniDialog.h"

class CBitmapFont;
class CImageResource;
class CMiniDialogList;
class CUiElement;
struct BuildingType;

// The list of the buildings the player may build, opened from the HUD's build button: each row shows the
// type's portrait in a frame, its name and cost, what it does and what it needs, in colours that say
// whether it can be built now. Choosing a row that can be built starts placing it. From a covered wagon the
// wagon camp comes first.
class CBuildingsDialog : public CMiniDialog {
public:
    // The order of the list, the wagon camp aside.
    static constexpr int32_t kListedTypes = 23;
    // The screen's disabled-command bit that keeps the wagon camp off the list.

    explicit CBuildingsDialog(CApplication* app) : CMiniDialog(app) {}
    ~CBuildingsDialog() override;

    bool Init() override;
    bool OnKey(int key, bool down) override;
    int OnCommand(CUiNode* sender, int command, const char* name, int data, int32_t extra) override;
    void DrawListRow(CSurface* surface, int32_t index, int32_t rowX, const Rect& rowRect,
                     const Rect& clip) override;

    // The listed type's description and requirement lines; " " for a type outside the list.
    static const char* Description(const char* typeKey);
    static const char* Requirement(const char* typeKey);

    struct Row {
        const BuildingType* type = nullptr;
        CImageResource* portrait = nullptr;
        int32_t frame = 0;
        bool buildable = false;
        bool payable = false;
        bool prerequisiteMet = false;
    };
    int32_t GetRowCount() const { return rows.count; }
    const Row& GetRow(int32_t index) const { return rows[index]; }
    // The cost as the row shows it, the short form when the long one would run into the name.
    static void FormatCost(const BuildingType& type, bool shortForm, char* out, int32_t size);

    // Where a row's pieces go in a row drawn at rowRect: the name and the cost on its first line, the
    // portrait's frame under the name, and right of it the description's lines followed by the
    // requirement's, one linePitch apart from textY down.
    struct RowLayout {
        Rect portrait;
        int32_t nameX = 0;
        int32_t costX = 0;
        char cost[48] = {};
        int32_t textX = 0;
        int32_t textY = 0;
        int32_t linePitch = 0;
    };
    // False for an index outside the rows.
    bool LayOutRow(int32_t index, const Rect& rowRect, RowLayout& place) const;
    const CTextBlock* GetDescription(int32_t index) const { return descriptions[index]; }
    const CTextBlock* GetRequirement(int32_t index) const { return requirements[index]; }

    bool wagonMode = false;

private:
    bool AddBuildingRow(int32_t typeIndex, int32_t textWidth);
    // The height of a row that holds the portrait and the longest of the rows' texts.
    int32_t RowHeight() const;
    // From one line of a description to the next.
    int32_t LinePitch() const;
    // The row the list has selected, or null.
    const Row* SelectedRow() const;
    void ShowSelectButtonFor(int32_t index);

    CMiniDialogList* list = nullptr;
    CSurface* border = nullptr;
    const CBitmapFont* font = nullptr;
    CDynArray<Row> rows{8};
    COwningArray<CTextBlock> descriptions{8};
    COwningArray<CTextBlock> requirements{8};
    CUiElement* selectButton = nullptr;
    CUiElement* closeButton = nullptr;
};
