/*
 * Builds a picture frame from a 3 by 3 grid of pieces. Initialisation loads the pictures, adds up
 * the total size and then lets MeasureGrid place the frames in cells and derive which rows and
 * columns take part and how large they are. Draw walks that range, repeating the middle row and
 * column. The cells only borrow surfaces from the pictures, so MeasureGrid has to run again
 * whenever a picture changes.
 */
#include "engine/ui/UiTiledBG.h"

#include "engine/graphics/Surface.h"
#include "engine/ui/PictureDesc.h"
#include "engine/ui/TiledBGDesc.h"
#include "engine/ui/UiDrawing.h"

namespace {

// Where each piece sits in the grid.
struct Cell {
    int32_t row;
    int32_t column;
};
// Indexed by Piece, so both orders must change together: kLeftTop is 4 and maps to row 0, column
// 0.
constexpr Cell kCellOf[CUiTiledBG::kPieceCount] = {{1, 1}, {0, 1}, {2, 1}, {1, 0}, {0, 0},
                                                   {2, 0}, {1, 2}, {0, 2}, {2, 2}};

// The first present index from the low end, else the middle, else the high end; and the reverse.
int32_t FirstPresent(const bool present[3]) {
    // With nothing present this gives 2 while LastPresent gives 0. First then exceeds last, which
    // is how Draw recognises an empty grid.
    return present[0] ? 0 : (present[1] ? 1 : 2);
}
int32_t LastPresent(const bool present[3]) {
    return present[2] ? 2 : (present[1] ? 1 : 0);
}

// The middle row and column repeat; the others are drawn once.
int32_t Repeats(int32_t index, int32_t centerTiles) {
    return index == 1 ? centerTiles : 1;
}

}  // namespace

CUiTiledBG::CUiTiledBG(CUiNode* parentNode, CScreenLayout* screenLayout, CElementDesc* elementDesc,
                       const Placement* elementPlacement, int32_t tilesX, int32_t tilesY)
    : CUiElement(parentNode, screenLayout, elementDesc, elementPlacement),
      centerTilesX(tilesX),
      centerTilesY(tilesY) {}

CUiTiledBG::~CUiTiledBG() {
    // Also frees the pieces that were loaded before a failed initialisation.
    for (PictureRef& picture : pictures)
        picture.Release();
}

bool CUiTiledBG::InitFromLayout() {
    if (!CUiElement::InitFromLayout() || description == nullptr) return false;
    hasSides = static_cast<const CTiledBGDesc*>(description)->hasSides;
    if (!LoadPieces()) return false;
    // A piece without a frame adds 0. A centre 16 wide repeated 10 times between sides of 8 gives
    // 176.
    totalWidth = PieceWidth(kCenter) * centerTilesX + PieceWidth(kLeft) + PieceWidth(kRight);
    totalHeight = PieceHeight(kCenter) * centerTilesY + PieceHeight(kTop) + PieceHeight(kBottom);
    MeasureGrid();
    return true;
}

bool CUiTiledBG::LoadPieces() {
    const auto* desc = static_cast<const CTiledBGDesc*>(description);
    // The names must stand in the order of Piece, since one index selects both the name and the
    // picture.
    const CHeapString* names[kPieceCount] = {&desc->center, &desc->top,       &desc->bottom,
                                             &desc->left,   &desc->left_top,  &desc->left_bottom,
                                             &desc->right,  &desc->right_top, &desc->right_bottom};
    // The enum puts centre, top and bottom before kLeft, so stopping there loads just the middle
    // column.
    const int32_t count = hasSides ? kPieceCount : kLeft;
    for (int32_t piece = 0; piece < count; ++piece) {
        PictureDesc picture;
        picture.usesSet = true;
        picture.set = *names[piece];
        if (!pictures[piece].Set(owner, picture)) return false;
    }
    return true;
}

int32_t CUiTiledBG::PieceWidth(Piece piece) const {
    const CSurface* frame = pictures[piece].GetFrame();
    return frame != nullptr ? frame->GetWidth() : 0;
}

int32_t CUiTiledBG::PieceHeight(Piece piece) const {
    const CSurface* frame = pictures[piece].GetFrame();
    return frame != nullptr ? frame->GetHeight() : 0;
}

void CUiTiledBG::MeasureGrid() {
    for (int32_t piece = 0; piece < kPieceCount; ++piece)
        cells[kCellOf[piece].row][kCellOf[piece].column] = pictures[piece].GetFrame();
    for (int32_t i = 0; i < 3; ++i) {
        rowPresent[i] = cells[i][0] != nullptr || cells[i][1] != nullptr || cells[i][2] != nullptr;
        const bool any = cells[0][i] != nullptr || cells[1][i] != nullptr || cells[2][i] != nullptr;
        // Side columns also need hasSides; the middle one needs only a piece.
        columnPresent[i] = i == 1 ? any : hasSides && any;
    }
    firstColumn = FirstPresent(columnPresent);
    lastColumn = LastPresent(columnPresent);
    firstRow = FirstPresent(rowPresent);
    lastRow = LastPresent(rowPresent);
    // The first piece found from the top sets the width of the whole column, so pieces sharing a
    // column should be equally wide. A column without pieces between two others gets width 0 and
    // takes no room.
    for (int32_t column = firstColumn; column <= lastColumn; ++column) {
        columnWidths[column] = 0;
        for (const auto& row : cells)
            if (row[column] != nullptr) {
                columnWidths[column] = row[column]->GetWidth();
                break;
            }
    }
    // The same for rows, with the leftmost piece setting the height.
    for (int32_t row = firstRow; row <= lastRow; ++row) {
        rowHeights[row] = 0;
        for (CSurface* cell : cells[row])
            if (cell != nullptr) {
                rowHeights[row] = cell->GetHeight();
                break;
            }
    }
}

// Falls back to the element's own size on an axis where the pieces add up to nothing.
UiSize CUiTiledBG::GetSize() {
    return UiSize{totalWidth > 0 ? totalWidth : w, totalHeight > 0 ? totalHeight : h};
}

void CUiTiledBG::Draw() {
    if (firstColumn > lastColumn || firstRow > lastRow) return;
    CSurface* target = BackBufferOf(*this);
    const int32_t alphaOffset = AlphaOffset(effectiveAlpha);
    int32_t top = y;
    for (int32_t row = firstRow; row <= lastRow; ++row)
        for (int32_t pass = 0; pass < Repeats(row, centerTilesY); ++pass) {
            DrawRow(target, row, top, alphaOffset);
            // Rows advance by the measured height, not by that of each piece, which keeps the
            // repeats evenly spaced.
            top += rowHeights[row];
        }
}

void CUiTiledBG::DrawRow(CSurface* target, int32_t row, int32_t top, int32_t alphaOffset) {
    int32_t left = x;
    for (int32_t column = firstColumn; column <= lastColumn; ++column)
        for (int32_t pass = 0; pass < Repeats(column, centerTilesX); ++pass) {
            CSurface* cell = cells[row][column];
            if (cell != nullptr)
                cell->Draw(target, left, top, cell->GetWidth(), cell->GetHeight(), 0, alphaOffset);
            // An absent piece still takes up its column's width, so the pieces to its right stay
            // in line with the other rows.
            left += columnWidths[column];
        }
}
