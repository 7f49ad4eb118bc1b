#pragma once

class CTheGameGame;

// The layout files of the device and its back buffer: the menus' shared file and the scenario map's.
const char* MenuLayoutFile(CTheGameGame& game);
const char* MapLayoutFile(CTheGameGame& game);
