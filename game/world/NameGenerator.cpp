/*
 * Draws random names from compiled-in tables and puts them together. A person's record is filled
 * first and then composed into a full name; a building's name starts as a template picked by
 * building type, whose placeholders are replaced by the area's name or by freshly drawn settler
 * names. The draws all come from the application's random numbers, so adding, dropping or
 * reordering one changes the names that follow from the same sequence.
 */
#include "game/world/NameGenerator.h"

#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "engine/ui/Application.h"
#include "game/common/CharacterTypeIndex.h"
#include "game/common/LevelInfo.h"
#include "game/map/GameMap.h"

namespace {

#include "game/world/NameTables.inc"

struct NameTable {
    const char* const* names;
    int32_t count;
};

// Takes the length from the array type, so a table can grow without a count to keep in step.
template <size_t N>
constexpr NameTable TableOf(const char* const (&names)[N]) {
    return {names, static_cast<int32_t>(N)};
}

// The table must not be empty, as there is no entry to fall back on.
const char* Pick(NameTable table) {
    return table.names[CApplication::RandomInt(table.count)];
}

bool IsChicken(int32_t type) {
    return type == kCharacterTypeChicken || type == kCharacterTypeChicken2;
}
bool IsRabbit(int32_t type) {
    return type == kCharacterTypeRabbit || type == kCharacterTypeRabbit2 || type == kCharacterTypeEvilRabbit;
}

bool IsBandit(int32_t type) {
    static constexpr int32_t kBanditTypes[] = {kCharacterTypeBandit,
                                               kCharacterTypeFemaleBandit,
                                               kCharacterTypeDeputyBandit,
                                               kCharacterTypeBandit2,
                                               kCharacterTypeFemaleBandit2,
                                               kCharacterTypeBanditYours,
                                               kCharacterTypeFemaleBanditYours,
                                               kCharacterTypeFemaleBanditSheriff};
    for (const int32_t bandit : kBanditTypes) {
        if (type == bandit) return true;
    }
    return false;
}

void AppendWord(std::string& text, const CHeapString& word) {
    if (word.IsEmpty()) return;
    if (!text.empty()) text += ' ';
    text += word.CStr();
}

enum class Placeholder { Town, Region, LastName, FirstName };

// A placeholder found in a template, with the index of the segment its replacement goes into.
struct Slot {
    Placeholder kind;
    size_t segment;
};

// Indexed by the value of Placeholder, so both must keep the same order.
constexpr const char* kPlaceholderTexts[] = {"ZZ_T", "ZZ_R", "ZZ_LN", "ZZ_FN"};

}  // namespace

void CNameGenerator::FillNameRecord(int32_t characterTypeIndex, bool female, PersonName& record) const {
    if (IsChicken(characterTypeIndex)) {
        record.firstName = Pick(TableOf(kChickenNames));
        return;
    }
    if (IsRabbit(characterTypeIndex)) {
        record.firstName = Pick(TableOf(kRabbitNames));
        return;
    }
    // Starting from an empty record drops an old nickname, override name or full name that the
    // caller's record still held.
    PersonName fresh;
    fresh.firstName = Pick(female ? TableOf(kFemaleFirstNames) : TableOf(kMaleFirstNames));
    if (IsBandit(characterTypeIndex))
        fresh.nickname = Pick(female ? TableOf(kFemaleNicknames) : TableOf(kMaleNicknames));
    fresh.lastName = Pick(TableOf(kLastNames));
    record = fresh;
}

void CNameGenerator::MakeFullName(CHeapString& out, int32_t characterTypeIndex, bool female) {
    PersonName record;
    FillNameRecord(characterTypeIndex, female, record);
    ComposeFullName(record);
    out = record.fullName;
}

void CNameGenerator::ComposeFullName(PersonName& record) {
    std::string text;
    AppendWord(text, record.overrideName);
    // A nickname takes the place of the first name: first name Ann, nickname Red and last name
    // Hill give "Red" Hill, with the quotes.
    if (!record.nickname.IsEmpty()) {
        std::string quoted(1, '"');
        quoted.append(record.nickname.CStr());
        quoted.push_back('"');
        AppendWord(text, CHeapString(quoted.c_str()));
    } else {
        AppendWord(text, record.firstName);
    }
    AppendWord(text, record.lastName);
    record.fullName = text.c_str();
}

