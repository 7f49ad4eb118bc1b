/*
 * Builds and draws the scrolling list of building types and turns a chosen row into a placement on
 * the gameplay screen. Init loads the page, font and frame picture first, since the rows' texts
 * are wrapped to a width measured from them, then adds the rows, and creates the list last because
 * it needs their count and height. Rows, descriptions and requirements are parallel arrays under
 * one index, which is also the list's selection index. What can be built or paid for is asked of
 * the screen's placement once per row, during Init; drawing, the select button and the final
 * choice work from those stored answers.
 */
#include "game/play/BuildingsDialog.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/core/HeapString.h"
#include "engine/graphics/BitmapFont.h"
#include "engine/graphics/ImageLoader.h"
#include "engine/graphics/ImageResource.h"
#include "engine/graphics/ImageResourceList.h"
#include "engine/graphics/Surface.h"
#include "engine/graphics/TextBlock.h"
#include "engine/ui/Application.h"
#include "engine/ui/UiCommand.h"
#include "engine/ui/UiElement.h"
#include "game/common/BuildingCommandKind.h"
#include "game/common/BuildingType.h"
#include "game/common/BuildingTypeIndex.h"
#include "game/common/BuildingTypeTable.h"
#include "game/common/GameServices.h"
#include "game/common/HudMetric.h"
#include "game/common/MessageFeed.h"
#include "game/play/GameplayScreen.h"
#include "game/play/MiniDialogList.h"

namespace {

// One entry of the list's texts, found by the type's key. The requirement is wording for display;
// whether it is met comes from the placement's HasPrerequisites, so a changed rule needs its
// sentence here changed too.
struct ListedType {
    const char* key;
    const char* description;
    const char* requirement;
};

// Init walks this table from top to bottom, so its order is the order on screen. Keep kListedTypes
// equal to the number of entries: a larger count would leave entries with a null key at the end,
// which FindListed would hand to strcmp.
constexpr ListedType kListed[CBuildingsDialog::kListedTypes] = {
    {"house", "Place for characters to live", " "},
    {"well", "Source of Water", " "},
    {"farm", "Produces Food and increases Food storage.", "Requires a Well."},
    {"silo", "Increases your town's Food storage and Farm's food production.", "Requires a Farm or a Ranch."},
    {"lumbercamp", "Harvests Wood. Needs to be near trees.", " "},
    {"miningcamp", "Mine for Gold. Needs to be near a Gold vein.", " "},
    {"tradingpost", "Buy and sell extra resources", " "},
    {"generalstore", "Allows you to purchase tools to help explore the West.", " "},
    {"saloon", "Allows you to hire Gunslingers.", " "},
    {"lumbermill", "Faster Wood production than the Lumber Camp.", "Requires a General Store."},
    {"mine", "Faster Gold production than the Mining Camp.", "Requires a General Store."},
    {"ranch", "Produces Food and slightly increases town population and Food storage.",
     "Requires a General Store."},
    {"sheriffsoffice", "Allows you to hire lawmen.", "Requires a Ranch."},
    {"hotel", "Increases the total population of your town.", "Requires a Lumber Mill."},
    {"watertower", "Greater Water storage than a Well. Reduces chances of Fire and Drought.",
     "Requires a Lumber Mill."},
    {"blacksmith", "Upgrades for production and combat can be purchased here.", "Needs: Lumber Mill, Mine."},
    {"church", "Increases maximum population and can reform Drunks free of charge.",
     "Requires a Lumber Mill."},
    {"townhall", "Generates additional Gold for your town.", "Requires a Lumber Mill and Sheriff's Office."},
    {"bank", "Loans can be taken out when you're short on Gold.", "Requires a Blacksmith and a Town Hall."},
    {"outhouse", "Reduces the chance of Plague in your town.", "Requires a Lumber Mill or Lumber Camp."},
    {"welcome", "Welcome new Settlers in style.", "Requires a Lumber Mill."},
    {"gazebo", "Increased profits for the Town Hall.", "Requires a Town Hall."},
    {"statue", "Increased profits for the Town Hall.", "Requires a Town Hall."},
};

const ListedType* FindListed(const char* typeKey) {
    if (typeKey == nullptr) return nullptr;
    for (const ListedType& listed : kListed) {
        if (std::strcmp(listed.key, typeKey) == 0) return &listed;
    }
    return nullptr;
}

// Searches the type keys upward from 0 and relies on BuildingTypeKey giving null past the last one
// to end the loop. The -1 for an unknown key makes Init pass over that entry instead of failing.
int32_t FindTypeIndex(const char* key) {
    for (int32_t index = 0;; ++index) {
        const char* candidate = BuildingTypeKey(index);
        if (candidate == nullptr) return -1;
        if (std::strcmp(candidate, key) == 0) return index;
    }
}

// Colours of the rows.
struct Colour {
    int32_t r, g, b;
};
constexpr Colour kBuildable{0, 64, 0};
constexpr Colour kRefused{224, 64, 0};
constexpr Colour kAffordable{0, 160, 0};
constexpr Colour kOchre{200, 160, 64};
constexpr int32_t kLargeLayoutWidth = 480;

}  // namespace

