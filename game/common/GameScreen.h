#pragma once

#include <cstdint>

#include "engine/ui/UiRoot.h"

class CGameServices;
struct SharedLayout;

// The base of every screen and dialog of the game. The layout files that many screens share are parsed once
// and kept by the application (through its game services; without them every page reads its own file), and a
// page borrows the parsed document instead of reading it again; Dialog elements become game panels; the
// menus' full-screen pictures go into the application's shared background.
class CGameScreen : public CUiRoot {
public:
    explicit CGameScreen(CApplication* app);
    ~CGameScreen() override;

    CUiElement* CreateElement(CElementDesc* elementDesc, const Placement* elementPlacement) override;
    // Only the shared files give elements here.
    CUiElement* CreateElementFromFile(const char* file, const char* name, int32_t px, int32_t py,
                                      int8_t placeAlignX, bool hasIn, int32_t inDelay, int32_t inDuration,
                                      bool hasOut, int32_t outDelay, int32_t outDuration) override;
    bool LoadLayout(const char* file, const char* rootName) override;

    // Parses a shared file into its empty cache slot. False only when such a file does not parse; any other
    // name, or a slot already filled, is no work.
    bool CacheSharedLayout(const char* file);

    // Null when the owner is not the game's application.
    CGameServices* Services() const;

private:
    // The application's cache slots, or null without game services.
    SharedLayout* SharedLayouts() const;
    // The filled slot parsed from exactly that file, or null.
    SharedLayout* FindSharedLayout(const char* file) const;
    bool IsSharedLayout(const CScreenLayout* document) const;
    // The children go; a borrowed document is forgotten, an own one deleted.
    void DropPageLayout();
};
