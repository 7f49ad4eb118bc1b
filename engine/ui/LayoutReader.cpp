/*
 * Turns the text of layout files into element descriptions, placements, command bindings and
 * actions. The load methods open a file as a memory stream, hand it to a read method and close it
 * again. A whole layout goes through Parse, a state machine that sends each key and value to the
 * block that is open, while the two single-item readers scan for one quoted name and reuse the
 * same line parsers. The sub-block flags and current pointers are members, so one reader handles
 * one stream at a time.
 */
#include "engine/ui/LayoutReader.h"

#include <new>

#include "engine/core/MemoryStream.h"
#include "engine/core/ReleaseOwned.h"
#include "engine/ui/Application.h"
#include "engine/ui/ElementDescFactory.h"
#include "engine/ui/Tokenizer.h"
#include "engine/ui/UiCommand.h"

namespace {

// An unknown word gives 0, the same value a new Placement starts with.
int8_t HorizontalAlign(const CTokenString& word) {
    if (word.Equals("center")) return 1;
    return word.Equals("right") ? 2 : 0;
}

int8_t VerticalAlign(const CTokenString& word) {
    if (word.Equals("center")) return 1;
    return word.Equals("bottom") ? 2 : 0;
}

// A flag is on from 1 upward; 0 and negative numbers are off.
bool IsOn(const CTokenString& word) {
    return ParseInt(word.CStr()) >= 1;
}
// The result goes into Placement's 24.8 fields, where one and a half seconds is 384.
int32_t Seconds(const CTokenString& word) {
    return ParseFixed(word.CStr(), 0);
}
// Keeps the low 16 bits, so 40000 becomes -25536.
int16_t Low16(const CTokenString& word) {
    return static_cast<int16_t>(ParseInt(word.CStr()));
}

// Has to be true before AsContainer is called, since the cast there is unchecked.
bool IsContainer(const CElementDesc& description) {
    return description.type == kElementRoot || description.type == kElementDialog;
}

// Only Root and Dialog descriptions carry these types, so the type number tells the class.
CDialogDesc& AsContainer(CElementDesc& description) {
    return static_cast<CDialogDesc&>(description);
}

// Other element types enter the sub-block but keep nothing of it.
Placement* AddChildPlacement(CElementDesc& description, const CTokenString& value) {
    if (!IsContainer(description)) return nullptr;
    auto* placement = new (std::nothrow) Placement;
    if (placement == nullptr) return nullptr;
    placement->name = StripQuotes(value).CStr();
    // Once added, the list owns the placement and the returned pointer is only borrowed. A refused
    // placement still belongs to this function, which frees it.
    if (AsContainer(description).childPlacements.Add(placement)) return placement;
    delete placement;
    return nullptr;
}

// Takes a delay and then a duration. One word is enough to switch the fade on and leaves the
// duration as it was; a value without words changes nothing.
void ParseFade(const CTokenString& value, bool& fade, int32_t& delay, int32_t& duration) {
    CTokenString words[2];
    int32_t count = 0;
    SplitArgs(value, 2, words, count);
    if (count < 1) return;
    fade = true;
    delay = Seconds(words[0]);
    if (count == 2) duration = Seconds(words[1]);
}

// Words go by position: element name, fade-out flag, fade-out duration. Words missing at the end
// leave the step's defaults in place.
void ParseDestroy(const CTokenString& value, CLayoutActionStep& step) {
    CTokenString words[3];
    int32_t count = 0;
    SplitArgs(value, 3, words, count);
    if (count >= 1) step.elementName = StripQuotes(words[0]).CStr();
    if (count >= 2) step.placement.fadeOut = IsOn(words[1]);
    if (count >= 3) step.placement.outDuration = Seconds(words[2]);
}

// Words go by position: name, x, y, the element's own alignment, fade-in flag, delay and duration,
// then fade-out flag and duration. Trailing words may be left out. The x and y words count only as
// a pair, so a value of two words sets just the name.
void ParseCreate(const CTokenString& value, CLayoutActionStep& step) {
    CTokenString words[9];
    int32_t count = 0;
    SplitArgs(value, 9, words, count);
    Placement& placement = step.placement;
    if (count >= 1) step.elementName = StripQuotes(words[0]).CStr();
    if (count >= 3) {
        // The word stands for x 0 with alignXInParent 1, the number HorizontalAlign gives for
        // "center".
        if (words[1].Equals("centered")) {
            placement.alignXInParent = 1;
            placement.x = 0;
        } else {
            placement.x = Low16(words[1]);
        }
        placement.y = Low16(words[2]);
    }
    if (count >= 4) placement.alignX = HorizontalAlign(words[3]);
    if (count >= 5) placement.fadeIn = IsOn(words[4]);
    if (count >= 6) placement.inDelay = Seconds(words[5]);
    if (count >= 7) placement.inDuration = Seconds(words[6]);
    if (count >= 8) placement.fadeOut = IsOn(words[7]);
    if (count >= 9) placement.outDuration = Seconds(words[8]);
}

// The longer form has four alignment words where ParseCreate has one, which moves the fade words
// three places on: the fade-in flag is words[4] there and words[7] here. The x word is read as a
// number, with no special case for "centered"; centring in the parent comes from words[4].
void ParseCreateV2(const CTokenString& value, CLayoutActionStep& step) {
    CTokenString words[12];
    int32_t count = 0;
    SplitArgs(value, 12, words, count);
    Placement& placement = step.placement;
    if (count >= 1) step.elementName = StripQuotes(words[0]).CStr();
    if (count >= 3) {
        placement.x = Low16(words[1]);
        placement.y = Low16(words[2]);
    }
    if (count >= 4) placement.alignX = HorizontalAlign(words[3]);
    if (count >= 5) placement.alignXInParent = HorizontalAlign(words[4]);
    if (count >= 6) placement.alignY = VerticalAlign(words[5]);
    if (count >= 7) placement.alignYInParent = VerticalAlign(words[6]);
    if (count >= 8) placement.fadeIn = IsOn(words[7]);
    if (count >= 9) placement.inDelay = Seconds(words[8]);
    if (count >= 10) placement.inDuration = Seconds(words[9]);
    if (count >= 11) placement.fadeOut = IsOn(words[10]);
    if (count >= 12) placement.outDuration = Seconds(words[11]);
}

// A data file read whole into a memory stream; null when it cannot be had.
CMemoryStream* OpenDataFile(CApplication* application, const CHeapString& path) {
    if (application == nullptr || path.IsEmpty()) return nullptr;
    CMemoryStream* stream = application->NewMemoryStream();
    // After a failed open the stream is released, and the return below relies on ReleaseOwned
    // having cleared the pointer to give null.
    if (stream != nullptr && !stream->Open(application, path.CStr(), kOpenRead)) ReleaseOwned(stream);
    return stream;
}

// Calls into the application unchecked, so each caller tests it for null first.
CHeapString UiPath(CApplication* application, const char* fileName) {
    CHeapString folder;
    application->GetUiDirectory(folder);
    CHeapString path;
    CHeapString::Concat(path, folder, CHeapString(fileName));
    return path;
}

// Expects a stream that is not null. It is closed before it is released, and the caller's pointer
// is passed by reference.
void CloseDataFile(CMemoryStream*& stream) {
    stream->Close();
    ReleaseOwned(stream);
}

}  // namespace