CBuildingsDialog::~CBuildingsDialog() {
    // A portrait in rows carries one reference taken in AddBuildingRow, given back here. The frame
    // picture belongs to the dialog alone and is deleted.
    for (const Row& row : rows) {
        if (row.portrait != nullptr) row.portrait->Release();
    }
    delete border;
}

const char* CBuildingsDialog::Description(const char* typeKey) {
    const ListedType* listed = FindListed(typeKey);
    return listed != nullptr ? listed->description : " ";
}

const char* CBuildingsDialog::Requirement(const char* typeKey) {
    const ListedType* listed = FindListed(typeKey);
    return listed != nullptr ? listed->requirement : " ";
}

bool CBuildingsDialog::Init() {
    if (!LoadPage("root_MiniDlgBuildings")) return false;
    selectButton = FindElement("btnSelect");
    closeButton = FindElement("btnClose");
    CGameplayScreen* screen = Screen();
    if (screen == nullptr || owner->GetImageList() == nullptr) return false;
    font = owner->GetDefaultFont();
    if (font == nullptr) return false;
    CHeapString folder;
    owner->GetImageDirectory(folder);
    CHeapString path;
    path.Format("%sui\\build_portrait_border", folder.CStr());
    border = LoadPicture(owner, path.CStr(), nullptr);
    if (border == nullptr) return false;
    // The texts stand right of the portrait's frame, so its width comes off, along with two
    // spaces: the gap LayOutRow leaves after the frame and the same amount at the right. A list
    // 200 wide with a frame of 40 and a space of 4 wraps at 152.
    const int32_t textWidth = Metric(kHudListWidth) - 2 * font->GetTextWidth(" ") - border->GetWidth();
    // The wagon camp is added before the table's types, which puts it in row 0. A set bit in
    // disabledCommands keeps it out even in wagon mode, so wagonMode has to be set before Init
    // runs.
    if (wagonMode && (screen->disabledCommands & BuildingCommandBit(kBuildingCommandMakeWagonCamp)) == 0) {
        if (!AddBuildingRow(kBuildingTypeWagonCamp, textWidth)) return false;
    }
    for (const ListedType& listed : kListed) {
        const int32_t index = FindTypeIndex(listed.key);
        if (index >= 0 && !AddBuildingRow(index, textWidth)) return false;
    }
    // Reached with no rows when the placement allows none of the types; the player gets a message
    // and the dialog does not open.
    if (rows.count == 0) {
        if (screen->feed != nullptr) screen->feed->Post("No buildings available");
        return false;
    }
    // The rows are as tall as the longest wrapped description and requirement need, so fewer of them fit
    // the room the layout keeps for the list.
    const int32_t margin = owner->GetHudMetric(CUiScrollList::kMarginMetric);
    const int32_t room = Metric(kHudListVisibleRows) * (Metric(kHudListRowHeight) + 2 * margin);
    const int32_t rowHeight = RowHeight();
    // With room for 4 rows of 30 and a margin of 1, room is 4 * 32 = 128; rows grown to 48 take 50
    // each, so 2 are visible. At least one row is shown even if it is taller than the room.
    const int32_t visibleRows = std::max(1, room / (rowHeight + 2 * margin));
    list = new (std::nothrow) CMiniDialogList(this, Metric(kHudListWidth), rowHeight, rows.count, visibleRows,
                                              Metric(kHudListX) + FrameShiftX(), Metric(kHudListY));
    if (KeepChild(list) == nullptr) {
        // The other methods take a null list to mean there is none, so a list that was not kept
        // must not stay in the member.
        list = nullptr;
        return false;
    }
    list->BindControls("btnMiniDlgUp", "minimap_tuner_vt", "btnMiniDlgDown");
    if (!list->Init()) return false;
    ShowSelectButtonFor(0);
    if (closeButton != nullptr) FocusOn(closeButton);
    return true;
}

