/*
 * Paints the ground tiles of the map procedurally, one horizontal strip per terrain set. The set
 * list pairs each name with its corner patterns, and the same name looks up a base colour, a grain
 * strength and a detail painter when a strip is drawn. For each pixel, the corner pattern first
 * decides how opaque the tile is there, then noise shades the base, the detail painter adds its
 * marks, and water gets a foam edge. Nothing is random between runs, since variation comes from
 * hashes of pixel or lattice positions with fixed seeds. A name in the set list therefore needs an
 * entry in the ground table too.
 */
#include "tools/art/Terrain.h"

#include <cmath>
#include <functional>
#include <map>

#include "tools/art/Palette.h"

namespace {

using namespace palette;

// Entry k is 15 - k in binary, so k = 4 gives 11, "1011". "0000" is left out because it would show
// nothing.
const std::vector<std::string> kPartialOrder = {"1111", "1110", "1101", "1100", "1011",
                                                "1010", "1001", "1000", "0111", "0110",
                                                "0101", "0100", "0011", "0010", "0001"};
const std::vector<std::string> kLinearOrder = {"1111", "0001", "0011", "0010", "0100", "1100", "1000"};

std::vector<std::string> Corners(int count) {
    std::vector<std::string> corners;
    // A negative count cast to size_t would become a huge reservation, so it is taken as zero.
    corners.reserve(static_cast<size_t>(count > 0 ? count : 0));
    for (int k = 0; k < count; ++k)
        corners.push_back(k < 15 ? kPartialOrder[static_cast<size_t>(k)] : "1111");
    return corners;
}

// Noise that repeats every `period` units, so that tiles laid side by side meet without a seam.
float TiledNoise(float x, float y, int period, uint32_t seed) {
    const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    auto h = [&](int a, int b) {
        // C++ gives a negative remainder for a negative operand, hence the second step: with
        // period 4, -1 becomes 3 and 4 becomes 0, the same lattice point as the opposite edge.
        return Hash01(((a % period) + period) % period, ((b % period) + period) % period, seed);
    };
    const float fx = SmoothStep(0, 1, x - ix), fy = SmoothStep(0, 1, y - iy);
    const float top = h(ix, iy) + (h(ix + 1, iy) - h(ix, iy)) * fx;
    const float bottom = h(ix, iy + 1) + (h(ix + 1, iy + 1) - h(ix, iy + 1)) * fx;
    return top + (bottom - top) * fy;
}

// Two octaves over the tile, u and v in 0..1.
float GroundNoise(float u, float v, uint32_t seed) {
    // Each multiplier must equal its period, or the right edge would no longer wrap onto the left.
    // The weights add up to 1, which keeps the sum in the range of a single octave.
    return 0.65f * TiledNoise(u * 4, v * 4, 4, seed) + 0.35f * TiledNoise(u * 8, v * 8, 8, seed + 1);
}

// How much a tile shows its type at (u, v): the corners' flags mixed bilinearly, roughened by noise, then
// sharpened into a soft edge.
float Coverage(const std::string& corners, float u, float v, uint32_t seed) {
    if (corners == "1111") return 1;
    auto flag = [&](int i) { return corners[static_cast<size_t>(i)] == '1' ? 1.0f : 0.0f; };
    const float top = flag(0) + (flag(1) - flag(0)) * u;
    const float bottom = flag(2) + (flag(3) - flag(2)) * u;
    // For "1010" with noise at 0.5, u = 0.25 mixes to 0.75 and is fully covered, while u = 0.5
    // mixes to 0.5, halfway up the ramp. Noise from 0 to 1 shifts the mix by at most 0.175, so the
    // edge wobbles but the corners keep their flags.
    const float mixed = top + (bottom - top) * v + (GroundNoise(u, v, seed + 7) - 0.5f) * 0.35f;
    return SmoothStep(0.38f, 0.62f, mixed);
}

struct Ground {
    Rgba base;
    float grain;  // how strongly the noise lightens and darkens
    // Receives the colour already shaded by the grain and returns the final one; cell lets it work
    // in whole pixels.
    std::function<Rgba(Rgba, float u, float v, int variant, int cell)> detail;
};

Rgba Speckles(Rgba c, float u, float v, int variant, int cell, Rgba dot, float density) {
    const int px = static_cast<int>(u * cell), py = static_cast<int>(v * cell);
    const float margin = 0.12f;
    // Keeps dots off the border, so that none is cut at a seam between different variants. With
    // 32-pixel cells, only columns and rows 4 to 27 can hold one.
    if (u < margin || v < margin || u > 1 - margin || v > 1 - margin) return c;
    return Hash01(px, py, 91u + static_cast<uint32_t>(variant)) < density ? dot : c;
}

Rgba Blades(Rgba c, float u, float v, int variant, int cell, Rgba blade) {
    const int px = static_cast<int>(u * cell), py = static_cast<int>(v * cell);
    // Halving py gives two rows the same hash, which makes each tuft one pixel wide and two tall.
    const bool tuft = Hash01(px, py / 2, 33u + static_cast<uint32_t>(variant)) < 0.06f;
    return tuft ? blade : c;
}

// Darkens a thin band where the noise crosses 0.5, which traces winding lines. Variant and cell
// are ignored, so the lines continue from tile to tile.
Rgba Cracks(Rgba c, float u, float v, int, int) {
    const float n = TiledNoise(u * 5, v * 5, 5, 77);
    return std::fabs(n - 0.5f) < 0.03f ? Shade(c, -0.35f) : c;
}

Rgba Waves(Rgba c, float u, float v, int variant, int) {
    const float phase =
        std::sin((v * 6 + TiledNoise(u * 3, v * 3, 3, 5) * 2 + u * 0.0f) * 6.2831853f + variant);
    // Six whole cycles fit down the tile, so top and bottom meet. Only crests above 0.92, about an
    // eighth of a cycle, are lightened; the rest is mixed towards deep water.
    return phase > 0.92f ? Shade(c, 0.25f) : Mix(c, kDeepWater, TiledNoise(u * 2, v * 2, 2, 9) * 0.5f);
}

Rgba Planks(Rgba c, float u, float v, int, int cell) {
    // Numbers four upright boards 0 to 3; the hash gives each its own constant shade.
    const int board = static_cast<int>(u * 4);
    Rgba wood = Shade(c, (Hash01(board, 0, 3) - 0.5f) * 0.3f);
    if (std::fabs(u * 4 - std::round(u * 4)) < 1.0f / cell) wood = kDarkWood;
    return std::fabs(v - 0.5f) < 0.5f ? wood : c;
}

Rgba Rails(Rgba c, float u, float v, int cell) {
    const float tie = std::fmod(u * 4, 1.0f);
    if (tie > 0.35f && tie < 0.65f && v > 0.15f && v < 0.85f) c = kDarkWood;
    // A distance in pixels turned into tile units, so a rail is about three pixels thick at any
    // cell size. Rails come after the ties in order to lie on top.
    const float line = 1.5f / cell;
    if (std::fabs(v - 0.3f) < line || std::fabs(v - 0.7f) < line) c = kRail;
    return c;
}

// Keyed by name, so unlike the set list its order carries no meaning.
const std::map<std::string, Ground>& Grounds() {
    static const std::map<std::string, Ground> grounds = {
        {"dirt",
         {kDirt, 0.18f,
          [](Rgba c, float u, float v, int w, int n) {
              return Speckles(c, u, v, w, n, Shade(kDirt, -0.25f), 0.05f);
          }}},
        {"dryrock", {kDryRock, 0.22f, Cracks}},
        {"desert",
         {kSand, 0.12f,
          [](Rgba c, float u, float v, int w, int n) {
              return Speckles(c, u, v, w, n, Shade(kSand, -0.15f), 0.04f);
          }}},
        {"reddirt",
         {kRedDirt, 0.18f,
          [](Rgba c, float u, float v, int w, int n) {
              return Speckles(c, u, v, w, n, Shade(kRedDirt, -0.3f), 0.05f);
          }}},
        {"reddesert",
         {kRedSand, 0.12f,
          [](Rgba c, float u, float v, int w, int n) {
              return Speckles(c, u, v, w, n, Shade(kRedSand, 0.2f), 0.04f);
          }}},
        {"buildingdirt",
         {kPackedDirt, 0.08f,
          [](Rgba c, float u, float v, int w, int n) {
              return Speckles(c, u, v, w, n, Shade(kPackedDirt, -0.2f), 0.02f);
          }}},
        {"forestfloor",
         {kForestFloor, 0.25f,
          [](Rgba c, float u, float v, int w, int n) { return Speckles(c, u, v, w, n, kRedLeaf, 0.04f); }}},
        {"prairie",
         {kPrairie, 0.16f,
          [](Rgba c, float u, float v, int w, int n) {
              return Blades(c, u, v, w, n, Shade(kPrairie, 0.25f));
          }}},
        {"grass",
         {kGrass, 0.18f,
          [](Rgba c, float u, float v, int w, int n) {
              return Blades(c, u, v, w, n, Shade(kGrass, -0.3f));
          }}},
        {"drygrass",
         {kDryGrass, 0.16f,
          [](Rgba c, float u, float v, int w, int n) {
              return Blades(c, u, v, w, n, Shade(kDryGrass, -0.25f));
          }}},
        {"rock",
         {kRock, 0.3f,
          [](Rgba c, float u, float v, int w, int n) {
              return Speckles(Cracks(c, u, v, w, n), u, v, w, n, Shade(kRock, 0.3f), 0.05f);
          }}},
        {"water", {kWater, 0.1f, Waves}},
        {"drybed", {kClay, 0.12f, Cracks}},
        {"track", {kGravel, 0.2f, [](Rgba c, float u, float v, int, int n) { return Rails(c, u, v, n); }}},
        {"trainbridge",
         {kWood, 0.1f,
          [](Rgba c, float u, float v, int w, int n) { return Rails(Planks(c, u, v, w, n), u, v, n); }}},
        {"bridge", {kWood, 0.1f, Planks}},
        {"fogofwar", {kInk, 0.0f, [](Rgba c, float, float, int, int) { return c; }}},
    };
    return grounds;
}

void DrawTile(CCanvas& sheet, const std::string& name, const std::string& corners, int index, int cell) {
    const Ground& ground = Grounds().at(name);
    // One seed per set, not per tile, lets the grain and ragged edges run on between neighbours.
    // For "dirt" it is 4 * 131 + 100 = 624.
    const uint32_t seed = static_cast<uint32_t>(name.size() * 131 + static_cast<size_t>(name[0]));
    // Plain tiles differ by their place in the strip; partial tiles all share variant 0.
    const int variant = corners == "1111" ? index : 0;
    const bool shore = name == "water";
    for (int y = 0; y < cell; ++y) {
        for (int x = 0; x < cell; ++x) {
            // Sampling at pixel centres keeps u and v strictly between 0 and 1, and u * cell
            // truncates back to x in the painters.
            const float u = (x + 0.5f) / cell, v = (y + 0.5f) / cell;
            const float cover = Coverage(corners, u, v, seed);
            if (cover <= 0) continue;
            Rgba c = Shade(ground.base, (GroundNoise(u, v, seed) - 0.5f) * ground.grain * 2);
            c = ground.detail(c, u, v, variant, cell);
            // Foam goes on after the waves, strongest where cover is low; from 0.75 upwards the
            // water is unchanged.
            if (shore) c = Mix(kFoam, c, SmoothStep(0.0f, 0.75f, cover));
            sheet.Set(index * cell + x, y, WithAlpha(c, cover));
        }
    }
}

}  // namespace

