#include "engine/ui/UiRoot.h"

#include <algorithm>
#include <new>

#include "engine/ui/Application.h"
#include "engine/ui/ElementDescFactory.h"
#include "engine/ui/LayoutAction.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/RootDesc.h"
#include "engine/ui/ScreenLayout.h"

namespace {

constexpr const char* kBackAction = "actionBack";

int32_t AlignOffset(int8_t align, int32_t space) {
    if (align == 1) return space >> 1;
    return align == 2 ? space : 0;
}

// The first create and the first destroy step among the action's first two.
void FindSwitchSteps(const LayoutAction& action, CLayoutActionStep*& create, CLayoutActionStep*& destroy) {
    create = nullptr;
    destroy = nullptr;
    for (int32_t i = 0; i < std::min<int32_t>(action.steps.count, 2); ++i) {
        CLayoutActionStep* step = action.steps[i];
        if (create == nullptr && step->kind == CLayoutActionStep::kCreate) create = step;
        if (destroy == nullptr && step->kind == CLayoutActionStep::kDestroy) destroy = step;
    }
}

bool AddInverseStep(LayoutAction& inverse, int32_t kind, const CHeapString& elementName,
                    const Placement& where) {
    if (!inverse.AddStep(kind)) return false;
    CLayoutActionStep* step = inverse.steps[inverse.steps.count - 1];
    step->elementName = elementName;
    step->placement = where;
    return true;
}

}  // namespace

CUiRoot::CUiRoot(CApplication* app) : CUiDialog(app, nullptr, nullptr, nullptr) {
    owner = app;
}

CUiRoot::~CUiRoot() {
    backStack.DeleteAll();
    // The children point into the layout, so they go first.
    DeleteChildren();
    DropLayout();
}

void CUiRoot::DropLayout() {
    delete layout;
    layout = nullptr;
    description = nullptr;
    layoutFileName = CHeapString();
}

bool CUiRoot::IsTopLevel() {
    return true;
}

void CUiRoot::Update() {
    UpdateChildren();
}

bool CUiRoot::LoadLayout(const char* file, const char* rootName) {
    backStack.DeleteAll();
    CScreenLayout* fresh = nullptr;
    if (layout == nullptr || file == nullptr || !layoutFileName.Equals(file)) {
        // Elements made from the old layout point into it.
        DeleteChildren();
        DropLayout();
        LayoutReader reader;
        fresh = reader.LoadScreenLayout(owner, CHeapString(file));
        if (fresh == nullptr) return false;
    }
    const CScreenLayout* source = fresh != nullptr ? fresh : layout;
    CElementDesc* root =
        rootName != nullptr ? source->FindElement(CHeapString(rootName)) : source->GetFirstRoot();
    // A page can only be built from a Root description.
    if (root == nullptr || root->type != kElementRoot) {
        delete fresh;
        return false;
    }
    description = root;
    if (fresh != nullptr) {
        layout = fresh;
        layoutFileName = file;
    }
    return InitFromLayout();
}

bool CUiRoot::InitFromLayout() {
    if (layout == nullptr || description == nullptr) return false;
    return CUiDialog::InitFromLayout() && AlignBackground();
}

bool CUiRoot::AlignBackground() {
    if (background == nullptr || description == nullptr || description->type != kElementRoot) return true;
    const auto* desc = static_cast<const CRootDesc*>(description);
    const UiSize page = GetSize();
    const UiSize picture = background->GetSize();
    background->MoveBy(AlignOffset(desc->alignBg, page.w - picture.w),
                       AlignOffset(desc->alignBgV, page.h - picture.h));
    return true;
}

bool CUiRoot::ShowsBackButton(CUiElement* element) {
    const CDialogDesc* desc = GetDialogDesc();
    if (desc == nullptr) return false;
    for (const CommandBinding* binding : desc->commands)
        if (binding->action.Equals(kBackAction) && element->FindElement(binding->element.CStr()) != nullptr)
            return true;
    return false;
}

void CUiRoot::RecordBackAction(LayoutAction* action, const Placement* captured) {
    if (action == nullptr || action->name.Equals(kBackAction) || action->steps.count == 0) return;
    CLayoutActionStep* create = nullptr;
    CLayoutActionStep* destroy = nullptr;
    FindSwitchSteps(*action, create, destroy);
    if (create == nullptr) return;
    CUiElement* created = FindElement(create->elementName.CStr());
    if (created == nullptr || !ShowsBackButton(created)) return;
    auto* inverse = new (std::nothrow) LayoutAction;
    if (inverse == nullptr) return;
    inverse->name = kBackAction;
    bool built =
        AddInverseStep(*inverse, CLayoutActionStep::kDestroy, create->elementName, create->placement);
    if (built && destroy != nullptr)
        built = AddInverseStep(*inverse, CLayoutActionStep::kCreate, destroy->elementName,
                               captured != nullptr ? *captured : Placement{});
    if (!built || !backStack.Add(inverse)) delete inverse;
}

void CUiRoot::RunBackAction() {
    if (backStack.count == 0) return;
    LayoutAction* action = backStack[backStack.count - 1];
    backStack.RemoveAt(backStack.count - 1);
    PerformAction(action);
    delete action;
}
