/*
 * Prints the world-action steps of a task for CTaskDescriber. Commands turns each action of a step
 * into a Piece through DescribeCommand, drops those with an empty head and joins neighbours that
 * share a head. WorldActionRun appends the text of a whole run of such steps to out. StepRun also
 * calls Commands to learn whether a step prints at all, so an empty string from it means that the
 * step is left out.
 */
#include <string>
#include <utility>
#include <vector>

#include "game/common/BuildingTypeTable.h"
#include "game/scenario/Task.h"
#include "game/scenario/TaskDescriber.h"
#include "game/scenario/WorldActionStep.h"

namespace {

// The resource and tool names are repeated from TaskDescriber.cpp, and both files print into the
// same row, so change them together. The lengths 5, 3 and 10 are written out in Resource, Tool and
// Alert.
const char* const kResourceNames[] = {"Gold", "Wood", "Food", "Water", "People"};
const char* const kToolNames[] = {"irrigation", "dynamite", "bridge"};
const char* const kAlertNames[] = {"attack",   "drunk", "employ", "food",   "hire",
                                   "homeless", "info",  "repair", "thirst", "harvest"};
constexpr int32_t kDefaultCameraSpeed = 256;
constexpr int32_t kTicksPerSecond = 33;

using Kind = CWorldActionStep::SubKind;

std::string Quoted(const char* text) {
    return std::string("\"") + (text != nullptr ? text : "") + "\"";
}

std::string Number(int32_t value) {
    return std::to_string(value);
}

std::string Cell(int32_t x, int32_t y) {
    std::string text = "(";
    text.append(Number(x)).append(", ").append(Number(y)).append(")");
    return text;
}

std::string Named(const char* const* names, int32_t count, int32_t index, const char* what) {
    // An index outside the table keeps its number: resource 7 reads as "resource 7", tool 5 as
    // "tool number 5".
    if (index >= 0 && index < count) return names[index];
    return std::string(what) + " " + Number(index);
}

std::string Resource(int32_t resource) {
    return Named(kResourceNames, 5, resource, "resource");
}

std::string Tool(int32_t tool) {
    return "tool " + Named(kToolNames, 3, tool, "number");
}

std::string Alert(int32_t kind) {
    return Named(kAlertNames, 10, kind, "kind");
}

std::string BuildingKey(int32_t type) {
    const char* key = BuildingTypeKey(type);
    return key != nullptr ? Quoted(key) : "building type " + Number(type);
}

// 24.8 ticks as seconds to a tenth.
std::string Seconds(int32_t ticks) {
    // Adds 33 / 2 = 16 to round to the nearest tenth, as TaskDescriber.cpp does: 20 ticks give 216
    // / 33 = 6 tenths and read as 0.6 s.
    const int32_t tenths = (ticks * 10 + kTicksPerSecond / 2) / kTicksPerSecond;
    std::string text = Number(tenths / 10);
    if (tenths % 10 != 0) text += "." + Number(tenths % 10);
    return text + " s";
}

// One printed command. Commands of one head in a row share it ("suppress alert employ, homeless"); bits
// that follow each other become a range ("disable commands 1-7").
struct Piece {
    Piece() = default;
    Piece(std::string text, std::string groupItem = {}, int32_t groupBit = -1)
        : head(std::move(text)), item(std::move(groupItem)), bit(groupBit) {}

