#pragma once

#include <cstdint>

class CGameplayScreen;
class CHudSelectionPanel;
class CSurface;

// Paints the parts of the bottom HUD around the selection's widgets: the portrait, the building panel with
// its title, income and costs, resident and worker counts and the price tags over the commands, the
// character's texts, the line of a group, the highlight of the focused command and the dotted lines.
class CHudPanelPainter {
public:
    CHudPanelPainter(CGameplayScreen& screen, CHudSelectionPanel& panel);

    void DrawPortrait(CSurface* surface);
    void DrawBuildingPanel(CSurface* surface, CSurface* buildPanelPicture);
    void DrawCharacterTexts(CSurface* surface);
    void DrawMultiSelection(CSurface* surface);
    void DrawFocusedCommandHighlight(CSurface* surface);
    // While a script moves the camera: its sign in the middle of the view.
    void DrawCameraCursor(CSurface* surface);
    // Every selected character once more over the scene, inside the view.
    void RedrawSelectedCharacters(CSurface* surface);
    // Dots DotSpacing apart from the start, which gets one, towards the end, which does not; world pixels.
    void DrawDottedLine(CSurface* surface, int32_t x0, int32_t y0, int32_t x1, int32_t y1);

private:
    int32_t Metric(int32_t index) const;
    // "-" + the name + "-", black, centred on the panel's title point.
    void DrawTitle(CSurface* surface, const char* name);
    void DrawFlowRow(CSurface* surface);
    void DrawOccupancy(CSurface* surface);
    void DrawPriceTags(CSurface* surface, CSurface* buildPanelPicture);

    CGameplayScreen& screen;
    CHudSelectionPanel& panel;
};
