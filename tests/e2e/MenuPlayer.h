#pragma once

#include <gtest/gtest.h>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>
#include "engine/core/MemoryStream.h"
#include "engine/core/RecordStoreAccess.h"
#include "engine/graphics/Surface.h"
#include "engine/platform/Platform.h"
#include "engine/platform/host/headless/HeadlessHost.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCheckBox.h"
#include "engine/ui/UiTuner.h"
#include "game/app/GameOptions.h"
#include "game/app/MapScreen.h"
#include "game/app/StartMenuScreen.h"
#include "game/app/TheGameGame.h"
#include "game/map/FogOfWar.h"
#include "game/map/GameMap.h"
#include "game/map/MapCell.h"
#include "game/map/TileCacheEntry.h"
#include "game/play/GameplayScreen.h"
#include "tests/engine/core/ScratchFolder.h"

class CPlayerHost;

// One thing the player does once the screen shows it: tap an element, or press and release a desktop key;
// or a look at the game between the player's moves.
struct Move {
    std::string tap;
    DesktopKey key = DesktopKey::None;
    std::function<void(CTheGameGame&)> look;
    // The window's own events: the desktop gives the window its focus as it opens.
    HostEvent window;
    // A key held this long, while the system repeats it every 33 ms after the first 500.
    uint32_t holdFor = 0;
    // Text typed, as the symbol keys are.
    std::string text;
    // Asked at every frame until it answers true.
    std::function<bool(CTheGameGame&)> until;
    // The same, with the host at hand to send the stylus events of a drag frame by frame.
    std::function<bool(CTheGameGame&, CPlayerHost&)> drive;
};

inline Move Tap(const char* name) {
    Move move;
    move.tap = name;
    return move;
}

inline Move Key(DesktopKey key) {
    Move move;
    move.key = key;
    return move;
}

// Looks once the moves before it have played out, when their fades are over.
inline Move Look(std::function<void(CTheGameGame&)> look) {
    Move move;
    move.look = std::move(look);
    return move;
}

inline Move WaitFor(std::function<bool(CTheGameGame&)> until) {
    Move move;
    move.until = std::move(until);
    return move;
}

inline Move Drive(std::function<bool(CTheGameGame&, CPlayerHost&)> drive) {
    Move move;
    move.drive = std::move(drive);
    return move;
}

inline Move Hold(DesktopKey key, uint32_t milliseconds) {
    Move move = Key(key);
    move.holdFor = milliseconds;
    return move;
}

inline Move Type(const char* text) {
    Move move;
    move.text = text;
    return move;
}

inline Move WindowEvent(HostEventType type, int32_t code = 0) {
    Move move;
    move.window = HostEvent{type, code};
    return move;
}

// The headless host with a player who looks at every presented frame: when the element of the next move
// stands still on the screen, the player taps its centre, or presses the move's key, then waits a little.
// After the last move the player closes the window.
class CPlayerHost : public CHeadlessHost {
public:
    void Present(const HostFrame& frame) override {
        CHeadlessHost::Present(frame);
        if (game != nullptr) Play();
    }

    CTheGameGame* game = nullptr;
    std::vector<Move> moves;
    size_t done = 0;

private:
    static constexpr uint32_t kPause = 300;

    CUiElement* Find(const std::string& name) const {
        for (CUiRoot* screen : {game->startMenu, game->scenarioMap, game->instructions,
                                static_cast<CUiRoot*>(game->gameplay)}) {
            if (screen == nullptr) continue;
            if (CUiElement* element = screen->FindElement(name.c_str())) return element;
        }
        return nullptr;
    }

    static bool StillFading(CUiNode* node) {
        for (int32_t i = 0; i < node->children.count; ++i) {
            auto* element = dynamic_cast<CUiElement*>(node->children[i]);
            if (element != nullptr &&
                (element->IsFadingIn() || element->IsFadingOut() || StillFading(element)))
                return true;
        }
        return false;
    }

