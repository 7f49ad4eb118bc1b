#include "game/play/TaskTextDialog.h"

#include <algorithm>
#include <cstring>

#include "engine/graphics/BitmapFont.h"
#include "engine/graphics/ImageLoader.h"
#include "engine/graphics/ImageResource.h"
#include "engine/graphics/ImageResourceList.h"
#include "engine/graphics/Surface.h"
#include "engine/ui/Application.h"
#include "engine/ui/StyleSheet.h"
#include "engine/ui/UiCommand.h"
#include "engine/ui/UiText.h"
#include "game/common/CharacterType.h"
#include "game/common/DeviceType.h"
#include "game/common/GameServices.h"
#include "game/common/HudMetric.h"
#include "game/common/LevelInfo.h"
#include "game/common/PointerTarget.h"
#include "game/map/MapCharacter.h"
#include "game/play/GameplayScreen.h"
#include "game/play/MiniDialog.h"
#include "game/play/TutorialPointer.h"

CTaskTextDialog::CTaskTextDialog(CApplication* app) : CGameScreen(app) {
    if (app == nullptr) return;
    marginX = app->GetHudMetric(kHudTaskTextMarginX);
    // The landscape set gives its x positions from the screen's left, where it centres the 240-pixel
    // panels; the margin here is taken from the frame, which stands centred itself.
    if (app->GetDeviceType() == kDeviceLandscape) {
        const int32_t width = app->backBuffer != nullptr ? app->backBuffer->GetWidth() : app->screenWidth;
        marginX -= std::max(0, (width - kPanelWidth) / 2);
    }
    portraitGap = app->GetHudMetric(kHudTaskTextPortraitGap);
    textTop = app->GetHudMetric(kHudTaskTextTop);
}

CTaskTextDialog::~CTaskTextDialog() {
    ReleasePortrait();
}

void CTaskTextDialog::ReleasePortrait() {
    if (ownsPortrait) delete portrait;
    portrait = nullptr;
    ownsPortrait = false;
    if (portraitSet != nullptr) portraitSet->Release();
    portraitSet = nullptr;
}

void CTaskTextDialog::SetAccept(int32_t /*resource*/, int32_t /*cost*/) {
    accept = true;
}

bool CTaskTextDialog::Init() {
    const CSurface* buffer = owner->backBuffer;
    const int32_t width = buffer != nullptr ? buffer->GetWidth() : 0;
    const int32_t height = buffer != nullptr ? buffer->GetHeight() : 0;
    const char* root = accept ? "root_MiniDlgAccept" : "root_MiniDlgTaskText";
    if (!LoadLayout(LayoutFileName(owner->GetDeviceType(), width, height), root)) return false;
    CMiniDialog::OpenFramesToInput(*this);
    mainFont = owner->GetDefaultFont();
    CStyleSheet* styles = owner->GetStyleSheet();
    smallFont = styles != nullptr && styles->fontCount > 1 && styles->fonts[1] != nullptr
                    ? styles->fonts[1]->font
                    : mainFont;
    CGameServices* services = Services();
    CGameplayScreen* screen = services != nullptr ? services->GetGameplayScreen() : nullptr;
    if (children.count > 0 && children[0]->IsElement()) {
        auto* header = dynamic_cast<CUiText*>(FindElement("txtDumbHeader"));
        if (header != nullptr && screen != nullptr && screen->levelInfo != nullptr) {
            header->caption = screen->levelInfo->title;
            // The square screen's title sits on the parchment, where white does not show.
            const bool square = owner->GetDeviceType() == kDeviceSquare;
            header->style.r = square ? 128 : 255;
            header->style.g = square ? 0 : 255;
            header->style.b = square ? 0 : 255;
            FitHeader(*header);
        }
    }
    speakerName = FindElement("txtTaskTextSpeakerName");
    if (speakerName != nullptr) speakerName->Hide();
    KeepPointedCounterInView(screen);
    return true;
}

