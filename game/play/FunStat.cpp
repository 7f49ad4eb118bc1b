/*
 * Holds the table of joke statistics and copies one entry by number into a FunStat. Numeric and
 * text entries share one shape: for a text entry the range is that of the indices into its list,
 * so Draw in the header serves both. Make has to succeed before Draw gives a meaningful value.
 */
#include "game/play/FunStat.h"

#include <iterator>

namespace {

constexpr const char* kWorstDays[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Today"};
constexpr const char* kFightRanks[] = {"Toddler", "Felon", "Dishwasher", "Brawler", "Most Wanted"};
constexpr const char* kPets[] = {"Rock", "Dirty Rock", "Volleyball", "Rabbit", "Kitten", "Dog", "Tumbleweed"};
constexpr const char* kSkills[] = {"Looking Pretty", "Outhouse Finder",   "Boot Shiner",
                                   "Poker Cheater",  "Bullet Dodger",     "Magic Powers",
                                   "'I Win' Button", "Outhouse Unplugger"};
// Short enough to sit beside their label in the small font on the narrowest screen.
constexpr const char* kNicknames[] = {"Dusty Dan", "Lil' Tex",    "Sage Sal",    "Bean Belly", "Slowpoke",
                                      "Cactus Jo", "Lefty Lasso", "Rattler Roy", "Mud Boots"};
constexpr const char* kAccuracy[] = {"Legally Blind", "Glass Eye", "Lucky Shot",
                                     "Sharpshooter",  "Marksman",  "Expert"};
constexpr const char* kPokerStyles[] = {"Close to the Belly", "Free-wheeling", "Aces Are Good, Right?",
                                        "Dealin' From the Bottom", "Five Aces."};

struct Entry {
    const char* label;
    int32_t min;
    int32_t max;
    const char* const* texts;
};

// Taking the array by reference lets the compiler count the texts. The five of kWorstDays give max
// 4, so Draw asks for random(5) and gets an index from 0 to 4.
template <size_t N>
constexpr Entry Texts(const char* label, const char* const (&texts)[N]) {
    return {label, 0, static_cast<int32_t>(N) - 1, texts};
}

constexpr Entry Range(const char* label, int32_t min, int32_t max) {
    return {label, min, max, nullptr};
}

// The position in the table is the n of Make, so moving a line renumbers entries. An extra line
// does not compile, but a missing one leaves a zeroed entry with a null label.
constexpr Entry kEntries[FunStat::kCount] = {
    Range("Cattle Prodded:", 0, 100),
    Range("Apples Picked:", 10, 200),
    Range("Letters Written:", 1, 10),
    Texts("Worst Day:", kWorstDays),
    Range("Cactus Stews Made:", 0, 100),
    Range("Outhouses Plugged:", 0, 10),
    Range("Burrs Under The Saddle:", 0, 25),
    Range("Snakebites:", 0, 100),
    Texts("Saloon Bar Fight Rank:", kFightRanks),
    Range("Old Arrowheads Found:", 10, 100),
    Texts("Favorite Pet:", kPets),
    Texts("Best Survival Skill:", kSkills),
    Texts("Wild West Nickname:", kNicknames),
    Texts("Tin Can Shot Accuracy:", kAccuracy),
    Range("Songs Sung:", 0, 99),
    Range("Songs Sung Badly:", 0, 99),
    Range("Cows Punched:", 1, 50),
    Range("Doggies Got Along:", 0, 120),
    Range("Chickens Chased:", 0, 100),
    Range("Days Made:", 1, 7),
    Range("Cowpies Stepped In:", 0, 80),
    Texts("Poker Style:", kPokerStyles),
    Range("Pots of Beans Eaten:", 5, 20),
    Range("Nights Slept Outside:", 1, 21),
};

// The other lists may change length freely, since Texts counts them; this one stops the build.
static_assert(std::size(kNicknames) == 9);

}  // namespace

bool FunStat::Make(int32_t n) {
    if (n < 0 || n >= kCount) return false;
    const Entry& entry = kEntries[n];
    label = entry.label;
    min = entry.min;
    max = entry.max;
    // Null for a numeric entry, which also clears a list left by an earlier Make.
    texts = entry.texts;
    return true;
}
