/*
 * Builds and runs the dialog that lists a building's residents or workers. Init loads the page,
 * font and portrait border; Fill then collects the people into three parallel arrays and creates
 * the list over them, and the list's rows are painted through DrawListRow. Input goes to the list
 * first, and what it does not take falls to the dialog's buttons or the base dialog. The
 * characters are only referred to, while each portrait is held by a reference that is released at
 * the end.
 */
#include "game/play/HousedDialog.h"

#include <cstring>
#include <new>

#include "engine/core/HeapString.h"
#include "engine/graphics/BitmapFont.h"
#include "engine/graphics/ImageLoader.h"
#include "engine/graphics/ImageResource.h"
#include "engine/graphics/ImageResourceList.h"
#include "engine/graphics/Surface.h"
#include "engine/ui/Application.h"
#include "engine/ui/UiCommand.h"
#include "engine/ui/UiElement.h"
#include "game/common/CharacterType.h"
#include "game/common/HudMetric.h"
#include "game/map/MapCharacter.h"
#include "game/play/GameplayScreen.h"
#include "game/play/MiniDialogList.h"
#include "game/world/Building.h"

CHousedDialog::~CHousedDialog() {
    ReleasePortraits();
    delete border;
}

void CHousedDialog::ReleasePortraits() {
    for (CImageResource* portrait : portraits) {
        // People without a portrait have a null entry here, which keeps the indices aligned with
        // the people.
        if (portrait != nullptr) portrait->Release();
    }
    portraits.RemoveAll();
}

bool CHousedDialog::Init() {
    // The constructor's flag picks the page here and the source list in Fill, and it can't change
    // in between.
    if (!LoadPage(employed ? "root_MiniDlgEmployed" : "root_MiniDlgHoused")) return false;
    selectButton = FindElement("btnSelect");
    closeButton = FindElement("btnClose");
    font = owner->GetDefaultFont();
    CHeapString folder;
    owner->GetImageDirectory(folder);
    CHeapString path;
    path.Format("%sui\\build_portrait_border", folder.CStr());
    border = LoadPicture(owner, path.CStr(), nullptr);
    // The two buttons may be missing without failing the dialog, but rows can't be drawn without
    // the font and the border.
    return font != nullptr && border != nullptr;
}

bool CHousedDialog::Fill(CBuilding* target) {
    // Works once per dialog: after a list exists, a second call is refused and the first content
    // stays.
    if (target == nullptr || list != nullptr) return false;
    const CDynArray<CMapCharacter*>* listed = employed ? &target->workers : &target->residents;
    if (listed->count == 0) return false;
    building = target;
    CImageResourceList* bank = owner->GetImageList();
    for (CMapCharacter* person : *listed) {
        if (person == nullptr) continue;
        const CharacterType* type = person->GetType();
        CImageResource* portrait = type != nullptr && bank != nullptr && !type->portraitSprite.IsEmpty()
                                       ? bank->Find(type->portraitSprite.CStr())
                                       : nullptr;
        // A portrait that can't be acquired is dropped and its row has none; it must not be kept,
        // because it would later be released without a matching acquire.
        if (portrait != nullptr && !portrait->Acquire()) portrait = nullptr;
        // The last frame is shown: 6 frames give index 5, and a missing or empty picture gives 0.
        const int32_t frame = portrait != nullptr && portrait->frameCount > 0 ? portrait->frameCount - 1 : 0;
        // The destructor releases what the portrait list holds; a portrait that did not get there is
        // released here.
        const int32_t held = portraits.count;
        // The three arrays must grow together, as one row index reads them all. The additions stop
        // at the first failure, so comparing the count with held tells whether the portrait was
        // already stored and will be released with the others.
        if (!people.Add(person) || !portraits.Add(portrait) || !frames.Add(frame)) {
            if (portrait != nullptr && portraits.count == held) portrait->Release();
            return false;
        }
    }
    // A list made up of null entries passes the earlier count test but leaves nobody to show.
    if (people.count == 0) return false;
    list = new (std::nothrow)
        CMiniDialogList(this, Metric(kHudListWidth), Metric(kHudListRowHeight), people.count,
                        Metric(kHudListVisibleRows), Metric(kHudListX) + FrameShiftX(), Metric(kHudListY));
    if (KeepChild(list) == nullptr) {
        // The other methods take a non-null list as usable, so the pointer must not stay after the
        // list was not kept.
        list = nullptr;
        return false;
    }
    list->BindControls("btnMiniDlgUp", "minimap_tuner_vt", "btnMiniDlgDown");
    if (!list->Init()) return false;
    if (closeButton != nullptr) FocusOn(closeButton);
    return true;
}

void CHousedDialog::DrawListRow(CSurface* surface, int32_t index, int32_t rowX, const Rect& rowRect,
                                const Rect& clip) {
    if (surface == nullptr || font == nullptr || border == nullptr || index < 0 || index >= people.count)
        return;
    DrawFramedPortrait(surface, portraits[index], frames[index], border, rowX, rowRect.y, clip);
    // The text starts after the border and the width of one space: with rowX 10, a border of 40
    // and a space of 4, it starts at 54. The kind goes one line height below the name.
    const int32_t textX = rowX + border->GetWidth() + font->GetTextWidth(" ");
    const CMapCharacter* person = people[index];
    font->DrawText(surface, textX, rowRect.y, person->displayName.CStr(), 0, 0, 0, 0, 255, &clip);
    const CharacterType* type = person->GetType();
    if (type != nullptr)
        font->DrawText(surface, textX, rowRect.y + font->GetLineHeight(), type->displayName.CStr(), 0, 0, 0,
                       0, 255, &clip);
}

bool CHousedDialog::OnKey(int key, bool down) {
    return ListDialogKey(key, down, list, selectButton, closeButton) || CMiniDialog::OnKey(key, down);
}

bool CHousedDialog::OnPointer(int32_t px, int32_t py, int kind) {
    if (list != nullptr && list->OnPointer(px, py, kind)) return true;
    return CMiniDialog::OnPointer(px, py, kind);
}

int CHousedDialog::OnCommand(CUiNode* sender, int command, const char* name, int data, int32_t extra) {
    // The list sees commands from its scroll controls here. Those it sends itself are skipped, so
    // they don't go back to it, and a result of 0 lets the dialog try next.
    if (list != nullptr && sender != list) {
        const int handled = list->OnCommand(sender, command, name, data, extra);
        if (handled != 0) return handled;
    }
    if (command == kCommandActivated && name != nullptr && std::strcmp(name, "btnClose") == 0) {
        if (CGameplayScreen* screen = Screen()) screen->ClosePopups();
        return 1;
    }
    if (command == kCommandActivated && name != nullptr && std::strcmp(name, "btnSelect") == 0) {
        CGameplayScreen* screen = Screen();
        // The selected index is checked against the people before use. Without a valid row the
        // button does nothing, yet the command still counts as handled.
        if (screen != nullptr && list != nullptr && list->selectedIndex >= 0 &&
            list->selectedIndex < people.count)
            screen->selector.SelectFromDialog(people[list->selectedIndex]);
        return 1;
    }
    return CMiniDialog::OnCommand(sender, command, name, data, extra);
}
