#pragma once

#include <string>
#include <vector>

#include "engine/ui/Application.h"

// An application without the game: it fills the operations the game must supply, records the seams the
// engine calls, and lets a test make any start-up step fail. It reads no packs unless packsOn is set. Drive
// it with the helpers or the real OnKey, OnChar, OnPointer and RunFrame.
class CTestApplication : public CApplication {
public:
    struct Command {
        CUiNode* sender;
        int command;
        std::string name;
        int data;
        int32_t extra;
    };

    CTestApplication();

    void Pause() override;
    bool SetupScreenMetrics(int32_t width, int32_t height) override;
    bool CanStart() override;
    bool CreateOptions() override;
    bool CreateFonts() override;
    bool LoadStyles() override;
    bool LoadQuitButton() override;
    bool OnSoundCreated() override;
    bool OnChar(int character) override;
    int OnCommand(CUiNode* sender, int command, const char* name, int data, int32_t extra) override;
    int ComputeDeviceType(int32_t width, int32_t height) override;
    int32_t GetBorderWidth(int32_t width, int32_t height) override;
    int32_t GetBorderHeight() override;
    void GetAppDirectory(CHeapString& out) override;
    void GetImageDirectory(CHeapString& out) override;
    void GetSoundDirectory(CHeapString& out) override;
    void GetSaveDirectory(CHeapString& out) override;
    void GetCommonPakName(CHeapString& out) override;
    void GetDevicePakName(CHeapString& out) override;

    // A press and a release of one key index.
    void PressKey(int key);
    // A stylus down and up at one point, in display coordinates.
    void Tap(int32_t px, int32_t py);
    void TypeText(const char* text);
    void RunFrames(int count);

    // Answers of the seams; set one to false to fail its start-up step.
    bool metricsResult = true;
    bool canStartResult = true;
    // CreateOptions makes the engine's own options record.
    bool optionsResult = true;
    bool fontsResult = true;
    bool stylesResult = true;
    bool quitButtonResult = true;
    bool charResult = true;
    int deviceTypeResult = 12;
    int32_t borderWidthResult = 0;
    int32_t borderHeightResult = 0;
    // Where the options file goes, with its trailing separator. Empty: the working folder.
    std::string saveDirectory;
    // Empty: the program's own folder.
    std::string appDirectory;
    std::string commonPakName = "_game_common.pak";
    std::string devicePakName = "_game_qvga.pak";

    // Every seam the engine called, in order ("metrics 240x320", "canStart", ...).
    std::vector<std::string> calls;
    std::vector<int> chars;
    std::vector<Command> commands;
    int pauses = 0;
};