bool CBuildingsDialog::AddBuildingRow(int32_t typeIndex, int32_t textWidth) {
    CGameplayScreen* screen = Screen();
    CGameServices* services = Services();
    const BuildingType* type = services != nullptr ? services->GetBuildingType(typeIndex) : nullptr;
    if (screen == nullptr || type == nullptr) return false;
    // A type the level does not allow is skipped, which counts as success; false would make Init
    // give up the whole dialog.
    if (!screen->placement.IsBuildingTypeAllowed(*type)) return true;
    Row row;
    row.type = type;
    row.buildable = screen->placement.CanPlaceType(type);
    row.payable = screen->placement.CanAfford(*type);
    row.prerequisiteMet = screen->placement.HasPrerequisites(*type);
    if (!type->spriteSetName.IsEmpty()) {
        row.portrait = owner->GetImageList()->Find(type->spriteSetName.CStr());
        if (row.portrait != nullptr) {
            if (!row.portrait->Acquire()) return false;
            // The portrait shows the image's last frame: with 5 frames that is frame 4, and an
            // image without frames falls back to 0.
            row.frame = row.portrait->frameCount > 0 ? row.portrait->frameCount - 1 : 0;
        }
    }
    const char* key = BuildingTypeKey(typeIndex);
    CTextBlock* about = descriptions.AddNew();
    CTextBlock* requirement = about != nullptr ? requirements.AddNew() : nullptr;
    // The row goes in last, after both texts are wrapped, so that an index valid in rows is valid
    // in the two text arrays as well.
    bool stored = requirement != nullptr && about->SetText(textWidth, font, Description(key)) &&
                  requirement->SetText(textWidth, font, Requirement(key)) && rows.Add(row);
    // A row that was not stored is unknown to the destructor, so its reference is given back here.
    if (!stored && row.portrait != nullptr) row.portrait->Release();
    return stored;
}

int32_t CBuildingsDialog::RowHeight() const {
    const int32_t lineHeight = font->GetLineHeight();
    const int32_t linePitch = LinePitch();
    int32_t height = std::max(Metric(kHudListRowHeight), lineHeight + border->GetHeight());
    for (int32_t i = 0; i < rows.count; ++i) {
        const int32_t lines = descriptions[i]->GetLineCount() + requirements[i]->GetLineCount();
        // One line for the name, then the text lines a pitch apart, the last at full height. With
        // a line height of 12, a pitch of 9 and 3 text lines this is 24 + 18 = 42: the texts start
        // at 12, 21 and 30, and the last ends at 42.
        if (lines > 0) height = std::max(height, 2 * lineHeight + (lines - 1) * linePitch);
    }
    return height;
}

int32_t CBuildingsDialog::LinePitch() const {
    return font->GetLineHeight() + (owner->screenWidth >= kLargeLayoutWidth ? -3 : 0);
}

const CBuildingsDialog::Row* CBuildingsDialog::SelectedRow() const {
    // The bounds test also covers an empty selection, and the pointer returned points into rows.
    if (list == nullptr || list->selectedIndex < 0 || list->selectedIndex >= rows.count) return nullptr;
    return &rows[list->selectedIndex];
}

void CBuildingsDialog::ShowSelectButtonFor(int32_t index) {
    if (selectButton == nullptr) return;
    if (index >= 0 && index < rows.count && rows[index].buildable) {
        selectButton->Show();
    } else {
        selectButton->Hide();
    }
}

void CBuildingsDialog::FormatCost(const BuildingType& type, bool shortForm, char* out, int32_t size) {
    const int32_t gold = type.goldCost;
    const int32_t wood = type.woodCost;
    if (gold > 0 && wood > 0) {
        std::snprintf(out, static_cast<size_t>(size), shortForm ? "-%d G., %d W." : "-%d Gold, %d Wood.",
                      gold, wood);
    } else if (wood > 0) {
        std::snprintf(out, static_cast<size_t>(size), shortForm ? "-%d W." : "-%d Wood.", wood);
    } else {
        // Also the case for a type that costs nothing, which reads "-0 Gold".
        std::snprintf(out, static_cast<size_t>(size), shortForm ? "-%d G." : "-%d Gold", gold);
    }
}