// A title that would run into the frame's margins in the heading's lettering takes the smaller one, as the
// HUD's counters do, so that the whole of it shows on the frame.
void CTaskTextDialog::FitHeader(CUiText& header) {
    CUiElement* frame = SizingElement();
    const CBitmapFont* font = header.style.font;
    CStyleSheet* styles = owner->GetStyleSheet();
    CBitmapFont* smaller = styles != nullptr && styles->fontCount > 1 && styles->fonts[1] != nullptr
                               ? styles->fonts[1]->font
                               : nullptr;
    if (frame != nullptr && font != nullptr && smaller != nullptr && !header.caption.IsEmpty() &&
        font->GetTextWidth(header.caption.CStr()) > frame->GetBounds().w - 2 * marginX)
        header.style.font = smaller;
    // Aligning measures the element again, in the lettering it now has.
    header.Align();
}

// A line about a top-bar counter that the tutorial pointer circles opens below the counter and its ring of
// stars, as far down as the screen leaves room for the frame.
void CTaskTextDialog::KeepPointedCounterInView(CGameplayScreen* screen) {
    const CTutorialPointer* pointer = screen != nullptr ? screen->tutorialPointer : nullptr;
    CUiElement* frame = SizingElement();
    if (pointer == nullptr || frame == nullptr || pointer->visible == 0 ||
        pointer->kind < kPointerTargetGold || pointer->kind > kPointerTargetPopulation)
        return;
    const int32_t starHalf = pointer->star != nullptr ? pointer->star->GetHeight() / 2 : 0;
    const int32_t ringBottom = ((pointer->target.y + pointer->target.h) >> 8) + starHalf;
    const Rect box = frame->GetBounds();
    const CSurface* buffer = owner->backBuffer;
    const int32_t screenHeight = buffer != nullptr ? buffer->GetHeight() : box.y + box.h;
    const int32_t lowest = screenHeight - box.h;
    const int32_t dy = std::min(ringBottom, lowest) - box.y;
    if (dy <= 0) return;
    pageDrop = dy;
    for (CUiNode* child : children) {
        if (child->IsElement()) static_cast<CUiElement*>(child)->MoveBy(0, dy);
    }
}

CUiElement* CTaskTextDialog::SizingElement() {
    for (CUiNode* child : children) {
        if (child->IsElement()) return static_cast<CUiElement*>(child);
    }
    return nullptr;
}

bool CTaskTextDialog::WrapText() {
    if (!portraitName.IsEmpty() || !speaker.IsEmpty()) LoadPortrait();
    CUiElement* frame = SizingElement();
    if (frame == nullptr || mainFont == nullptr) return false;
    int32_t width = frame->GetBounds().w - 2 * marginX;
    if (portrait != nullptr) width -= portrait->GetWidth() + portraitGap;
    // A text too long for the room above the buttons in the main font is wrapped again in the small one.
    for (const CBitmapFont* font : {mainFont, smallFont}) {
        if (font == nullptr) continue;
        textFont = font;
        wrapped.lines.DeleteAll();
        if (!wrapped.Wrap(width, font, text.IsEmpty() ? "" : text.CStr())) return false;
        ChooseLineAdjustment();
        if (wrapped.GetLineCount() * (font->GetLineHeight() + lineAdjustment) <= TextRoom()) break;
    }
    PlaceSpeakerName();
    return true;
}

bool CTaskTextDialog::TextFits() {
    if (textFont == nullptr || SizingElement() == nullptr) return false;
    return wrapped.GetLineCount() * (textFont->GetLineHeight() + lineAdjustment) <= TextRoom();
}

// From the text's top down to the buttons.
int32_t CTaskTextDialog::TextRoom() {
    CUiElement* frame = SizingElement();
    const Rect page = frame->GetBounds();
    int32_t bottom = page.y + page.h;
    for (const char* name : {"btnOk", "btnAcceptYes", "btnAcceptNo"}) {
        CUiElement* button = FindElement(name);
        if (button != nullptr) bottom = std::min(bottom, button->GetBounds().y);
    }
    return bottom - (page.y + textTop);
}

// Long texts are drawn a little closer, so that they stay inside the frame of the smaller screens.
void CTaskTextDialog::ChooseLineAdjustment() {
    const int32_t lines = wrapped.GetLineCount();
    switch (owner->GetDeviceType()) {
        case kDeviceQvga:
            lineAdjustment = lines > 13 ? -1 : 0;
            break;
        case kDeviceLandscape:
            lineAdjustment = lines > 7 ? -2 : 0;
            break;
        case kDeviceSquare:
            lineAdjustment = lines > 9 ? -2 : lines > 8 ? -1 : 0;
            break;
        default:
            lineAdjustment = 0;
            break;
    }
}

