/*
 * Builds the ordered list of image files by letting one helper per subject append its entries.
 * Nothing is painted here: an entry holds a path, a pixel format and a closure that draws the
 * picture once a scale is given.
 */
#include "tools/art/Catalogue.h"

#include "tools/art/Buildings.h"
#include "tools/art/Characters.h"
#include "tools/art/Props.h"
#include "tools/art/Terrain.h"
#include "tools/art/Trains.h"

namespace {

// The map's cell size at a scale of 1.
constexpr int kCell = 20;

void AddTerrain(std::vector<ArtFile>& files) {
    for (const TerrainSet& set : TerrainSets()) {
        // Sets made of full tiles only are opaque; the others carry their blending edges in the PNG's alpha.
        const bool opaque = set.name == "dirt";
        // The set is copied into the closure because drawing happens after this loop has ended.
        files.push_back({"terrain/terrain_" + set.name, opaque ? ArtFormat::Rgb : ArtFormat::Rgba,
                         [set](int scale) { return DrawTerrainSheet(set, kCell * scale); }});
    }
}

void AddProps(std::vector<ArtFile>& files) {
    for (const PropPicture& prop : PropPictures()) {
        files.push_back(
            {"props/" + prop.file, ArtFormat::Rgb, [prop](int scale) { return DrawProp(prop, scale); }});
        // A prop with a separate alpha file gets a second entry painted by the same call, so the
        // colour and alpha pictures line up pixel for pixel.
        if (!prop.alphaFile.empty()) {
            files.push_back({"props/" + prop.alphaFile, ArtFormat::AlphaOnly,
                             [prop](int scale) { return DrawProp(prop, scale); }});
        }
    }
}

}  // namespace

std::vector<ArtFile> ArtCatalogue(CLettering& lettering) {
    // Helpers append in turn, so the order of these calls is the order of the catalogue.
    std::vector<ArtFile> files;
    AddTerrain(files);
    AddProps(files);
    AddBuildingArt(files, lettering);
    AddCharacterArt(files);
    AddTrainArt(files);
    AddInterfaceArt(files, lettering);
    AddHudArt(files);
    AddMapMarks(files, lettering);
    AddBackgrounds(files);
    AddAlertArt(files);
    AddTutorialPictures(files);
    AddLessonPictures(files);
    AddHopeRiverPictures(files);
    AddLightningBluffPictures(files);
    AddBluffSidePictures(files);
    AddParadiseFallsPictures(files);
    AddLastChaptersPictures(files);
    return files;
}
