/*
 * Runs the start menu: loads its layout, reacts to its buttons and page changes, and draws slot
 * labels and a message feed over it. OnCommand hands clicks to OnActivated and finished actions to
 * OnActionDone; resume and load requests are sent on to the application, and what is not handled
 * falls to the base class. One about screen or key dialog at a time is adopted as a child and kept
 * in modalChild, which OnRemoveChild clears however the child leaves. The slot labels belong to
 * the menu, not to a page, so going back has to release them.
 */
#include "game/app/StartMenuScreen.h"

#include <cstring>
#include <new>

#include "engine/graphics/BitmapFont.h"
#include "engine/ui/ReleaseUiElement.h"
#include "engine/ui/ScrollingLabel.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCommand.h"
#include "game/app/AboutScreen.h"
#include "game/app/ChooseKeyDialog.h"
#include "game/app/ControlKeys.h"
#include "game/app/ElementText.h"
#include "game/app/GameOptions.h"
#include "game/app/MenuColumn.h"
#include "game/app/MenuLayouts.h"
#include "game/app/MusicTrack.h"
#include "game/app/TheGameGame.h"
#include "game/common/AppEvent.h"
#include "game/common/MessageFeed.h"

namespace {

constexpr int32_t kQuitCodeExit = 2;
constexpr int32_t kControlRows = 4;

constexpr const char* kControlCaptions[kControlRows] = {
    "Select Action:", "Control Panel:", "Cancel Selection:", "Activity Menu:"};
constexpr const char* kAboutButtons[] = {"btnBrindle", "btnPelmora", "btnTorvane"};

bool Is(const char* name, const char* expected) {
    return name != nullptr && std::strcmp(name, expected) == 0;
}

// The number n in prefix + n for a single digit from first to last; -1 for any other name.
int NumberAfter(const char* name, const char* prefix, int first, int last) {
    if (name == nullptr) return -1;
    const size_t length = std::strlen(prefix);
    // Exactly one character may follow the prefix: "btnLoad3" gives 3, while "btnLoad" and
    // "btnLoadGame" give -1. The checks run in this order so that nothing past the terminating
    // zero is read.
    if (std::strncmp(name, prefix, length) != 0 || name[length] == '\0' || name[length + 1] != '\0')
        return -1;
    const int number = name[length] - '0';
    return number >= first && number <= last ? number : -1;
}

CHeapString NumberedName(const char* prefix, int number) {
    CHeapString name;
    name.Format("%s%d", prefix, number);
    return name;
}

}  // namespace

CStartMenuScreen::CStartMenuScreen(CTheGameGame* app) : CTheGameScreen(app) {}

CStartMenuScreen::~CStartMenuScreen() {
    // Set first, so that releasing an about screen does not reload a background for a menu that is
    // going away.
    destroying = true;
    ReleaseModalChild();
    ReleaseSlotLabels();
    delete feed;
}

bool CStartMenuScreen::Init() {
    CTheGameGame& game = Game();
    if (!LoadLayout(MenuLayoutFile(game), "root_START_MENU")) return false;
    feed = new (std::nothrow) CMessageFeed(&game);
    // A feed whose layout fails is left in the member for the destructor to delete.
    if (feed == nullptr || !feed->Layout()) return false;
    feed->SetFont(game.smallFont);
    // Continue and Load lead nowhere without a resume save, on the first page as on the pages after it.
    HideContinueWithoutResume();
    game.PlayMusic(kMenuMusicTrack);
    return true;
}

void CStartMenuScreen::Update() {
    CGameScreen::Update();
    for (CScrollingLabel* label : slotLabels)
        if (label != nullptr) label->Update();
    if (feed != nullptr) feed->Tick();
}

void CStartMenuScreen::Draw() {
    CGameScreen::Draw();
    for (CScrollingLabel* label : slotLabels)
        if (label != nullptr) label->Draw();
    if (feed == nullptr || feed->GetLineCount() == 0) return;
    feed->DrawBackground();
    feed->Draw();
}

bool CStartMenuScreen::PostMessage(const char* text) {
    return feed != nullptr && feed->Post(text);
}

int CStartMenuScreen::OnCommand(CUiNode* sender, int command, const char* name, int data, int32_t extra) {
    switch (command) {
        case kCommandActionDone:
            return OnActionDone(name);
        case kEventKeyChosen:
            // The dialog only goes later, but the key texts under it are rewritten at once.
            CloseModalChild();
            FillControlsPage();
            return 1;
        case kCommandActivated:
            return OnActivated(sender, name, data, extra);
        default:
            return CGameScreen::OnCommand(sender, command, name, data, extra);
    }
}