CScreenLayout* LayoutReader::LoadScreenLayout(CApplication* application, const CHeapString& fileName) {
    // An empty name is refused here because UiPath would join it to the folder, and OpenDataFile's
    // own test for an empty path would then not catch it.
    if (application == nullptr || fileName.IsEmpty()) return nullptr;
    return LoadLayoutFile(application, UiPath(application, fileName.CStr()));
}

// Uses the path as it stands, without putting the UI folder in front.
CScreenLayout* LayoutReader::LoadLayoutFile(CApplication* application, const CHeapString& path) {
    CMemoryStream* stream = OpenDataFile(application, path);
    if (stream == nullptr) return nullptr;
    CScreenLayout* result = ReadLayout(*stream);
    CloseDataFile(stream);
    return result;
}

CElementDesc* LayoutReader::LoadElementFromFile(CApplication* application, const char* fileName,
                                                const char* quotedName) {
    // A null quotedName passes this test; ReadElementFromStream turns it down later, and the
    // stream is still closed on the way out.
    if (application == nullptr || fileName == nullptr) return nullptr;
    CMemoryStream* stream = OpenDataFile(application, UiPath(application, fileName));
    if (stream == nullptr) return nullptr;
    CElementDesc* result = ReadElementFromStream(*stream, quotedName);
    CloseDataFile(stream);
    return result;
}

LayoutAction* LayoutReader::LoadActionFromFile(CApplication* application, const CHeapString& fileName,
                                               const char* quotedName) {
    if (application == nullptr || quotedName == nullptr) return nullptr;
    CMemoryStream* stream = OpenDataFile(application, UiPath(application, fileName.CStr()));
    if (stream == nullptr) return nullptr;
    LayoutAction* result = ReadActionFromStream(*stream, quotedName);
    // The stream is closed whether or not the action was found; the action is a separate object
    // and outlives it.
    CloseDataFile(stream);
    return result;
}