PersonName CNameGenerator::RandomSettler() const {
    PersonName record;
    const bool female = CApplication::RandomInt(2) == 1;
    FillNameRecord(female ? kCharacterTypeFemaleSettler : kCharacterTypeMaleSettler, female, record);
    return record;
}

// Draws a whole settler and keeps one part, so a call costs the draws for sex, first name and last
// name alike.
CHeapString CNameGenerator::RandomFirstName() const {
    return RandomSettler().firstName;
}

CHeapString CNameGenerator::RandomLastName() const {
    return RandomSettler().lastName;
}

void CNameGenerator::MakeBuildingName(CHeapString& out, int32_t buildingTypeIndex) {
    for (const BuildingNameTable& table : kBuildingNameTables) {
        if (table.typeIndex != buildingTypeIndex) continue;
        out = table.names[CApplication::RandomInt(table.count)];
        ReplacePlaceholders(out);
        return;
    }
    out = " ";
}

const char* CNameGenerator::TownName() const {
    if (map == nullptr || map->levelInfo == nullptr || map->levelInfo->areaName == nullptr) return "Town";
    return map->levelInfo->areaName;
}

// The level descriptor names one place; the region's templates take it too.
const char* CNameGenerator::RegionName() const {
    if (map == nullptr || map->levelInfo == nullptr || map->levelInfo->areaName == nullptr) return "Region";
    return map->levelInfo->areaName;
}

void CNameGenerator::ReplacePlaceholders(CHeapString& text) {
    if (text.IsEmpty()) return;
    // Cut the text once into literal pieces and placeholder slots.
    const std::string source = text.CStr();
    // Literals sit at even indices and replacements at odd ones. "ZZ_LN's ZZ_T" becomes "", slot
    // 1, "'s ", slot 3, "", with slots LastName at 1 and Town at 3.
    std::vector<std::string> segments{""};
    std::vector<Slot> slots;
    for (size_t at = 0; at < source.size();) {
        bool matched = false;
        for (size_t kind = 0; kind < std::size(kPlaceholderTexts) && !matched; ++kind) {
            const char* token = kPlaceholderTexts[kind];
            const size_t length = std::strlen(token);
            // Near the end of the text compare sees fewer characters than the token has, so a
            // cut-off placeholder is a mismatch and stays literal.
            if (source.compare(at, length, token) != 0) continue;
            slots.push_back({static_cast<Placeholder>(kind), segments.size()});
            segments.emplace_back();
            // The first new segment awaits the replacement; this second one collects the literal
            // text after it, and stays empty if another placeholder follows at once.
            segments.emplace_back();
            at += length;
            matched = true;
        }
        if (!matched) segments.back() += source[at++];
    }
    // Without placeholders the text is left as it is and no random number is drawn.
    if (slots.empty()) return;
    // Filled in the order the draws have always been made: places first, then last names, then first names.
    for (const Placeholder kind :
         {Placeholder::Town, Placeholder::Region, Placeholder::LastName, Placeholder::FirstName}) {
        // One pass over the slots for each kind, so two last names in a template are drawn from
        // left to right, before the first names.
        for (const Slot& slot : slots) {
            if (slot.kind != kind) continue;
            switch (kind) {
                case Placeholder::Town:
                    segments[slot.segment] = TownName();
                    break;
                case Placeholder::Region:
                    segments[slot.segment] = RegionName();
                    break;
                case Placeholder::LastName:
                    // The temporary name is copied into the segment before it is destroyed at the
                    // end of the statement.
                    segments[slot.segment] = RandomLastName().CStr();
                    break;
                case Placeholder::FirstName:
                    segments[slot.segment] = RandomFirstName().CStr();
                    break;
            }
        }
    }
    std::string result;
    for (const std::string& segment : segments)
        result += segment;
    text = result.c_str();
}
