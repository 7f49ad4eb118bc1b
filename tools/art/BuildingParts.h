#pragma once

#include <cstdint>
#include <string>

#include "tools/art/Canvas.h"
#include "tools/art/Lettering.h"

// The pieces the building pictures are put together from. Coordinates are on the 1x (QVGA) grid; every
// function multiplies by the scale s itself, so one description paints both image folders.
namespace building {

// A rectangle on the 1x grid.
struct Box {
    float x;
    float y;
    float w;
    float h;
};

void GroundShadow(CCanvas& c, float s, Box area);
// Plank siding: boards across the wall, each a shade apart, with a dark seam between them.
void Siding(CCanvas& c, float s, Box wall, Rgba colour, uint32_t seed);
// Brick or stone courses for the bank, the smithy and the station.
void Masonry(CCanvas& c, float s, Box wall, Rgba colour, uint32_t seed);
// The roof plane seen from the front and above: shingle rows, a lit ridge, the eave's shadow on the wall.
void Roof(CCanvas& c, float s, Box roof, Rgba colour, float overhang);
// A gable over a wall: the triangle of the end wall under two roof edges.
void Gable(CCanvas& c, float s, Box wall, float peak, Rgba wallColour, Rgba roofColour);
// The tall false front of a main-street building, with a stepped top.
void FalseFront(CCanvas& c, float s, Box front, Rgba colour, uint32_t seed);
void Window(CCanvas& c, float s, Box pane);
void Door(CCanvas& c, float s, Box door, Rgba colour);
// Swinging half doors.
void BatwingDoors(CCanvas& c, float s, Box door);
// A boardwalk along the front with posts holding a shade roof over it.
void Porch(CCanvas& c, float s, Box porch, Rgba roofColour);
// A painted board with its word; the letters are as tall as the board allows.
void SignBoard(CCanvas& c, float s, CLettering& lettering, Box board, const std::string& text, Rgba paint,
               Rgba letters);
void Star(CCanvas& c, float s, float cx, float cy, float radius, Rgba colour);
void Post(CCanvas& c, float s, float x, float top, float bottom, float width, Rgba colour);
void Barrel(CCanvas& c, float s, float cx, float bottom, float size);
void LogPile(CCanvas& c, float s, Box pile, uint32_t seed);
void Tent(CCanvas& c, float s, Box tent, Rgba cloth);
void CoveredWagon(CCanvas& c, float s, Box wagon, Rgba canvas);
void Campfire(CCanvas& c, float s, float cx, float cy, float size, bool burning);
void RailFence(CCanvas& c, float s, Box area);

// The damaged frame: soot and scorch over what is painted, holes in walls and roof, fallen boards. Only
// painted pixels are touched, so the outline and size stay those of the intact frame.
void Batter(CCanvas& c, float s, uint32_t seed, float severity);
// What is left after a fire: ash, charred beams, stones, a stub of wall and a last ember or two.
void RubblePile(CCanvas& c, float s, uint32_t seed);
// Timber framing on a stone footing, with a ladder and stacked planks: a building going up.
void Scaffold(CCanvas& c, float s, Box frame, int bays, int floors, uint32_t seed);

uint32_t SeedOf(const std::string& text);

}  // namespace building