const std::vector<TerrainSet>& TerrainSets() {
    static const std::vector<TerrainSet> sets = [] {
        std::vector<TerrainSet> all;
        const std::pair<const char*, int> counts[] = {
            {"dirt", 5},          {"dryrock", 18},     {"desert", 19},  {"reddirt", 16}, {"reddesert", 17},
            {"buildingdirt", 17}, {"forestfloor", 17}, {"prairie", 18}, {"grass", 18},   {"drygrass", 15},
            {"rock", 17},         {"water", 16},       {"drybed", 15},  {"track", 7},    {"trainbridge", 7},
            {"bridge", 7},        {"fogofwar", 16}};
        for (const auto& [name, count] : counts) {
            const std::string n = name;
            if (n == "dirt") {
                all.push_back({n, std::vector<std::string>(5, "1111")});
            } else if (n == "track" || n == "trainbridge" || n == "bridge") {
                all.push_back({n, kLinearOrder});
            } else {
                // A count above 15 appends plain tiles: 18 gives the fifteen patterns and then
                // variants 15, 16 and 17.
                all.push_back({n, Corners(count)});
            }
        }
        return all;
    }();
    return sets;
}

CCanvas DrawTerrainSheet(const TerrainSet& set, int cell) {
    CCanvas sheet(cell * static_cast<int>(set.corners.size()), cell);
    // The index sets both the tile's place in the strip and a plain tile's variant, so reordering
    // patterns also changes their look.
    for (size_t i = 0; i < set.corners.size(); ++i)
        DrawTile(sheet, set.name, set.corners[i], static_cast<int>(i), cell);
    return sheet;
}
