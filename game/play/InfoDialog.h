#pragma once

#include <cstdint>

#include "engine/core/HeapString.h"
#include "game/play/MiniDialog.h"

class CBitmapFont;
class CImageResource;

// The town information: how many of the player's people there are of each kind, and for each resource what
// the town makes and uses a step. Its Map button switches to the mini-map.
class CInfoDialog : public CMiniDialog {
public:
    static constexpr int32_t kPopulationGroups = 10;
    static constexpr int32_t kResourceRows = 4;

    explicit CInfoDialog(CApplication* app) : CMiniDialog(app) {}

    bool Init() override;
    void Draw() override;
    int OnCommand(CUiNode* sender, int command, const char* name, int data, int32_t extra) override;

    struct PopulationEntry {
        int32_t x = 0;
        int32_t y = 0;
        int32_t count = 0;
        int32_t countX = 0;
        int32_t countY = 0;
        CHeapString countText;
    };
    struct ResourceRow {
        // The frame of the flow icons.
        int32_t icon = 0;
        int32_t iconX = 0;
        int32_t iconY = 0;
        int32_t income = 0;
        int32_t expense = 0;
        CHeapString incomeText;
        CHeapString expenseText;
        int32_t textY = 0;
        // The town uses more than it makes.
        bool shortfall = false;
    };

    CHeapString populationText;
    int32_t populationX = 0;
    int32_t populationY = 0;
    PopulationEntry groups[kPopulationGroups];
    int32_t produceX = 0;
    int32_t produceHeadingX = 0;
    int32_t useX = 0;
    int32_t headingY = 0;
    ResourceRow rows[kResourceRows];
    int32_t arrowX[2] = {};
    int32_t arrowY[2] = {};

private:
    bool PlacePopulation(int32_t top);
    bool PlaceResources(int32_t top);
    const CBitmapFont* SmallFont() const;

    // The screen's level sprite sets; not owned.
    CImageResource* populationIcons = nullptr;
    CImageResource* flowIcons = nullptr;
    CImageResource* arrows = nullptr;
};