// The layout member holds the new object only while Parse fills it. Ownership passes to the caller
// with the return, and the member goes back to null.
CScreenLayout* LayoutReader::ReadLayout(CStream& stream) {
    layout = new (std::nothrow) CScreenLayout;
    if (layout == nullptr) return nullptr;
    Parse(stream);
    CScreenLayout* result = layout;
    layout = nullptr;
    return result;
}

// Needs the layout member to be set, since OpenBlock adds to it unchecked. State and flags are
// reset first, so a reader can take several streams in turn. When the stream ends inside a block,
// what was read of that block stays in the layout.
void LayoutReader::Parse(CStream& stream) {
    stream.Seek(0, kSeekBegin);
    state = kOutside;
    inChild = false;
    inActions = false;
    CTokenString line;
    CTokenString key;
    CTokenString value;
    while (ReadLogicalLine(stream, line)) {
        // Tested before the split, so that closing a block does not depend on how SplitKeyValue
        // treats a bare word.
        if (line.Equals("end")) {
            CloseBlock();
            continue;
        }
        if (!SplitKeyValue(line, key, value)) continue;
        if (state == kOutside) {
            OpenBlock(key, value);
        } else if (state == kInElement) {
            ParseElementLine(key, value, currentElement);
        } else if (state == kInAction && currentAction != nullptr) {
            ParseActionStep(key, value, *currentAction);
        }
    }
}

// Closes the innermost level only. An element with an open child sub-block takes two "end" lines:
// the first clears inChild, the second goes back to kOutside. An "end" outside a block changes
// nothing.
void LayoutReader::CloseBlock() {
    if (state == kInElement && inChild) {
        inChild = false;
    } else if (state == kInElement && inActions) {
        inActions = false;
    } else {
        state = kOutside;
    }
}

void LayoutReader::OpenBlock(const CTokenString& key, const CTokenString& value) {
    currentPlacement = nullptr;
    if (key.Equals("action")) {
        state = kInAction;
        currentAction = layout->AddAction() ? layout->GetLastAction() : nullptr;
        if (currentAction != nullptr) currentAction->name = StripQuotes(value).CStr();
        return;
    }
    // A misspelt keyword still opens a block, so that its "end" closes it.
    state = kInElement;
    const int32_t keyword = FindElementKeyword(key);
    // A known keyword's index is the element type itself. An unknown one gives a negative index,
    // and the block is added as a Root element.
    const int32_t type = keyword >= 0 ? keyword : kElementRoot;
    currentElement = layout->AddElement(type) ? layout->GetLastElement() : nullptr;
    if (currentElement == nullptr) return;
    // IsContainer goes by this field, so it has to be set before the block's own lines are parsed.
    currentElement->type = static_cast<int8_t>(type);
    currentElement->name = StripQuotes(value).CStr();
}

// Sends one line on by the sub-block it stands in: command bindings, a child's placement, or the
// element's own keys. The words that open a sub-block are tested first, so opening one inside the
// other replaces it, and a single "end" then closes both.
void LayoutReader::ParseElementLine(const CTokenString& key, const CTokenString& value,
                                    CElementDesc* description) {
    // Here the value opens the sub-block, whatever the key in front of it is.
    if (value.Equals("actions")) {
        inActions = true;
        inChild = false;
        return;
    }
    if (key.Equals("child")) {
        inChild = true;
        inActions = false;
        currentPlacement = description != nullptr ? AddChildPlacement(*description, value) : nullptr;
        return;
    }
    if (description == nullptr) return;
    if (inActions) {
        if (IsContainer(*description)) ParseCommandKey(key, value, AsContainer(*description));
    } else if (!inChild) {
        // The call is virtual, so an element type can read keys of its own. The result is ignored:
        // a key nobody takes is skipped and the block goes on.
        description->ParseKey(key, value);
    } else if (currentPlacement != nullptr) {
        ParsePlacementKey(key, value, *currentPlacement);
    }
}

void LayoutReader::ParsePlacementKey(const CTokenString& key, const CTokenString& value,
                                     Placement& placement) {
    // Tested before the keys, so this value centres the child across its parent under whatever key
    // it stands, and leaves y alone.
    if (value.Equals("centered")) {
        placement.alignXInParent = 1;
        placement.x = 0;
    } else if (key.Equals("position")) {
        CTokenString words[2];
        int32_t count = 0;
        SplitArgs(value, 2, words, count);
        // A position with fewer than two words is dropped whole, so x is never changed without y.
        if (count < 2) return;
        if (words[0].Equals("centered")) {
            placement.x = 0;
            placement.alignXInParent = 1;
        } else {
            placement.x = Low16(words[0]);
        }
        placement.y = Low16(words[1]);
    } else if (key.Equals("align") || key.Equals("alignX")) {
        placement.alignX = HorizontalAlign(value);
    } else if (key.Equals("alignY")) {
        placement.alignY = VerticalAlign(value);
    } else if (key.Equals("alignXInParent")) {
        placement.alignXInParent = HorizontalAlign(value);
    } else if (key.Equals("alignYInParent")) {
        placement.alignYInParent = VerticalAlign(value);
    } else if (key.Equals("in")) {
        ParseFade(value, placement.fadeIn, placement.inDelay, placement.inDuration);
    } else if (key.Equals("out")) {
        ParseFade(value, placement.fadeOut, placement.outDelay, placement.outDuration);
    }
}