void CStartMenuScreen::OnRemoveChild(CUiNode* child, int32_t index) {
    // The caller may name the child by pointer or by index; it is resolved before the base class
    // removes it, while the index still fits.
    const CUiNode* leaving = child != nullptr ? child : GetChild(index);
    if (leaving != nullptr && leaving == modalChild) {
        // However an about screen goes (its end button, the back key), it took the shared background.
        const bool about = dynamic_cast<const CAboutScreen*>(leaving) != nullptr;
        modalChild = nullptr;
        if (about && !destroying) RestoreBackground();
    }
    CGameScreen::OnRemoveChild(child, index);
}

int CStartMenuScreen::OnActionDone(const char* name) {
    if (Is(name, "actionBack")) {
        // The labels are drawn by the menu itself, so they would stay on screen over the next page
        // if they were not released here.
        ReleaseSlotLabels();
        HideContinueWithoutResume();
    } else if (Is(name, "PLAY_2_LOAD")) {
        ShowLoadPage();
    } else {
        HideContinueWithoutResume();
    }
    CTheGameGame& game = Game();
    // The presence of chkMuteAll marks a page with sound controls, whichever action led to it.
    if (Is(name, "OPTIONS_2_GAME")) {
        game.UpdateGameOptionControls();
    } else if (Is(name, "OPTIONS_2_SOUND") || FindElement("chkMuteAll") != nullptr) {
        game.UpdateSoundOptionControls();
    }
    return 1;
}

int CStartMenuScreen::OnActivated(CUiNode* sender, const char* name, int data, int32_t extra) {
    CTheGameGame& game = Game();
    if (Is(name, "btnExit")) {
        game.RequestQuit(kQuitCodeExit);
        return 1;
    }
    // The position in kAboutButtons is the variant: btnPelmora opens variant 1.
    for (int32_t variant = 0; variant < 3; ++variant) {
        if (!Is(name, kAboutButtons[variant])) continue;
        FailUnlessOpened(OpenAbout(variant));
        return 1;
    }
    if (Is(name, "btnInfoEnd")) {
        CloseModalChild();
        return 1;
    }
    if (Is(name, "btnContinueGame") || Is(name, "btnLoad0")) {
        SendCommand(&game, kEventResumeRequest, name, 0);
        return 1;
    }
    // Button 3 is sent as 2; the application adds the one back to reach slot 3. btnLoad0 was taken
    // above and is outside this range.
    if (const int slot = NumberAfter(name, "btnLoad", 1, kSlotCount); slot > 0) {
        SendCommand(&game, kEventLoadRequest, name, slot - 1);
        return 1;
    }
    if (const int row = NumberAfter(name, "btnControlsBtn", 1, kControlRows); row > 0) {
        // Rows are numbered from 1 in the layout and from 0 in KeyOfPrompt.
        FailUnlessOpened(OpenChooseKey(KeyOfPrompt(row - 1)));
        return 1;
    }
    if (Is(name, "btnControlOptions")) {
        const int answer = CGameScreen::OnCommand(sender, kCommandActivated, name, data, extra);
        // The texts are filled in after the base class has handled the click, and only if it
        // answers with a positive value.
        if (answer > 0) FillControlsPage();
        return answer;
    }
    if (Is(name, "btnDefaults")) {
        if (CGameOptions* options = game.GetGameOptions()) options->ResetKeyBindings();
        FillControlsPage();
        return 1;
    }
    return CGameScreen::OnCommand(sender, kCommandActivated, name, data, extra);
}

void CStartMenuScreen::FailUnlessOpened(bool opened) {
    if (!opened) Game().RequestQuit(1);
}

bool CStartMenuScreen::OpenAbout(int32_t variant) {
    ReleaseModalChild();
    return AdoptModalChild(new (std::nothrow) CAboutScreen(&Game(), variant));
}

bool CStartMenuScreen::OpenChooseKey(int gameKey) {
    ReleaseModalChild();
    return AdoptModalChild(new (std::nothrow) CChooseKeyDialog(&Game(), gameKey));
}

