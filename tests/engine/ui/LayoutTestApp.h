#pragma once

#include <string>

#include "tests/engine/core/ScratchFolder.h"
#include "tests/engine/ui/WidgetTestApp.h"

// A widget test application whose UI folder is a scratch folder of layout files the test writes. Its
// main font is the small font, and the lists and labels get the metrics of the 240 x 320 screen.
class CLayoutTestApp : public CWidgetTestApp {
public:
    void GetUiDirectory(CHeapString& out) override { out = (folder.Folder() + "/").c_str(); }
    CBitmapFont* GetDefaultFont() override { return &font; }
    int32_t GetHudMetric(int32_t index) const override {
        if (index == 30) return 8;
        return index == 31 ? 2 : 0;
    }
    int32_t GetScrollMetric(int32_t index) const override {
        switch (index) {
            case 14:
                return 77;
            case 15:
                return 3840;
            case 16:
                return 1920;
            default:
                return 0;
        }
    }

    bool Write(const std::string& name, const std::string& text) const {
        return WriteWholeFile(folder.Path(name), std::vector<uint8_t>(text.begin(), text.end()));
    }

    // The names of the recorded commands of one number, in order.
    std::vector<std::string> Names(int command) const {
        std::vector<std::string> names;
        for (const Command& c : commands)
            if (c.command == command) names.push_back(c.name);
        return names;
    }

    CScratchFolder folder;
};
