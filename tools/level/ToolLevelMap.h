#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/common/LevelInfo.h"
#include "game/map/GameMap.h"
#include "tools/level/LevelSource.h"
#include "tools/level/LevelToolApp.h"
#include "tools/level/LevelToolHost.h"
#include "tools/level/ToolObjectFactory.h"

// A level's map outside the game, read and written by the game's own level-file routines: the level
// compiler lays a source onto it and writes it, the data tests and the fuzz target read files into it.
class CToolLevelMap {
public:
    // The small devices' cell size; level files count in half-cells, so any even size gives the same file.
    static constexpr int32_t kCellSize = 20;
    // Level files keep the view in pixels at display scale 1.0, where a cell is 50 of them.
    static constexpr int32_t kViewUnitsPerCell = 50;

    CToolLevelMap();
    CToolLevelMap(const CToolLevelMap&) = delete;
    CToolLevelMap& operator=(const CToolLevelMap&) = delete;

    // Prop types and zone names; false when they cannot be made.
    bool Prepare();
    // Lays a linted source onto the prepared map; characters only when asked. False with a problem added
    // when a building, prop or character cannot be put down.
    bool Build(const LevelSource& source, bool withCharacters, std::vector<std::string>& problems);
    // The level file's bytes; empty when writing fails.
    std::vector<uint8_t> Write();
    // Reads a level file's bytes into the prepared map.
    bool Read(const std::vector<uint8_t>& bytes);

    CLevelToolApp app;
    CLevelToolHost host;
    CToolObjectFactory factory{&app};
    CGameMap map{&app, &host};
    LevelInfo info;

private:
    void LayTerrain(const LevelPicture& terrain);
    void LayZones(const LevelPicture& zones);
    bool LayProps(const LevelPicture& props, std::vector<std::string>& problems);
    void LayFog(const LevelPicture& fog);
    bool AddBuilding(const LevelRecord& record, std::vector<std::string>& problems);
    bool AddCharacter(const LevelRecord& record, std::vector<std::string>& problems);
    void Damage(const LevelRecord& record);
};