    void HoldKey(uint32_t now, DesktopKey key, uint32_t holdFor) {
        PressKey(key);
        for (uint32_t repeat = 500; repeat < holdFor; repeat += 33) {
            At(now + repeat);
            PressKey(key);
        }
        At(now + holdFor);
        ReleaseKey(key);
        readyAt = now + holdFor;
    }

    void Play() {
        const uint32_t now = GetTicks();
        if (now < readyAt || done > moves.size()) return;
        if (done == moves.size()) {
            At(now + 1);
            Send(HostEventType::Quit);
            ++done;
            return;
        }
        const Move& move = moves[done];
        At(now + 1);
        if (move.until) {
            if (!move.until(*game)) return;
        } else if (move.drive) {
            if (!move.drive(*game, *this)) return;
        } else if (move.look) {
            for (CUiRoot* screen : {game->startMenu, game->scenarioMap, game->instructions,
                                    static_cast<CUiRoot*>(game->gameplay)})
                if (screen != nullptr && StillFading(screen)) return;
            move.look(*game);
        } else if (move.window.type != HostEventType::None) {
            Send(move.window.type, move.window.code);
        } else if (!move.text.empty()) {
            TypeText(move.text.c_str());
        } else if (move.holdFor > 0) {
            HoldKey(now, move.key, move.holdFor);
        } else if (move.key != DesktopKey::None) {
            TapKey(move.key);
        } else {
            CUiElement* element = Find(move.tap);
            if (element == nullptr || !element->IsVisible() || element->IsFadeBlocked() ||
                element->IsFadingIn())
                return;
            const Rect box = element->GetBounds();
            MouseDown(box.x + box.w / 2, box.y + box.h / 2);
            At(now + 40);
            MouseUp(box.x + box.w / 2, box.y + box.h / 2);
        }
        ++done;
        readyAt = std::max(readyAt, now + kPause);
    }

    uint32_t readyAt = 0;
};

// The real program on the headless host, over the packs beside the test; its saves stay in one scratch
// folder from run to run.
class MenuPlay {
public:
    explicit MenuPlay(int32_t screenWidth = 240, int32_t screenHeight = 320) {
        settings.screenWidth = screenWidth;
        settings.screenHeight = screenHeight;
        settings.lockPath = scratch.Path("dustvale.lock").c_str();
        settings.saveFolder = (scratch.Folder() + "/").c_str();
    }

    // One run of the program through the moves; `check` looks at the game before it is destroyed.
    void Run(std::vector<Move> moves, const std::function<void(CTheGameGame&, CPlayerHost&)>& check) {
        CPlayerHost host;
        host.SetTimeLimit(timeLimit);
        if (keptFrames > 0) host.KeepLastFrames(keptFrames);
        auto* game = CTheGameGame::Create();
        ASSERT_NE(game, nullptr);
        game->taskScripts = taskScripts;
        {
            CPlatform platform(host, settings);
            ASSERT_TRUE(platform.Open(game));
            host.game = game;
            host.moves = std::move(moves);
            platform.RunMessageLoop();
            exitStatus = platform.exitCode;
            EXPECT_GE(host.done, host.moves.size()) << "the player got stuck at move " << host.done;
            check(*game, host);
            host.game = nullptr;
            platform.Close();
        }
        delete game;
    }

    std::vector<uint8_t> OptionsFile() const { return ReadWholeFile(scratch.Path("global.opt")); }

    CScratchFolder scratch;
    CHostSettings settings;
    // The virtual time a run may take, and how many presented frames it keeps (0: all of them).
    uint32_t timeLimit = 60000;
    size_t keptFrames = 0;
    // The process's exit status after the last run.
    int32_t exitStatus = -1;
    // The levels are played as bare maps unless a test asks for their stories (CampaignTaskScript): a
    // tutorial's lesson would otherwise take the town's commands and the player's time away from the test.
    TaskScriptLookup taskScripts = [](int32_t) -> TaskScript { return nullptr; };
};

inline bool LevelOpen(CTheGameGame& game) {
    return game.gameplay != nullptr && !game.gameplay->IsLoading();
}

