/*
 * Loads the train's vehicle kinds from the QVGA and the VGA device pack and checks that body and
 * wheel pictures fit together and that the two packs agree in scale. A small application opens the
 * common pack and one device pack, then reads the image lists into its own sprite bank. Each pack
 * is measured through a fresh application, and only plain sizes come back, so the test can compare
 * the packs after their sprites are gone.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/PakFile.h"
#include "engine/graphics/ImageResource.h"
#include "engine/graphics/ImageResourceList.h"
#include "engine/graphics/Surface.h"
#include "engine/ui/ImageListFile.h"
#include "game/map/TrainCar.h"
#include "game/map/TrainVehicleKind.h"
#include "tests/support/TestApplication.h"

namespace {

// The sprite bank of one device pack, filled from every image list the front end reads.
class CTrainBankApp : public CTestApplication {
public:
    // The directory ends in a backslash because pack, list and folder names are appended to it
    // directly.
    CTrainBankApp(const char* pack, const char* folder) : imageFolder(folder), bank(this, 40) {
        appDirectory = std::string(DV_PACK_DIR) + "\\";
        packsOn = true;
        singlePack = false;
        devicePackName = pack;
    }

    // Opens both packs before reading lists, and gives up with false at the first pack or list
    // that fails.
    bool Open() {
        commonPack = new CPakFile(this);
        devicePack = new CPakFile(this);
        if (commonPack->Open((appDirectory + "_game_common.pak").c_str()) != kPakSuccess ||
            devicePack->Open((appDirectory + devicePackName).c_str()) != kPakSuccess)
            return false;
        std::ifstream in(DV_FRONT_END_FILES);
        for (std::string text; std::getline(in, text);) {
            std::istringstream line(text);
            std::string keyword, file, extra;
            line >> keyword >> file;
            // Takes only lines of exactly two words, the keyword and a file; a third word makes
            // the last extraction succeed, and the line is skipped.
            if (keyword != "imagelist" || file.empty() || (line >> extra)) continue;
            if (!LoadImageListFile(this, CHeapString((appDirectory + file).c_str()))) return false;
        }
        return true;
    }

    void GetImageDirectory(CHeapString& out) override { out = (appDirectory + imageFolder).c_str(); }
    CImageResourceList* GetImageList() override { return &bank; }

    std::string devicePackName;
    std::string imageFolder;
    CImageResourceList bank;
};

struct Vehicle {
    int32_t kind;
    int32_t width;
    int32_t height;
    int32_t wheelWidth;
    int32_t wheelHeight;
};

// Loads the three vehicle kinds from one pack and measures them.
std::vector<Vehicle> MeasureVehicles(const char* pack, const char* folder) {
    CTrainBankApp app(pack, folder);
    EXPECT_TRUE(app.Open()) << pack;
    std::vector<Vehicle> out;
    for (int32_t number = TrainVehicleKind::kLocomotive; number <= TrainVehicleKind::kPassengerCar;
         ++number) {
        SCOPED_TRACE(std::string(pack) + " kind " + std::to_string(number));
        TrainVehicleKind kind;
        kind.kind = number;
        kind.app = &app;
        if (!kind.Load()) {
            ADD_FAILURE() << "does not load";
            // A failed kind is released too and adds no entry, so the caller's check for three
            // entries also catches it.
            kind.Release();
            continue;
        }
        EXPECT_EQ(kind.body->loadedCount, 1);
        EXPECT_EQ(kind.wheels->loadedCount, 4) << "the wheels turn through four frames";
        TrainCar car;
        car.kind = &kind;
        const CSurface* wheel = kind.wheels->GetFrame(0);
        out.push_back({number, car.Width(), car.Height(), wheel->GetWidth(), wheel->GetHeight()});
        // A full turn of the wheels runs through every frame and comes back to the first.
        for (int32_t tick = 0; tick < 4 * 256 / 77 + 1; ++tick) {
            car.AnimateWheels();
            EXPECT_NE(kind.wheels->GetFrame(car.wheelFrame >> 8), nullptr);
        }
        kind.Release();
    }
    return out;
}

TEST(TrainArt, EveryVehicleLoadsFromBothPacksWithWheelsThatFitUnderIt) {
    const std::vector<Vehicle> small = MeasureVehicles("_game_qvga.pak", "q\\");
    const std::vector<Vehicle> large = MeasureVehicles("_game_vga.pak", "v\\");
    // Both sizes are asserted first because the loop indexes the two lists together; each is
    // filled in the same kind order, so equal indexes mean equal kinds.
    ASSERT_EQ(small.size(), 3u);
    ASSERT_EQ(large.size(), 3u);
    for (size_t i = 0; i < small.size(); ++i) {
        const Vehicle& v = small[i];
        SCOPED_TRACE("kind " + std::to_string(v.kind));
        // A car carries a truck at each end; the locomotive one strip of drivers.
        const int32_t trucks = v.kind == TrainVehicleKind::kLocomotive ? 1 : 2;
        // With two trucks 20 pixels wide, for example, the body must be at least 40 wide.
        EXPECT_LE(trucks * v.wheelWidth, v.width);
        EXPECT_LT(v.wheelHeight, v.height);
        // The VGA pictures are the same at twice the size.
        EXPECT_EQ(large[i].width, 2 * v.width);
        EXPECT_EQ(large[i].height, 2 * v.height);
        EXPECT_EQ(large[i].wheelWidth, 2 * v.wheelWidth);
        EXPECT_EQ(large[i].wheelHeight, 2 * v.wheelHeight);
    }
}

}  // namespace
