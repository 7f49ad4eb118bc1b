#pragma once

#include <cstdint>

#include "engine/graphics/PictureRef.h"
#include "engine/ui/UiElement.h"

class CSurface;

// A frame of up to nine pictures: corners, edges and a centre, the middle row and column repeated by the
// centre tile counts. Side columns are drawn only when the description asks for them.
class CUiTiledBG : public CUiElement {
public:
    // The pictures, in the order they are named.
    enum Piece : int32_t {
        kCenter,
        kTop,
        kBottom,
        kLeft,
        kLeftTop,
        kLeftBottom,
        kRight,
        kRightTop,
        kRightBottom,
        kPieceCount
    };

    CUiTiledBG(CUiNode* parentNode, CScreenLayout* screenLayout, CElementDesc* elementDesc,
               const Placement* elementPlacement, int32_t tilesX, int32_t tilesY);
    ~CUiTiledBG() override;

    bool InitFromLayout() override;
    UiSize GetSize() override;
    void Draw() override;

    int32_t centerTilesX;
    int32_t centerTilesY;
    PictureRef pictures[kPieceCount];
    bool hasSides = false;
    int32_t totalWidth = 0;
    int32_t totalHeight = 0;
    // Row by row: left_top, top, right_top; left, center, right; left_bottom, bottom, right_bottom.
    CSurface* cells[3][3] = {};
    int32_t rowHeights[3] = {};
    int32_t columnWidths[3] = {};
    bool rowPresent[3] = {};
    bool columnPresent[3] = {};
    int32_t firstColumn = 0;
    int32_t lastColumn = 0;
    int32_t firstRow = 0;
    int32_t lastRow = 0;

private:
    bool LoadPieces();
    int32_t PieceWidth(Piece piece) const;
    int32_t PieceHeight(Piece piece) const;
    void MeasureGrid();
    void DrawRow(CSurface* target, int32_t row, int32_t top, int32_t alphaOffset);
};
