/*
 * Answers the game services from fields that a test fills in. Lookups go through two range-checked
 * helpers, so a missing entry gives a fallback instead of a read past the table. Random numbers
 * and loop channels depend on how many calls came before.
 */
#include "tests/support/TestGameApplication.h"

#include "engine/ui/ScreenLayout.h"

namespace {

template <typename T>
const T* Entry(const std::vector<const T*>& table, int32_t index) {
    return index >= 0 && static_cast<size_t>(index) < table.size() ? table[static_cast<size_t>(index)]
                                                                   : nullptr;
}

int32_t Metric(const int32_t (&table)[CTestGameApplication::kMetricCount], int32_t index) {
    // Index 0 answers 0 whatever the table holds there; usable indices run from 1 to 169.
    return index > 0 && index < CTestGameApplication::kMetricCount ? table[index] : 0;
}

}  // namespace

CTestGameApplication::~CTestGameApplication() {
    for (SharedLayout& cached : sharedLayouts)
        delete cached.layout;
}

int32_t CTestGameApplication::PlayLoopedSoundEffect(int32_t effect) {
    loopedEffects.push_back(effect);
    // The size already includes this effect: with base 1 the first gets 1 + 1 - 1 = 1, the second
    // 2.
    return loopChannelBase + static_cast<int32_t>(loopedEffects.size()) - 1;
}

int32_t CTestGameApplication::Random(int32_t n) {
    if (randomValues.empty() || n <= 0) return 0;
    // With values 7 and 4 and n = 5 the answers run 2, 4, 2. The early return above uses up no
    // value.
    const int32_t value = randomValues[randomCalls++ % randomValues.size()];
    return value % n;
}

const char* CTestGameApplication::String(int32_t id) const {
    const char* text = Entry(strings, id);
    return text != nullptr ? text : " ";
}

int32_t CTestGameApplication::GetHudMetric(int32_t index) const {
    return Metric(hudMetrics, index);
}

int32_t CTestGameApplication::GetScrollMetric(int32_t index) const {
    return Metric(scrollMetrics, index);
}

const BuildingType* CTestGameApplication::GetBuildingType(int32_t index) const {
    return Entry(buildingTypes, index);
}

const CharacterType* CTestGameApplication::GetCharacterType(int32_t index) const {
    return Entry(characterTypes, index);
}

bool CTestGameApplication::GetGameplayView(Rect& view) {
    // A closed view leaves the caller's rectangle untouched.
    if (!gameplayOpen) return false;
    view = gameplayView;
    return true;
}
