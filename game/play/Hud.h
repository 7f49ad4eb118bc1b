#pragma once

#include <cstdint>

#include "game/play/HudBar.h"
#include "game/play/HudCounters.h"
#include "game/play/HudFocus.h"
#include "game/play/HudPanelPainter.h"
#include "game/play/HudPictures.h"
#include "game/play/HudSelectionPanel.h"
#include "game/play/HudSigns.h"

class CGameplayScreen;
class CSurface;

// The gameplay screen's HUD: the top bar with the town counters, the bottom bar with its picture, its two
// action buttons and the focusable HUD buttons. The screen owns one and hands it the frame.
class CHud {
public:
    explicit CHud(CGameplayScreen& screen);
    ~CHud();
    CHud(const CHud&) = delete;
    CHud& operator=(const CHud&) = delete;

    // The bottom bar's and the building panel's pictures, the HUD buttons and the menu bar; false when a
    // picture or a button is missing. The screen's bar height becomes the picture's.
    bool LoadBottomBar();
    // The top bar's picture; false when it is missing.
    bool LoadTopBar();
    // The pictures go to the HUD of a level opened over this one; this HUD draws no bars after it.
    void HandPicturesTo(HudPictures& pictures);
    int32_t TopBarHeight() const;
    // Play begins: every counter and the bar are built again.
    void StartPlaying();
    void Update();
    // The track the state of play calls for: the end of the level's, a fight's, a storm's or a dry spell's,
    // else the level's calm one. A won fight is saluted once.
    void ChooseMusic();
    // The trading post's trades of one batch of Wood (1) or Food (2) at the level's prices; nothing for
    // another resource or when the stock or the gold falls short.
    void SellResource(int32_t resource);
    void BuyResource(int32_t resource);
    // Over the scene, inside the view: the selected characters once more.
    void DrawOverScene();
    // Over the map view: the bottom bar with its panels, then the top bar, the disasters' signs and the debt.
    void DrawBottomHud();
    // Over the screen's widgets: the focused command button.
    void DrawFocusedCommandHighlight();

    CHudBar bar;
    CHudFocus focus;
    CHudCounters counters;
    CHudSelectionPanel panel;
    CHudPanelPainter painter;
    CHudSigns signs;
    // Owned.
    CSurface* hudBarPicture = nullptr;
    CSurface* topBarPicture = nullptr;
    CSurface* buildPanelPicture = nullptr;
    // Set when the end-of-level statistics open: the calm track plays to the end.
    bool endMusic = false;
    // Hidden on the levels whose story keeps the top bar out of sight.
    bool topBarHidden = false;

private:
    // The picture handed over from the HUD before, else the one in the folder.
    CSurface* HandedOrLoaded(CSurface*& handed, const char* folder, const char* name) const;

    // The picture of the device's UI folder; null when it does not load.
    CSurface* LoadFolderPicture(const char* folder, const char* name) const;
    // The folder of the HUD pictures of this device.
    const char* PictureFolder() const;
    const char* PanelFolder() const;
    void DrawTopBar(CSurface* surface);

    CGameplayScreen& screen;
};