// Waits until the named panel stands open over the level, faded in; with null, until none is open.
inline Move PanelOpen(const char* name) {
    return WaitFor([name](CTheGameGame& game) {
        CUiElement* panel = game.gameplay != nullptr ? game.gameplay->openPanel : nullptr;
        return name == nullptr ? panel == nullptr
                               : panel != nullptr && !panel->IsFadingIn() && panel->GetName() != nullptr &&
                                     std::string(panel->GetName()) == name;
    });
}

// From the start menu straight into a level, the campaign standing at it as the level before leaves it, so
// that a game saved there names it.
inline std::vector<Move> IntoLevelFromTheStartMenu(int32_t level) {
    return {WaitFor([](CTheGameGame& game) { return game.startMenu != nullptr; }),
            Look([level](CTheGameGame& game) {
                game.SelectPrimaryLevel(level);
                ASSERT_TRUE(game.StartLevel(level));
            })};
}

// From the start menu into a side level, as its town's travel begins it: the campaign stands at the town,
// with the side level chosen beside it, so that a game saved there names both.
inline std::vector<Move> IntoSideLevelFromTheStartMenu(int32_t town, int32_t level) {
    return {WaitFor([](CTheGameGame& game) { return game.startMenu != nullptr; }),
            Look([town, level](CTheGameGame& game) {
                game.scenarioSelection.SelectPrimary(town);
                game.scenarioSelection.SelectSecondary(level);
                ASSERT_TRUE(game.StartLevel(level));
            })};
}

// The second slot loaded from the start menu, and the level it holds played on by `drive`.
inline std::vector<Move> LoadFromTheStartMenu(std::function<bool(CTheGameGame&, CPlayerHost&)> drive) {
    return {WaitFor([](CTheGameGame& game) { return game.startMenu != nullptr; }), Tap("btnLoadGame"),
            Tap("btnLoad2"), Drive(std::move(drive))};
}

// The right soft key first lets go of what the hand left in hand (a mode, a focus, the keypad cursor on an
// aimed order); pressed again, it pauses. It is pressed until the pause menu stands open, faded in.
inline Move OpenThePauseMenu() {
    return Drive([frames = 0](CTheGameGame& game, CPlayerHost& host) mutable {
        CUiElement* panel = game.gameplay != nullptr ? game.gameplay->openPanel : nullptr;
        if (panel != nullptr && panel->GetName() != nullptr &&
            std::string(panel->GetName()) == "dlg_PAUSEGAME")
            return !panel->IsFadingIn();
        if (frames++ % 30 == 0) host.TapKey(DesktopKey::F2);
        return false;
    });
}

// The game saved from the pause menu into the second slot, as the level stands between two of the player's
// gestures; `seen` looks at the level while the pause menu stands over it, the world still.
inline void SaveFromThePauseMenu(std::vector<Move>& moves, Move seen = Look([](CTheGameGame&) {})) {
    for (Move move : {OpenThePauseMenu(), seen, Tap("btnSaveGame"), PanelOpen("dlg_SAVELOAD"),
                      Tap("btnLoad2"), PanelOpen(nullptr)})
        moves.push_back(move);
}

// Waits for the level to open. A level begun afresh opens on its introduction: the player presses the right
// soft key, which stands for its OK button, and play goes on with the keypad cursor as it began. A resumed
// level opens straight onto play.
inline Move PastTheIntro() {
    return Drive([](CTheGameGame& game, CPlayerHost& host) {
        if (!LevelOpen(game)) return false;
        CGameplayScreen& screen = *game.gameplay;
        if (screen.taskTextDialog == nullptr || screen.taskText.shown) return true;
        CUiElement* ok = screen.taskTextDialog->FindElement("btnOk");
        if (ok == nullptr || !ok->IsVisible() || ok->IsFadeBlocked() || ok->IsFadingIn()) return false;
        host.TapKey(DesktopKey::F2);
        return true;
    });
}
