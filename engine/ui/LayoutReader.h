#pragma once

#include <cstdint>

#include "engine/core/HeapString.h"
#include "engine/core/Stream.h"
#include "engine/ui/DialogDesc.h"
#include "engine/ui/ElementDesc.h"
#include "engine/ui/LayoutAction.h"
#include "engine/ui/Placement.h"
#include "engine/ui/ScreenLayout.h"
#include "engine/ui/TokenString.h"

// Reads layout files: element blocks with their child and actions sub-blocks, and action blocks.
// A local object of its caller; the layout it builds belongs to the caller.
class CApplication;

class LayoutReader {
public:
    static constexpr int32_t kOutside = 0;
    static constexpr int32_t kInElement = 1;
    static constexpr int32_t kInAction = 2;

    LayoutReader() = default;
    LayoutReader(const LayoutReader&) = delete;
    LayoutReader& operator=(const LayoutReader&) = delete;
    ~LayoutReader() { layout = nullptr; }

    // A layout file of the application's UI folder; null when it cannot be read.
    CScreenLayout* LoadScreenLayout(CApplication* application, const CHeapString& fileName);
    CScreenLayout* LoadLayoutFile(CApplication* application, const CHeapString& path);
    // One element or one action of a file in the UI folder, searched by its name in double quotes. The
    // caller owns the result.
    CElementDesc* LoadElementFromFile(CApplication* application, const char* fileName,
                                      const char* quotedName);
    LayoutAction* LoadActionFromFile(CApplication* application, const CHeapString& fileName,
                                     const char* quotedName);

    // A whole layout file; only a failed allocation of the layout itself gives null.
    CScreenLayout* ReadLayout(CStream& stream);
    // The element whose block line holds the quoted name, ending at its first "end"; null without it.
    CElementDesc* ReadElementFromStream(CStream& stream, const char* quotedName);
    // The action "action = <quoted name>" up to its "end"; null without it.
    LayoutAction* ReadActionFromStream(CStream& stream, const char* quotedName);

    void Parse(CStream& stream);
    // A null description still follows the child and actions sub-blocks, so that a block that could not
    // be added is skipped whole.
    void ParseElementLine(const CTokenString& key, const CTokenString& value, CElementDesc* description);
    static void ParsePlacementKey(const CTokenString& key, const CTokenString& value, Placement& placement);
    static void ParseCommandKey(const CTokenString& key, const CTokenString& value, CDialogDesc& description);
    static void ParseActionStep(const CTokenString& key, const CTokenString& value, LayoutAction& action);

    CScreenLayout* layout = nullptr;
    int32_t state = kOutside;
    bool inChild = false;
    bool inActions = false;

private:
    void CloseBlock();
    void OpenBlock(const CTokenString& key, const CTokenString& value);

    // What the open block's lines go to; null when adding it failed, so its lines are dropped rather
    // than applied to the item before it.
    CElementDesc* currentElement = nullptr;
    LayoutAction* currentAction = nullptr;
    Placement* currentPlacement = nullptr;
};