bool CStartMenuScreen::AdoptModalChild(CGameScreen* child) {
    if (child == nullptr) return false;
    // A page is made as one of the application's screens; this one belongs on the menu, over its pages.
    if (child->parent != nullptr) child->parent->RemoveChild(child);
    // The parent is set before AddChild and cleared again on refusal; a refused child is still
    // owned here and is deleted, while an added one must go through ReleaseUiElement.
    child->parent = this;
    if (!AddChild(child)) {
        child->parent = nullptr;
        delete child;
        return false;
    }
    child->SetModal(true);
    // Focus is set on two levels: the menu points at the child, the application at the menu.
    SetFocus(child);
    Game().SetFocus(this);
    if (!child->Init()) {
        // modalChild is not set yet, so OnRemoveChild does not take this for the end of an about
        // screen.
        ReleaseUiElement(child);
        return false;
    }
    modalChild = child;
    return true;
}

void CStartMenuScreen::ReleaseModalChild() {
    // Removing the child clears modalChild (OnRemoveChild), so the release works on a copy.
    CGameScreen* child = modalChild;
    ReleaseUiElement(child);
    modalChild = nullptr;
}

void CStartMenuScreen::CloseModalChild() {
    if (modalChild == nullptr) return;
    modalChild->SetModal(false);
    modalChild->Hide();
    modalChild->finished = true;
}

void CStartMenuScreen::RestoreBackground() {
    // The about screen decoded its own picture into the shared background.
    CUiElement* picture = FindElement("img_LOADER_BG");
    if (picture == nullptr) picture = FindElement("img_MENU_BG");
    if (picture != nullptr) picture->InitFromLayout();
}

void CStartMenuScreen::ReleaseSlotLabels() {
    for (CScrollingLabel*& label : slotLabels) {
        delete label;
        label = nullptr;
    }
}

void CStartMenuScreen::HideContinueWithoutResume() {
    CUiElement* continueButton = FindElement("btnContinueGame");
    CUiElement* loadButton = FindElement("btnLoadGame");
    // Pages without both buttons are left alone, so this can be called after any page change.
    if (continueButton == nullptr || loadButton == nullptr || Game().HasSaveSlot(0)) return;
    continueButton->Hide();
    loadButton->Hide();
    CloseColumnGaps(FindElement("dlg_MAIN"));
}

void CStartMenuScreen::ShowLoadPage() {
    if (!Game().HasSaveSlot(0)) {
        if (CUiElement* resumeButton = FindElement("btnLoad0")) resumeButton->Hide();
    }
    for (int32_t slot = 1; slot <= kSlotCount; ++slot)
        LabelSlotButton(slot);
}

void CStartMenuScreen::LabelSlotButton(int32_t slot) {
    CTheGameGame& game = Game();
    auto* button = dynamic_cast<CUiButton*>(FindElement(NumberedName("btnLoad", slot).CStr()));
    // An empty or unreadable slot keeps the button's own text.
    if (button == nullptr || !game.HasSaveSlot(slot)) return;
    SetElementText(button, "");
    auto* label = new (std::nothrow) CScrollingLabel;
    if (label == nullptr) return;
    label->Init(&game);
    const CBitmapFont* font = button->style.font;
    const int32_t margin = font != nullptr ? font->GetCharAdvance('X') : 0;
    const int32_t lineHeight = font != nullptr ? font->GetLineHeight() : 0;
    const Rect box = button->GetBounds();
    const CHeapString slotText = game.SlotDescription(slot);
    // One character width is left free on each side and the line is centred: a button 100 wide and
    // 24 high, with an advance of 6 and a line height of 12, gives a text 88 wide that starts 6
    // down.
    label->SetText(slotText.IsEmpty() ? "" : slotText.CStr(), box.x + margin,
                   box.y + ((box.h - lineHeight) >> 1), box.w - 2 * margin);
    // Opening the page again replaces the label made last time.
    delete slotLabels[slot - 1];
    slotLabels[slot - 1] = label;
}

void CStartMenuScreen::FillControlsPage() {
    const CGameOptions* options = Game().GetGameOptions();
    for (int32_t row = 0; row < kControlRows; ++row) {
        SetElementText(FindElement(NumberedName("txtControlsBtnCaption", row + 1).CStr()),
                       kControlCaptions[row]);
        // Without options the captions still appear and the key texts stay as they are.
        if (options == nullptr) continue;
        const CHeapString keys = ControlKeyText(*options, KeyOfPrompt(row));
        SetElementText(FindElement(NumberedName("btnControlsBtn", row + 1).CStr()), keys.CStr());
    }
}
