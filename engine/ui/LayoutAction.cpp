/*
 * Grows an action by one owned step, and frees that step again when the list refuses it.
 */
#include "engine/ui/LayoutAction.h"

#include <new>

bool LayoutAction::AddStep(int32_t kind) {
    auto* step = new (std::nothrow) CLayoutActionStep;
    if (step == nullptr) return false;
    step->kind = kind;
    if (steps.Add(step)) return true;
    delete step;
    return false;
}
