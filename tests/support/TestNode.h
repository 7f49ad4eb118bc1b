#pragma once

#include <string>
#include <vector>

#include "engine/ui/UiNode.h"

// A UI node that records what reaches it, for tests that drive the tree. With a focus or children it
// routes keys and stylus events on as any node does; as a leaf it answers them itself.
class CTestNode : public CUiNode {
public:
    struct Command {
        CUiNode* sender;
        int command;
        std::string name;
        int data;
        int32_t extra;
    };
    struct Pointer {
        int32_t x;
        int32_t y;
        int kind;
    };

    explicit CTestNode(CUiNode* parentNode, CApplication* ownerApp = nullptr);

    void Update() override;
    void Draw() override;
    void OnFocus() override;
    bool OnKey(int key, bool down) override;
    bool OnPointer(int32_t px, int32_t py, int kind) override;
    int OnCommand(CUiNode* sender, int command, const char* name, int data, int32_t extra) override;

    // Keys and commands answer these; a handled command stops climbing.
    bool keyResult = true;
    bool handlesCommands = false;
    int commandResult = 1;

    int updates = 0;
    int draws = 0;
    int focusCalls = 0;
    bool drawnModal = false;
    std::vector<std::pair<int, bool>> keys;
    std::vector<Pointer> pointers;
    std::vector<Command> commands;
};
