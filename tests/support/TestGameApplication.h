#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Rect.h"
#include "game/common/GameServices.h"
#include "game/common/SharedLayout.h"
#include "tests/support/TestApplication.h"

// A test application that also answers the game services, so that game-wide classes can be driven without
// the game's own application. Every answer is a field a test sets; the effects played are recorded.
class CTestGameApplication : public CTestApplication, public CGameServices {
public:
    static constexpr int32_t kMetricCount = 170;

    CTestGameApplication() = default;
    ~CTestGameApplication() override;

    // The next value of randomValues (cycling), brought below n; 0 when the list is empty.
    int32_t Random(int32_t n) override;
    void PlaySoundEffect(int32_t effect) override { playedEffects.push_back(effect); }
    // Channels count up from loopChannelBase.
    int32_t PlayLoopedSoundEffect(int32_t effect) override;
    void StopSoundEffect(int32_t channel) override { stoppedChannels.push_back(channel); }
    void PlayMusic(int32_t track) override { playedTracks.push_back(track); }
    const char* String(int32_t id) const override;
    int32_t GetHudMetric(int32_t index) const override;
    int32_t GetScrollMetric(int32_t index) const override;
    const BuildingType* GetBuildingType(int32_t index) const override;
    const CharacterType* GetCharacterType(int32_t index) const override;
    CGameplayScreen* GetGameplayScreen() override { return gameplayScreen; }
    bool GetGameplayView(Rect& view) override;
    SharedLayout* GetSharedLayouts() override { return sharedLayouts; }
    CSurface* GetSharedBackground() override { return sharedBackground; }
    CSurface* GetMiniMapSurface() override { return miniMapSurface; }
    // Hands out funFactIndex and counts the calls.
    int32_t TakeFunFactIndex() override {
        ++funFactsTaken;
        return funFactIndex;
    }
    CRecordStoreAccess* GetSaveStore() override { return saveStore; }
    bool IsSideLevelActive() const override { return sideLevelActive; }
    // Hands out loadingTip and counts the calls.
    const char* TakeLoadingTip() override {
        ++tipsTaken;
        return loadingTip;
    }

    std::vector<int32_t> randomValues;
    size_t randomCalls = 0;
    std::vector<int32_t> playedEffects;
    // Every looped effect started, and the channels stopped, in order.
    std::vector<int32_t> loopedEffects;
    std::vector<int32_t> stoppedChannels;
    std::vector<int32_t> playedTracks;
    int32_t loopChannelBase = 1;
    // Index = string id; ids past the end answer " ".
    std::vector<const char*> strings;
    int32_t hudMetrics[kMetricCount] = {};
    int32_t scrollMetrics[kMetricCount] = {};
    std::vector<const BuildingType*> buildingTypes;
    std::vector<const CharacterType*> characterTypes;
    // Not owned.
    CGameplayScreen* gameplayScreen = nullptr;
    bool gameplayOpen = false;
    Rect gameplayView;
    // The documents are owned, as the game's application owns them.
    SharedLayout sharedLayouts[SharedLayout::kSlotCount];
    // Not owned.
    CSurface* sharedBackground = nullptr;
    // Not owned.
    CSurface* miniMapSurface = nullptr;
    int32_t funFactIndex = 0;
    int32_t funFactsTaken = 0;
    // Not owned.
    CRecordStoreAccess* saveStore = nullptr;
    bool sideLevelActive = false;
    const char* loadingTip = nullptr;
    int32_t tipsTaken = 0;
};