void CTaskTextDialog::LoadOwnedPortrait(const char* name) {
    CHeapString folder;
    owner->GetImageDirectory(folder);
    CHeapString path;
    path.Format("%scharacters\\%s", folder.IsEmpty() ? "" : folder.CStr(), name);
    portrait = LoadPicture(owner, path.CStr(), nullptr);
    ownsPortrait = portrait != nullptr;
}

// A named portrait stands alone; the teacher has a portrait of its own; any other speaker is a character
// of the level, shown with its portrait and its name.
void CTaskTextDialog::LoadPortrait() {
    ReleasePortrait();
    shownName = "";
    if (!portraitName.IsEmpty()) {
        LoadOwnedPortrait(portraitName.CStr());
        return;
    }
    if (speaker == kTeacher) {
        LoadOwnedPortrait("tutorial_portrait");
        shownName = kTeacherName;
        return;
    }
    CGameServices* services = Services();
    CGameplayScreen* screen = services != nullptr ? services->GetGameplayScreen() : nullptr;
    const CMapCharacter* character =
        screen != nullptr ? screen->FindCharacterByName(speaker.CStr(), false) : nullptr;
    const CharacterType* type = character != nullptr ? character->GetType() : nullptr;
    CImageResourceList* bank = owner->GetImageList();
    if (type == nullptr || bank == nullptr) return;
    CImageResource* set = bank->Find(type->portraitSprite.CStr());
    if (set == nullptr || !set->Acquire()) return;
    portraitSet = set;
    portrait = set->GetFrame(0);
    if (!character->displayName.IsEmpty()) shownName = character->displayName;
}

void CTaskTextDialog::PlaceSpeakerName() {
    auto* label = dynamic_cast<CUiText*>(speakerName);
    CUiElement* frame = SizingElement();
    if (label == nullptr || frame == nullptr || shownName.IsEmpty()) return;
    label->caption = shownName;
    label->Align();
    const Rect page = frame->GetBounds();
    int32_t nameX = page.x + marginX + (portrait != nullptr ? portrait->GetWidth() + portraitGap : 0);
    const int type = owner->GetDeviceType();
    if ((type == kDeviceQvga || type == kDeviceSquare) && smallFont != nullptr) {
        const int32_t right = page.x + page.w - marginX;
        const int32_t nameWidth = smallFont->GetTextWidth(shownName.CStr());
        if (nameX + nameWidth > right) nameX = right - nameWidth;
    }
    // Aligning put the label back where the layout has it, above a page that may have been lowered.
    label->MoveBy(nameX - label->GetBounds().x, pageDrop);
    label->Show();
    if (type == kDeviceSquare) {
        auto* header = dynamic_cast<CUiText*>(FindElement("txtDumbHeader"));
        if (header != nullptr) {
            // A long title keeps its end inside the frame's margin; one longer than the room between the
            // margins stays centred where the layout put it.
            const int32_t width =
                header->style.font != nullptr ? header->style.font->GetTextWidth(header->caption.CStr()) : 0;
            const int32_t right = page.x + page.w - marginX;
            const int32_t headerX = std::min(nameX, right - width);
            if (headerX >= page.x + marginX) header->MoveBy(headerX - header->GetBounds().x, 0);
        }
    }
}

void CTaskTextDialog::Draw() {
    CGameScreen::Draw();
    CSurface* surface = owner->backBuffer;
    CUiElement* frame = SizingElement();
    if (surface == nullptr || frame == nullptr || textFont == nullptr) return;
    const Rect page = frame->GetBounds();
    int32_t textX = page.x + marginX;
    const int32_t textY = page.y + textTop;
    if (portrait != nullptr) {
        portrait->Draw(surface, textX, textY, 0, 0, 0, 0);
        textX += portrait->GetWidth() + portraitGap;
    }
    wrapped.Draw(surface, textX, textY, textFont, 0, 0, 0, 0, 255, lineAdjustment);
}

int CTaskTextDialog::OnCommand(CUiNode* sender, int command, const char* name, int data, int32_t extra) {
    if (command == kCommandActivated && name != nullptr &&
        (std::strcmp(name, "btnClose") == 0 || std::strcmp(name, "btnSelect") == 0))
        return 1;
    return CGameScreen::OnCommand(sender, command, name, data, extra);
}
