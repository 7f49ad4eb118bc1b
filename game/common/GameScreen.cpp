/*
 * Lets pages borrow parsed layout documents from a small cache held by the application, and
 * chooses the game's own classes for some elements. LoadLayout fills the cache slot, points the
 * page at the cached document and then lets CUiRoot find the root in it; CreateElementFromFile
 * borrows a document for just one element. A page's layout pointer may therefore be owned or
 * borrowed, and IsSharedLayout tells which by comparing it with the slots. That check has to
 * precede any deletion of the document.
 */
#include "game/common/GameScreen.h"

#include <cstring>
#include <iterator>
#include <new>

#include "engine/ui/ElementDesc.h"
#include "engine/ui/ElementDescFactory.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/ReleaseUiElement.h"
#include "engine/ui/ScreenLayout.h"
#include "game/common/BackgroundImage.h"
#include "game/common/GamePanel.h"
#include "game/common/GameServices.h"
#include "game/common/SharedLayout.h"

namespace {

// Slot 0 takes whichever of its names is asked for first.
constexpr const char* kSlotFiles[][3] = {
    {"ui_all_p.txt", "ui_all_480h.txt", "ui_all_480w.txt"},
    {"hud_ui.txt", nullptr, nullptr},
    {"build_panel_ui.txt", nullptr, nullptr},
};
// SlotAccepting walks this table by slot number, so it needs exactly one row for each cache slot.
static_assert(std::size(kSlotFiles) == SharedLayout::kSlotCount);

int32_t SlotAccepting(const char* file) {
    if (file == nullptr) return -1;
    for (int32_t slot = 0; slot < SharedLayout::kSlotCount; ++slot)
        for (const char* accepted : kSlotFiles[slot])
            if (accepted != nullptr && std::strcmp(accepted, file) == 0) return slot;
    return -1;
}

// Lengths are compared as well as bytes, so a name that only begins with the other does not match.
// An empty name matches nothing.
bool SameName(const CLayoutPath& name, const char* file) {
    const size_t length = std::strlen(file);
    return static_cast<size_t>(name.Length()) == length && length > 0 &&
           std::memcmp(name.CStr(), file, length) == 0;
}

CUiElement* InitialisePanel(CGamePanel* panel, CApplication* app) {
    // The panel comes straight from a nothrow new, so null here means that the allocation failed.
    if (panel == nullptr) return nullptr;
    panel->owner = app;
    if (!panel->InitFromLayout()) ReleaseUiElement(panel);
    return panel;
}

}  // namespace

CGameScreen::CGameScreen(CApplication* app) : CUiRoot(app) {}

CGameScreen::~CGameScreen() {
    // The application owns a borrowed document; the Root page must not delete it.
    if (IsSharedLayout(layout)) DropPageLayout();
}

CGameServices* CGameScreen::Services() const {
    return FindGameServices(owner);
}

SharedLayout* CGameScreen::SharedLayouts() const {
    CGameServices* services = Services();
    return services != nullptr ? services->GetSharedLayouts() : nullptr;
}

SharedLayout* CGameScreen::FindSharedLayout(const char* file) const {
    SharedLayout* slots = SharedLayouts();
    if (file == nullptr || slots == nullptr) return nullptr;
    for (int32_t slot = 0; slot < SharedLayout::kSlotCount; ++slot)
        if (slots[slot].layout != nullptr && SameName(slots[slot].fileName, file)) return &slots[slot];
    return nullptr;
}

bool CGameScreen::IsSharedLayout(const CScreenLayout* document) const {
    const SharedLayout* slots = SharedLayouts();
    if (document == nullptr || slots == nullptr) return false;
    for (int32_t slot = 0; slot < SharedLayout::kSlotCount; ++slot)
        if (slots[slot].layout == document) return true;
    return false;
}

void CGameScreen::DropPageLayout() {
    // The children point into the document, so they go first.
    DeleteChildren();
    // Ownership is decided by looking in the cache slots, so this must run while the page still
    // has its pointer and the slots are reachable through the owner.
    if (!IsSharedLayout(layout)) delete layout;
    layout = nullptr;
    description = nullptr;
    layoutFileName = CHeapString();
}

bool CGameScreen::CacheSharedLayout(const char* file) {
    const int32_t slot = SlotAccepting(file);
    SharedLayout* slots = SharedLayouts();
    if (slot < 0 || slots == nullptr) return true;
    SharedLayout& cached = slots[slot];
    // A filled slot is never replaced, even when it holds another of its names. If slot 0 was
    // filled from "ui_all_p.txt", asking for "ui_all_480h.txt" also ends here with true, and
    // FindSharedLayout then finds nothing for it.
    if (cached.layout != nullptr) return true;
    LayoutReader reader;
    cached.layout = reader.LoadScreenLayout(owner, CHeapString(file));
    if (cached.layout == nullptr) return false;
    // Named only after a successful parse; a failed one leaves the layout null, so the next
    // request tries again.
    cached.fileName = file;
    return true;
}

bool CGameScreen::LoadLayout(const char* file, const char* rootName) {
    if (!CacheSharedLayout(file)) return false;
    const SharedLayout* cached = FindSharedLayout(file);
    // A page that already borrows this document keeps it together with its children.
    if (cached != nullptr && layout != cached->layout) {
        DropPageLayout();
        // The Root page finds the file already loaded and only looks up the root.
        layout = cached->layout;
        layoutFileName = cached->fileName.CStr();
    } else if (cached == nullptr && IsSharedLayout(layout)) {
        // The new file is not in the cache, but the page still holds a borrowed document. It is
        // let go first, so that the base class does not treat it as the page's own while loading.
        DropPageLayout();
    }
    return CUiRoot::LoadLayout(file, rootName);
}

CUiElement* CGameScreen::CreateElementFromFile(const char* file, const char* name, int32_t px, int32_t py,
                                               int8_t placeAlignX, bool hasIn, int32_t inDelay,
                                               int32_t inDuration, bool hasOut, int32_t outDelay,
                                               int32_t outDuration) {
    if (!CacheSharedLayout(file)) return nullptr;
    const SharedLayout* cached = FindSharedLayout(file);
    if (cached == nullptr) return nullptr;
    // The element is made against the shared document, so that a panel of that file finds its children
    // there and not in the page's own layout.
    CScreenLayout* own = layout;
    // CreateElement hands the current layout to the panels it makes, so the swap has to surround
    // the call.
    layout = cached->layout;
    CUiElement* element = CreateElementByName(name, px, py, placeAlignX, hasIn, inDelay, inDuration, hasOut,
                                              outDelay, outDuration);
    // Put back whether or not an element was made; otherwise the page would lose the pointer to
    // its own document.
    layout = own;
    return element;
}

// Dialog descriptions become a CGamePanel, which applies the same background rule to its own
// children; backgrounds come next, and what remains goes to the base class.
CUiElement* CGameScreen::CreateElement(CElementDesc* elementDesc, const Placement* elementPlacement) {
    if (elementDesc != nullptr && elementDesc->type == kElementDialog)
        return InitialisePanel(new (std::nothrow) CGamePanel(this, layout, elementDesc, elementPlacement),
                               owner);
    if (CBackgroundImage::IsBackgroundDesc(elementDesc))
        return CBackgroundImage::Create(*this, elementDesc, elementPlacement);
    return CUiDialog::CreateElement(elementDesc, elementPlacement);
}