void LayoutReader::ParseCommandKey(const CTokenString& key, const CTokenString& value,
                                   CDialogDesc& description) {
    if (!key.Equals("onCommand")) return;
    CTokenString words[2];
    int32_t count = 0;
    SplitArgs(value, 2, words, count);
    // A binding needs both the element and the action name; an incomplete line adds nothing.
    if (count < 2) return;
    auto* binding = new (std::nothrow) CommandBinding;
    if (binding == nullptr) return;
    binding->element = StripQuotes(words[0]).CStr();
    binding->action = StripQuotes(words[1]).CStr();
    // The command is fixed, so an onCommand line can bind an action to activation only.
    binding->command = kCommandActivated;
    // The list owns the binding from here on, unless it refuses it.
    if (!description.commands.Add(binding)) delete binding;
}

void LayoutReader::ParseActionStep(const CTokenString& key, const CTokenString& value, LayoutAction& action) {
    const bool destroy = key.Equals("destroy");
    const bool create = key.Equals("create");
    const bool createV2 = key.Equals("createV2");
    // Unknown keys have to be turned away before AddStep, or each would leave an empty create step
    // in the action.
    if (!destroy && !create && !createV2) return;
    if (!action.AddStep(destroy ? CLayoutActionStep::kDestroy : CLayoutActionStep::kCreate)) return;
    // AddStep appends, so after its success the last item is the new step. It is filled in place
    // and stays owned by the action. Both create forms make the same kind of step and differ only
    // in how their words are read.
    CLayoutActionStep& step = *action.steps.items[action.steps.count - 1];
    if (destroy) {
        ParseDestroy(value, step);
    } else if (create) {
        ParseCreate(value, step);
    } else {
        ParseCreateV2(value, step);
    }
}

// Scans for the block line first and parses element lines only once it is found. If the name
// occurs more than once, the first matching block is taken.
CElementDesc* LayoutReader::ReadElementFromStream(CStream& stream, const char* quotedName) {
    if (quotedName == nullptr) return nullptr;
    stream.Seek(0, kSeekBegin);
    // ParseElementLine works on these members, so whatever an earlier read left in them is cleared
    // first.
    inChild = false;
    inActions = false;
    currentPlacement = nullptr;
    CElementDesc* description = nullptr;
    CTokenString line;
    CTokenString key;
    CTokenString value;
    while (ReadLogicalLine(stream, line)) {
        if (description != nullptr && line.Equals("end")) return description;
        if (!SplitKeyValue(line, key, value)) continue;
        if (description != nullptr) {
            ParseElementLine(key, value, description);
            continue;
        }
        const int32_t type = FindElementKeyword(key);
        // The value still carries its quotes at this point, so quotedName must have them too. An
        // unknown keyword is passed over here, whereas OpenBlock would take it as a Root.
        if (type < 0 || !value.Equals(quotedName)) continue;
        description = CreateElementDesc(type);
        if (description == nullptr) return nullptr;
        description->type = static_cast<int8_t>(type);
        description->name = StripQuotes(value).CStr();
    }
    // Reached when the stream runs out. An element that was begun but has no "end" is thrown away,
    // unlike in Parse, which keeps it.
    delete description;
    return nullptr;
}

// Works like ReadElementFromStream but touches no members: the local action is null while
// searching and set while its steps are read.
LayoutAction* LayoutReader::ReadActionFromStream(CStream& stream, const char* quotedName) {
    if (quotedName == nullptr) return nullptr;
    stream.Seek(0, kSeekBegin);
    LayoutAction* action = nullptr;
    CTokenString line;
    CTokenString key;
    CTokenString value;
    while (ReadLogicalLine(stream, line)) {
        if (action != nullptr && line.Equals("end")) return action;
        if (!SplitKeyValue(line, key, value)) continue;
        if (action != nullptr) {
            ParseActionStep(key, value, *action);
            continue;
        }
        if (!key.Equals("action") || !value.Equals(quotedName)) continue;
        action = new (std::nothrow) LayoutAction;
        if (action == nullptr) return nullptr;
        action->name = StripQuotes(value).CStr();
    }
    // An action cut off by the end of the stream is discarded as well, so a caller never gets half
    // a script.
    delete action;
    return nullptr;
}
