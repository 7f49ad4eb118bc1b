#pragma once

#include <cstdint>

#include "engine/core/HeapString.h"
#include "game/common/GameScreen.h"
#include "game/common/WrappedText.h"

class CBitmapFont;
class CGameplayScreen;
class CImageResource;
class CSurface;
class CUiElement;
class CUiText;

// The dialogue and message box of the tasks and of the level's introduction: the level's title, an optional
// portrait with the speaker's name, and the text wrapped beside the portrait. The accept variant asks the
// player to take up an offer. Its buttons' commands go on to the gameplay screen, which takes the answer and
// closes it.
class CTaskTextDialog : public CGameScreen {
public:
    // The speaker that stands for the tutorials' teacher.
    static constexpr const char* kTeacher = "teacher";
    static constexpr const char* kTeacherName = "Tutorial Teacher";
    // The width of the panels that the landscape layout centres on its wider screen.
    static constexpr int32_t kPanelWidth = 240;

    explicit CTaskTextDialog(CApplication* app);
    ~CTaskTextDialog() override;

    void SetText(const char* value) { text = value; }
    void SetPortrait(const char* name) { portraitName = name; }
    void SetSpeaker(const char* name) { speaker = name; }
    // The offer's resource and cost are the task's to test; the dialog only shows the accept buttons.
    void SetAccept(int32_t resource, int32_t cost);

    bool Init() override;
    // After Init: loads the portrait and wraps the text beside it; false when wrapping fails.
    bool WrapText();
    // After WrapText: whether the wrapped text stays within the room above the buttons, in the font chosen.
    bool TextFits();
    void Draw() override;
    int OnCommand(CUiNode* sender, int command, const char* name, int data, int32_t extra) override;

    // The font the text is wrapped and drawn in, once wrapped.
    const CBitmapFont* GetTextFont() const { return textFont; }
    // The element whose rectangle frames the text: the page's first element.
    CUiElement* SizingElement();

    CHeapString text;
    CHeapString portraitName;
    CHeapString speaker;
    bool accept = false;
    CWrappedText wrapped;
    CSurface* portrait = nullptr;
    bool ownsPortrait = false;
    // The name shown beside the portrait; empty when none is.
    CHeapString shownName;
    CUiElement* speakerName = nullptr;
    int32_t lineAdjustment = 0;
    int32_t marginX = 0;
    int32_t portraitGap = 0;
    int32_t textTop = 0;
    // How far the page was lowered to keep a pointed-at counter in view.
    int32_t pageDrop = 0;

private:
    void LoadPortrait();
    void LoadOwnedPortrait(const char* name);
    void FitHeader(CUiText& header);
    void PlaceSpeakerName();
    void ChooseLineAdjustment();
    void ReleasePortrait();
    int32_t TextRoom();
    void KeepPointedCounterInView(CGameplayScreen* screen);

    const CBitmapFont* mainFont = nullptr;
    const CBitmapFont* smallFont = nullptr;
    // The font the text is wrapped and drawn in.
    const CBitmapFont* textFont = nullptr;
    // Held while a character's portrait is shown.
    CImageResource* portraitSet = nullptr;
};