    std::string head;
    std::string item;
    // -1 means no bit, since 0 is a bit number too. A piece with neither item nor bit is printed
    // alone, even when the next one has the same head.
    int32_t bit = -1;
};

// Option 3 is a prop and option 0 an object; any other option gives an empty piece, which Commands
// drops.
Piece Spawn(const WorldAction& a) {
    if (a.option == 3) return {"prop " + Quoted(a.typeKey) + " at " + Cell(a.x, a.y)};
    if (a.option != 0) return {};
    // A null key becomes an empty string so that the comparisons below can be made.
    const std::string key = a.typeKey != nullptr ? a.typeKey : "";
    // For signal and counter units (0, 0) counts as no place and is not printed; other spawns show
    // their cell even there.
    const bool atOrigin = a.x == 0 && a.y == 0;
    const bool fixedName = a.secondName != nullptr || a.thirdName != nullptr;
    std::string text;
    if (key == "task_unit") {
        text = "signal " + Quoted(a.name) + (atOrigin ? "" : " at " + Cell(a.x, a.y));
    } else if (key == "counter_unit") {
        text = "count" + (atOrigin ? std::string() : " at " + Cell(a.x, a.y));
    } else {
        text = "spawn " + Quoted(a.typeKey) + " " + Quoted(a.name) + " at " + Cell(a.x, a.y) + " team " +
               Number(a.owner);
    }
    return {fixedName ? text + " (fixed display name)" : text};
}

// Mode 2 moves a whole team, with the old team in option and no name; mode 5 takes every object of
// the name.
Piece Owner(const WorldAction& a) {
    if (a.mode == 2) return {"every object of team " + Number(a.option) + " to team " + Number(a.owner)};
    const std::string every = a.mode == 5 ? "every " : "";
    return {every + Quoted(a.name) + " to team " + Number(a.owner)};
}

// The speed is shown when it differs from the default of 256, which is 1 pixel a tick; the shift
// by 8 turns 512 into "2 px a tick".
Piece Camera(const WorldAction& a) {
    std::string text = "camera to " + Quoted(a.name);
    // The script's speed is kept in whole pixels a tick.
    if (a.value != kDefaultCameraSpeed) text += " (" + Number(a.value >> 8) + " px a tick)";
    return {text};
}

Piece Reveal(const WorldAction& a) {
    if (a.mode == 1) return {"reveal zone " + Quoted(a.name)};
    if (a.mode == 2) return {"reveal around team " + Number(a.owner)};
    return {"reveal around " + Quoted(a.name)};
}

Piece Production(const WorldAction& a) {
    // 256 is a factor of 1. A whole factor is spelled out, so 512 prints as "x2 (512)", while 384
    // prints just as "(384)".
    const std::string factor = a.value % 256 == 0 ? " x" + Number(a.value / 256) : "";
    return {"production rate " + Resource(a.mode) + factor + " (" + Number(a.value) + ") at " +
            BuildingKey(a.option)};
}

// The mode decides how option is read: as a tool number under kTools, otherwise as a building
// type.
Piece Lock(const WorldAction& a, const char* verb) {
    const bool tool = a.mode == CWorldActionStep::kTools;
    return {std::string(verb) + " " + (tool ? Tool(a.option) : BuildingKey(a.option))};
}

// The marker's number is in mode; option 1 removes it, and its place is then not printed.
Piece Marker(const WorldAction& a) {
    if (a.option == 1) return {"remove marker " + Number(a.mode)};
    std::string text = "marker " + Number(a.mode) + " at " + Cell(a.x, a.y);
    if (a.offsetX != 0 || a.offsetY != 0) text += ", offset " + Cell(a.offsetX, a.offsetY);
    return {text};
}

Piece Train(const WorldAction& a) {
    const std::string train = "the train " + Quoted(a.name);
    switch (a.subKind) {
        // Here x is the column to stop at and y the track, not a cell.
        case Kind::kStartTrain:
            return {"start " + train + " on track " + Number(a.y) + ", stopping at column " + Number(a.x)};
        case Kind::kTrainStop:
            return {train + " stops at column " + Number(a.x)};
        case Kind::kTrainGo:
            return {train + " goes"};
        // DescribeCommand sends four kinds here, so what is left is kRetireTrain.
        default:
            return {"retire " + train};
    }
}

// An empty head: the command does nothing and is left out.
Piece DescribeCommand(const WorldAction& a) {
    // The commands share the fields of WorldAction, so what mode, option, value, x and y mean
    // depends on the subKind; read them per case.
    switch (a.subKind) {
        case Kind::kCamera:
            return Camera(a);
        case Kind::kOwner:
            return Owner(a);
        case Kind::kSpawn:
            return Spawn(a);
        case Kind::kRemove:
            if (a.mode == 3) return {"remove the prop at " + Cell(a.x, a.y)};
            // Modes other than 0 and 3 give an empty head and so print nothing.
            return {a.mode == 0 ? "remove " + Quoted(a.name) : ""};
        case Kind::kWalk:
            if (a.option == 1) return {Quoted(a.name) + " walks to " + Quoted(a.secondName)};
            return {Quoted(a.name) + " walks to " + Cell(a.x, a.y)};
        case Kind::kEnableAllCommands:
            return {"enable all commands"};
        case Kind::kPause:
            // The pause is kept in 1/256 ticks, and the shift makes whole ticks of it: 8448
            // becomes 33 and reads as 1 s.
            return {"pause " + Seconds(a.value >> 8)};
        case Kind::kReveal:
            return Reveal(a);
        case Kind::kHide:
            return {"hide half-cell " + Cell(a.x, a.y)};
        case Kind::kProductionBonus:
            return Production(a);
        case Kind::kRate:
            // The direction comes from the sign of y and the amount from value: mode 2, y 1 and
            // value 5 read as "raise the Food rate by 5".
            return {std::string(a.y > 0 ? "raise" : "lower") + " the " + Resource(a.mode) + " rate by " +
                    Number(a.value)};
        case Kind::kLock:
            return Lock(a, "lock");
        case Kind::kUnlock:
            return Lock(a, "unlock");
        case Kind::kMarker:
            return Marker(a);
        case Kind::kStartTrain:
        case Kind::kTrainStop:
        case Kind::kTrainGo:
        case Kind::kRetireTrain:
            return Train(a);
        case Kind::kAllowAlert:
            // The alert name goes into the item, apart from the head, so that neighbouring alerts
            // can share one head.
            return {"allow alert", Alert(a.mode)};
        case Kind::kSuppressAlert:
            return {"suppress alert", Alert(a.mode)};
        case Kind::kTutorialStar:
            return {a.option == 0 ? "hide the pointer" : "pointer at target " + Number(a.option)};
        case Kind::kDisableCommand:
            // The mode is passed as the bit and the head is in the plural; Group cuts its last
            // letter for a single bit, so the head must end in "s".
            return {"disable commands", "", a.mode};
        case Kind::kEnableCommand:
            return {"enable commands", "", a.mode};
        case Kind::kMiningFactor:
            return {"mining factor " + Number(a.value)};
        default:
            return {};
    }
}

// The bits of one group, runs of following bits as ranges.
std::string Bits(const std::vector<int32_t>& bits) {
    std::string text;
    for (size_t i = 0; i < bits.size();) {
        size_t end = i;
        // Extends the range while the next bit is one higher: 1, 2, 3, 5 become "1-3, 5". The bits
        // are not sorted, so 3, 2, 1 stay three entries.
        while (end + 1 < bits.size() && bits[end + 1] == bits[end] + 1)
            ++end;
        if (!text.empty()) text += ", ";
        text += Number(bits[i]);
        if (end > i) text.append("-").append(Number(bits[end]));
        i = end + 1;
    }
    return text;
}

// Needs at least one piece. The first decides for the whole group whether bits or items are
// printed, which works because pieces of one head are built the same way.
std::string Group(const std::string& head, const std::vector<Piece>& pieces) {
    if (pieces.front().bit >= 0) {
        std::vector<int32_t> bits;
        bits.reserve(pieces.size());
        for (const Piece& piece : pieces)
            bits.push_back(piece.bit);
        const bool one = bits.size() == 1;
        // "enable command 18" for one bit, "enable commands 1-7" for more.
        return (one ? head.substr(0, head.size() - 1) : head) + " " + Bits(bits);
    }
    std::string items;
    for (const Piece& piece : pieces)
        items += (items.empty() ? "" : ", ") + piece.item;
    return head + " " + items;
}

}  // namespace