bool CBuildingsDialog::LayOutRow(int32_t index, const Rect& rowRect, RowLayout& place) const {
    if (font == nullptr || border == nullptr || index < 0 || index >= rows.count) return false;
    const Row& row = rows[index];
    const int32_t lineHeight = font->GetLineHeight();
    const int32_t space = font->GetTextWidth(" ");
    place.portrait = Rect{rowRect.x, rowRect.y + lineHeight, border->GetWidth(), border->GetHeight()};
    place.nameX = rowRect.x + space;
    FormatCost(*row.type, false, place.cost, sizeof place.cost);
    const int32_t nameRight = place.nameX + font->GetTextWidth(row.type->displayName.CStr());
    // The long cost must start more than a space beyond the name's end. In a row from 10 to 210, a
    // cost 90 wide starts at 120; with a space of 4, a name ending at 117 reaches 121, so the
    // short form replaces it.
    if (rowRect.x + rowRect.w - font->GetTextWidth(place.cost) <= nameRight + space)
        FormatCost(*row.type, true, place.cost, sizeof place.cost);
    // Measured again because the text may have changed to the short form; the cost ends at the
    // row's right edge.
    place.costX = rowRect.x + rowRect.w - font->GetTextWidth(place.cost);
    place.textX = place.portrait.x + place.portrait.w + space;
    place.textY = rowRect.y + lineHeight;
    place.linePitch = LinePitch();
    return true;
}

void CBuildingsDialog::DrawListRow(CSurface* surface, int32_t index, int32_t /*rowX*/, const Rect& rowRect,
                                   const Rect& clip) {
    RowLayout place;
    if (surface == nullptr || !LayOutRow(index, rowRect, place)) return;
    const Row& row = rows[index];
    DrawFramedPortrait(surface, row.portrait, row.frame, border, place.portrait.x, place.portrait.y, clip);
    // Drawn over the finished portrait, so the order of these two calls matters.
    if (!row.buildable) CoverRect(surface, place.portrait, clip);

    const Colour nameColour = row.buildable ? kBuildable : kRefused;
    font->DrawText(surface, place.nameX, rowRect.y, row.type->displayName.CStr(), nameColour.r, nameColour.g,
                   nameColour.b, 0, 255, &clip);
    // A cost the player can't pay is red whatever else holds. One that can be paid is green in a
    // buildable row and ochre in a row refused for another reason.
    const Colour costColour = !row.payable ? kRefused : (row.buildable ? kAffordable : kOchre);
    font->DrawText(surface, place.costX, rowRect.y, place.cost, costColour.r, costColour.g, costColour.b, 0,
                   255, &clip);

    const Colour textColour = row.buildable ? kBuildable : kOchre;
    // Red marks the requirement line alone, and just when a prerequisite is missing; otherwise it
    // shares the description's colour.
    const Colour needColour = row.prerequisiteMet ? textColour : kRefused;
    // The pen is not reset between the two blocks, so the requirement follows directly under the
    // description's last line.
    int32_t penY = place.textY;
    for (const CTextBlock* block : {descriptions[index], requirements[index]}) {
        const Colour colour = block == descriptions[index] ? textColour : needColour;
        for (int32_t line = 0; line < block->GetLineCount(); ++line, penY += place.linePitch) {
            const CHeapString* text = block->GetLine(line);
            if (text != nullptr)
                font->DrawText(surface, place.textX, penY, text->CStr(), colour.r, colour.g, colour.b, 0, 255,
                               &clip);
        }
    }
}

bool CBuildingsDialog::OnKey(int key, bool down) {
    return ListDialogKey(key, down, list, selectButton, closeButton) || CMiniDialog::OnKey(key, down);
}

int CBuildingsDialog::OnCommand(CUiNode* sender, int command, const char* name, int data, int32_t extra) {
    // The list sees commands first, for its scroll controls. Those it sent itself are not passed
    // back to it and go on to the handling below.
    if (list != nullptr && sender != list) {
        const int handled = list->OnCommand(sender, command, name, data, extra);
        if (handled != 0) return handled;
    }
    if (command == kCommandListSelection) {
        // For a selection command, extra carries the index of the newly selected row.
        ShowSelectButtonFor(static_cast<int32_t>(extra));
        return 1;
    }
    if (command == kCommandActivated && name != nullptr && std::strcmp(name, "btnClose") == 0) {
        if (CGameplayScreen* screen = Screen()) screen->ClosePopups();
        return 1;
    }
    if (command == kCommandActivated && name != nullptr && std::strcmp(name, "btnSelect") == 0) {
        const Row* row = SelectedRow();
        CGameplayScreen* screen = Screen();
        // The row's own flag decides here, not the button's visibility, so a select command for a
        // row that can't be built starts nothing, yet still counts as handled.
        if (row != nullptr && row->buildable && screen != nullptr)
            screen->placement.StartPlacement(row->type->index);
        return 1;
    }
    return CMiniDialog::OnCommand(sender, command, name, data, extra);
}
