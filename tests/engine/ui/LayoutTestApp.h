#pragma once

#include <string>

#include "tests/engine/core/ScratchFolder.h"
#include "tests/engine/ui/WidgetTestApp.h"

// A widget test application whose UI folder is a scratch folder of layout files the test writes.
class CLayoutTestApp : public CWidgetTestApp {
public:
    void GetUiDirectory(CHeapString& out) override { out = (folder.Folder() + "/").c_str(); }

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
