#pragma once

#include <cstdint>

#include "engine/core/DynArray.h"
#include "engine/core/HeapString.h"

class CApplication;
class CGameMap;
class CGameServices;
class CImageResource;
class CLevelHost;
class CStream;
class CSurface;
class CUiElement;

// A lit charge waiting for its fuse to burn down.
struct DynamiteCharge {
    // World pixels.
    int16_t x;
    int16_t y;
    int16_t fuse;
};

// A bridge growing one corner point at a time from the shore.
struct BridgeJob {
    // The corner point laid next: the top-left of that cell.
    int16_t column;
    int16_t row;
    // Counts on below 0 once spent; it delays only the first step.
    int16_t startDelay;
    int16_t stepCountdown;
    // 1 east, 2 west.
    int8_t direction;
    int8_t done;
    int8_t reserved;
};

// Ground being dug for irrigation; the grass comes when the countdown ends.
struct IrrigationJob {
    int16_t halfColumn;
    int16_t halfRow;
    // World pixels of the dig.
    int16_t x;
    int16_t y;
    // 24.8 animation frame.
    int32_t frame;
    int16_t countdown;
    int8_t done;
};

// The player's terrain tools of a level: irrigation turns dry ground into grass, dynamite blasts the props
// in a circle and damages the buildings there, and the bridge grows across water from a shore. It keeps the
// uses left, the tool buttons and counts of the HUD, the aim of the selected tool with its preview, and the
// jobs that a use starts, which run on every tick until they end.
class CToolsManager {
public:
    enum Tool : int32_t { kIrrigation = 0, kDynamite = 1, kBridge = 2, kToolCount = 3 };
    enum BridgeDirection : int32_t { kNoDirection = 0, kEast = 1, kWest = 2 };

    static constexpr int16_t kFuseTicks = 66;
    static constexpr int16_t kDigTicks = 99;
    static constexpr int32_t kDigFrameStep = 77;
    static constexpr int16_t kBridgeStartDelay = 1;
    static constexpr int16_t kBridgeStepTicks = 9;
    static constexpr int32_t kInnerBlastDamage = 100;
    static constexpr int32_t kOuterBlastDamage = 50;
    // The bridge corner type, 0-based as SetCornerTerrain takes it.
    static constexpr int32_t kBridgeTerrainIndex = 15;
    // A save holds each job count in a signed byte, so no more jobs of one kind are started.
    static constexpr int32_t kMaxJobs = 127;
    // The preview patterns: 12 x 12 half-cells, rows 16 characters apart.
    static constexpr int32_t kPreviewSide = 12;
    static constexpr int32_t kPreviewPitch = 16;

    // The map is the level's; its host is the screen the tools are used on.
    CToolsManager(CApplication* application, CGameMap* gameMap);
    CToolsManager(const CToolsManager&) = delete;
    CToolsManager& operator=(const CToolsManager&) = delete;
    virtual ~CToolsManager();

    // Zero uses of each tool and the four sprite sets taken; false at the first set missing or unloadable.
    bool Init();

    void AddTool(int32_t tool);
    void UseToolCount(int32_t tool);
    // Other tool numbers are ignored.
    void SetToolCount(int32_t tool, int32_t n);
    int32_t GetToolCount(int32_t tool) const;
    const char* GetCountText(int32_t tool) const;

    void CreateHudButtons();
    void RemoveHudButtons();
    bool AreButtonsShown() const { return hudShown; }
    CUiElement* GetButton(int32_t tool) const;

    // False while the buttons are hidden or the tool has no use left.
    bool SelectTool(int32_t tool);
    bool SelectIrrigation() { return SelectTool(kIrrigation); }
    bool SelectDynamite() { return SelectTool(kDynamite); }
    bool SelectBridge() { return SelectTool(kBridge); }
    int32_t GetSelectedTool() const { return selectedTool; }
    // kind 1 down, 2 up, 3 move (the keypad cursor moves as 3); false when no tool is selected.
    bool OnStylus(int32_t screenX, int32_t screenY, int32_t kind);
    void UseSelectedTool();
    void CancelTool();

    void Update();
    // The charges and digs on the map, then the HUD part and the aim preview while the buttons are shown.
    void Draw();
    bool Serialize(CStream* stream, bool writing);

    // The target's cell lies on the map and has no water corner.
    bool CanIrrigate() const;
    // The way a bridge from the target would run, kNoDirection where none may start.
    int32_t FindBridgeDirection() const;
    // Every coordinate to the top-left corner of its cell.
    void SnapToCell(int32_t& x, int32_t& y) const;
    void Explode(int32_t x, int32_t y);
    void DamageObjectsInBlast(int32_t x, int32_t y, int32_t r, int32_t r2, int32_t innerDamage,
                              int32_t outerDamage);

    int16_t uses[kToolCount] = {};
    CApplication* app;
    CGameMap* map;
    bool hudShown = false;
    // Held while the buttons are shown.
    CImageResource* emptyButton = nullptr;
    CHeapString countTexts[kToolCount];
    int32_t selectedTool = -1;
    CImageResource* dynamiteSprites = nullptr;
    CImageResource* bridgeSprites = nullptr;
    CImageResource* irrigationSprites = nullptr;
    CImageResource* drillSprites = nullptr;
    // World pixels.
    int32_t targetX = 0;
    int32_t targetY = 0;
    // Owned by the screen's element tree.
    CUiElement* buttons[kToolCount] = {};
    CDynArray<DynamiteCharge*> charges{1};
    CDynArray<BridgeJob*> bridgeJobs{1};
    CDynArray<IrrigationJob*> irrigationJobs{1};
    int32_t bridgeDirection = kNoDirection;

private:
    CLevelHost* Host() const;
    CGameServices* Services() const;
    void PlaySound(int32_t effect) const;
    int32_t Metric(int32_t index) const;
    bool ShowUseBar();
    void UpdateBridge(BridgeJob& job);
    void UpdateIrrigation(IrrigationJob& job);
    void FinishIrrigation(const IrrigationJob& job);
    bool AnyBridgeNear(int32_t cy, int32_t firstColumn, int32_t lastColumn) const;
    void DrawHud(CSurface* buffer);
    void DrawPreview(CSurface* buffer);
    // The frame with its top-left at the world point, clipped to the gameplay view.
    void DrawWorldFrame(CSurface* buffer, CSurface* frame, int32_t worldX, int32_t worldY);
    void DrawCharge(CSurface* buffer, int32_t worldX, int32_t worldY);
    void DeleteJobs();
};
