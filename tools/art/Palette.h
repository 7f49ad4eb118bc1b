/*
 * Holds the named base colours that the drawing code passes to the canvas directly or varies
 * through Shade, Mix and WithAlpha. Changing one therefore shifts its derived tones too, such as
 * the board lines drawn in a darkened kWood. The constants are constexpr, so several source files
 * can include them without clashing at link time.
 */
#pragma once

#include "tools/art/Canvas.h"

// The one palette every picture of the game is painted from: sun-bleached frontier earth, sage, sky and
// weathered wood, with a brass accent for the interface.
namespace palette {

// Often laid down first in a slightly larger shape, so that it shows as an outline round the
// colour drawn over it.
constexpr Rgba kInk{34, 26, 22};
constexpr Rgba kDirt{138, 104, 70};
constexpr Rgba kDryRock{142, 128, 110};
constexpr Rgba kSand{222, 196, 142};
constexpr Rgba kRedDirt{164, 88, 56};
constexpr Rgba kRedSand{204, 128, 84};
constexpr Rgba kPackedDirt{176, 146, 104};
constexpr Rgba kForestFloor{78, 82, 46};
constexpr Rgba kPrairie{170, 170, 82};
constexpr Rgba kGrass{92, 140, 62};
constexpr Rgba kDryGrass{150, 142, 78};
constexpr Rgba kRock{120, 118, 116};
constexpr Rgba kWater{52, 104, 156};
constexpr Rgba kDeepWater{36, 78, 128};
constexpr Rgba kFoam{210, 226, 224};
constexpr Rgba kClay{160, 130, 96};
constexpr Rgba kGravel{112, 100, 88};
constexpr Rgba kRail{170, 172, 178};
constexpr Rgba kWood{142, 94, 54};
constexpr Rgba kDarkWood{92, 58, 34};
constexpr Rgba kLeaf{70, 122, 52};
constexpr Rgba kDarkLeaf{46, 88, 40};
constexpr Rgba kRedLeaf{176, 70, 44};
constexpr Rgba kApple{196, 40, 36};
constexpr Rgba kCactus{84, 136, 84};
constexpr Rgba kBone{232, 224, 204};
constexpr Rgba kStone{150, 146, 140};
constexpr Rgba kIron{74, 74, 80};
constexpr Rgba kGold{232, 184, 54};
constexpr Rgba kBrass{196, 150, 70};
constexpr Rgba kParchment{236, 220, 184};
constexpr Rgba kLeather{120, 70, 40};
constexpr Rgba kSky{120, 170, 210};
constexpr Rgba kRuby{200, 30, 60};
constexpr Rgba kAmethyst{140, 60, 180};
constexpr Rgba kSapphire{40, 90, 210};
constexpr Rgba kDiamond{220, 240, 250};
constexpr Rgba kCloth{60, 90, 140};
constexpr Rgba kSkin{222, 170, 130};
constexpr Rgba kFire{240, 130, 30};
// Slightly warm rather than pure 255, 255, 255.
constexpr Rgba kWhite{250, 246, 236};
// The one entry that gives its own alpha, 90 of 255 or about 35 percent, so the ground shows
// through.
constexpr Rgba kShadow{0, 0, 0, 90};

}  // namespace palette
