#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/art/Canvas.h"
#include "tools/art/Lettering.h"
#include "tools/art/PngWriter.h"

// One file of the image folder: its path below the folder ('/' between folders) and how it is painted at a
// scale of 1 (QVGA) or 2 (VGA).
struct ArtFile {
    std::string path;
    ArtFormat kind;
    std::function<CCanvas(int scale)> draw;
};

// Everything the front end, the map, the buildings and the characters look up in the image folder, in a fixed
// order.
std::vector<ArtFile> ArtCatalogue(CLettering& lettering);
// The interface pictures alone: buttons, dialog frames, icons, logos, map pictures, effects.
void AddInterfaceArt(std::vector<ArtFile>& files, CLettering& lettering);
// The gameplay HUD: both bars of each screen shape, the building panel, its buttons and cursors.
void AddHudArt(std::vector<ArtFile>& files);
// Full-screen backgrounds of the menus, the help pages and the territory map, as JPEG.
void AddBackgrounds(std::vector<ArtFile>& files);
// The marks over the map view: the objective arrow, selection rings, the lasso, the tornado, the debt note
// and the famine and drought signs.
void AddMapMarks(std::vector<ArtFile>& files, CLettering& lettering);
// The alert buttons' badges.
void AddAlertArt(std::vector<ArtFile>& files);
// The pictures the tutorials' tutor shows beside his lines.
void AddTutorialPictures(std::vector<ArtFile>& files);
// The pictures the tutor shows beside his lines in the second and third tutorials.
void AddLessonPictures(std::vector<ArtFile>& files);
// The pictures beside the lines of the Hope River chapter.
void AddHopeRiverPictures(std::vector<ArtFile>& files);
// The pictures beside the lines of the Lightning Bluff chapter.
void AddLightningBluffPictures(std::vector<ArtFile>& files);
// The pictures beside the lines of the side levels Lightning Bluff opens.
void AddBluffSidePictures(std::vector<ArtFile>& files);
// The pictures beside the lines of Paradise Falls.
void AddParadiseFallsPictures(std::vector<ArtFile>& files);
// The pictures beside the lines of the last chapters.
void AddLastChaptersPictures(std::vector<ArtFile>& files);