std::string CTaskDescriber::Commands(const CWorldActionStep& step) {
    std::vector<Piece> pieces;
    for (int32_t i = 0; i < step.actions.count; ++i) {
        if (step.actions.items[i] == nullptr) continue;
        Piece piece = DescribeCommand(*step.actions.items[i]);
        if (!piece.head.empty()) pieces.push_back(piece);
    }
    std::string text;
    for (size_t i = 0; i < pieces.size();) {
        const bool groups = !pieces[i].item.empty() || pieces[i].bit >= 0;
        size_t end = i + 1;
        // Only neighbours are joined, so the commands keep their order: alerts 2 and 5 suppressed
        // and then a pause of 33 ticks read as "suppress alert employ, homeless; pause 1 s".
        while (groups && end < pieces.size() && pieces[end].head == pieces[i].head)
            ++end;
        if (!text.empty()) text += "; ";
        text += groups ? Group(pieces[i].head, {pieces.begin() + static_cast<std::ptrdiff_t>(i),
                                                pieces.begin() + static_cast<std::ptrdiff_t>(end)})
                       : pieces[i].head;
        i = end;
    }
    return text;
}

// Expects a world-action step with commands at index, as StepRun has checked, or the kind name
// would stand there with nothing after it.
int32_t CTaskDescriber::WorldActionRun(const CTask& task, int32_t index) {
    out += TaskStepKindName(TaskStepKind::kWorldActions) + std::string(": ");
    bool first = true;
    int32_t at = index;
    for (; at < task.steps.count; ++at) {
        const CTaskStep* step = task.steps.items[at];
        if (step == nullptr || step->StepKind() != TaskStepKind::kWorldActions) break;
        const std::string commands = Commands(static_cast<const CWorldActionStep&>(*step));
        // A step without commands is passed over but does not end the run, so no empty place shows
        // between two slashes.
        if (commands.empty()) continue;
        out += (first ? "" : " / ") + commands;
        first = false;
    }
    out += ".";
    // The index of the first step outside the run, which StepRun hands on to Steps.
    return at;
}
