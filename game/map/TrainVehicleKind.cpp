/*
 * Turns a vehicle kind code into two acquired sprite sets and a lift in pixels. Load picks a table
 * row by kind, finds both sets in the application's image list and notes each successful acquire
 * in its own flag; Release gives back just what those flags record.
 */
#include "game/map/TrainVehicleKind.h"

#include "engine/graphics/ImageResource.h"
#include "engine/graphics/ImageResourceList.h"
#include "engine/ui/Application.h"
#include "game/common/GameServices.h"
#include "game/common/HudMetric.h"

namespace {

struct KindPictures {
    const char* body;
    const char* wheels;
    int32_t liftMetric;
};

// By kind, from 1.
constexpr KindPictures kKindPictures[] = {
    {"Train", "TrainWheels", kHudLocomotiveLift},
    {"TrainCarWood", "TrainCarWheels", kHudCarLift},
    {"TrainCarPassenger", "TrainCarWheels", kHudCarLift},
};

bool Take(CImageResourceList* bank, const char* name, CImageResource*& set, bool& held) {
    set = bank->Find(name);
    if (set == nullptr || !set->Acquire()) return false;
    held = true;
    return true;
}

}  // namespace

bool TrainVehicleKind::Load() {
    if (kind < kLocomotive || kind > kPassengerCar || app == nullptr) return false;
    CImageResourceList* bank = app->GetImageList();
    if (bank == nullptr) return false;
    const KindPictures& pictures = kKindPictures[kind - 1];
    // When the body is taken but the wheels fail, bodyHeld stays true, so Release after a failed
    // Load still gives the body back.
    if (!Take(bank, pictures.body, body, bodyHeld) || !Take(bank, pictures.wheels, wheels, wheelsHeld))
        return false;
    const CGameServices* services = FindGameServices(app);
    lift = services != nullptr ? services->GetHudMetric(pictures.liftMetric) : 0;
    return true;
}

void TrainVehicleKind::Release() {
    if (bodyHeld) body->Release();
    if (wheelsHeld) wheels->Release();
    bodyHeld = false;
    wheelsHeld = false;
}
