#pragma once

#include <cstdint>

class CApplication;
class CImageResource;

// One kind of railway vehicle: its body and wheel pictures, held while the level's trains exist, and how
// far the body sits above the track line.
struct TrainVehicleKind {
    static constexpr int32_t kLocomotive = 1;
    static constexpr int32_t kWoodCar = 2;
    static constexpr int32_t kPassengerCar = 3;

    // 1 locomotive, 2 wood car, 3 passenger car.
    int32_t kind = 0;
    CImageResource* body = nullptr;
    bool bodyHeld = false;
    CImageResource* wheels = nullptr;
    bool wheelsHeld = false;
    // Pixels.
    int32_t lift = 0;
    CApplication* app = nullptr;

    // Finds and takes the kind's body and wheel sets from the sprite bank and reads its lift from the HUD
    // metrics; false for another kind or when a set is missing or cannot be loaded.
    bool Load();
    // Gives back the sets Load took.
    void Release();
};
