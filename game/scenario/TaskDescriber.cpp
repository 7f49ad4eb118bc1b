/*
 * Turns a built task into one table row of text. Describe starts the string out afresh and calls
 * one printer per cell; each appends to out, so the calls must keep the column order. Steps hands
 * control to StepRun, which joins neighbouring dialogue or world-action steps and answers the
 * index to go on from, while other steps go through the switch in Step. Conditions are told apart
 * by dynamic_cast, steps by StepKind(). Since out and anyStep live in the object, one describer
 * can print many tasks in turn, but not two at once.
 */
#include "game/scenario/TaskDescriber.h"

#include <cstdio>

#include "game/common/BuildingTypeTable.h"
#include "game/common/CharacterTypeTable.h"
#include "game/scenario/StartConditionKinds.h"
#include "game/scenario/Task.h"
#include "game/scenario/TaskStepKinds.h"
#include "game/scenario/WorldActionStep.h"

namespace {

// Indexed by resource number. ResourceName has the length 5 written out, so a new name needs that
// bound raised too.
const char* const kResourceNames[] = {"Gold", "Wood", "Food", "Water", "People"};
const char* const kToolNames[] = {"irrigation", "dynamite", "bridge"};

// A null text prints as a pair of empty quotes, because building a std::string from null is
// undefined.
std::string Quoted(const char* text) {
    return std::string("\"") + (text != nullptr ? text : "") + "\"";
}

std::string Number(int32_t value) {
    return std::to_string(value);
}

// An index outside the table keeps its number: 1 reads as "Wood", 7 as "resource 7".
std::string ResourceName(int32_t resource) {
    if (resource >= 0 && resource < 5) return kResourceNames[resource];
    return "resource " + Number(resource);
}

// A building or unit type by its key, as the tables name them; an index without a key shows as a number.
std::string BuildingKey(int32_t type) {
    const char* key = BuildingTypeKey(type);
    return key != nullptr ? Quoted(key) : "building type " + Number(type);
}

std::string UnitKey(int32_t type) {
    const char* key = CharacterTypeKey(type);
    return key != nullptr ? Quoted(key) : "unit type " + Number(type);
}

std::string Team(int32_t owner) {
    return "team " + Number(owner);
}

// Counts the places where a word begins: inWord falls back to false at a space, line break or tab,
// so two words with three spaces between them still count 2. The text must not be null; Text
// checks that first.
int32_t WordCount(const char* text) {
    int32_t words = 0;
    bool inWord = false;
    for (const char* c = text; *c != '\0'; ++c) {
        const bool space = *c == ' ' || *c == '\n' || *c == '\t';
        if (!space && !inWord) ++words;
        inWord = !space;
    }
    return words;
}

// A text of the script: up to six words quoted, a longer one bare, as the tables give the gist of one.
std::string Text(const char* text) {
    // Null and empty are kept apart, so the row shows whether there is no text at all or one
    // without characters.
    if (text == nullptr) return "no text";
    if (*text == '\0') return "a blank line";
    if (WordCount(text) <= 6) return Quoted(text);
    return text;
}

// Ticks as the seconds a script would pass, to a tenth (13 ticks read as 0.4 s).
std::string Seconds(int32_t ticks) {
    char buffer[32];
    // Adding 16, half of the 33 ticks in a second, rounds to the nearest tenth: 50 ticks give 516
    // / 33 = 15 tenths and print as 1.5 s; 33 ticks give 346 / 33 = 10 and print as 1 s.
    const int32_t tenths = (ticks * 10 + 16) / 33;
    if (tenths % 10 == 0) {
        std::snprintf(buffer, sizeof buffer, "%d s", tenths / 10);
    } else {
        std::snprintf(buffer, sizeof buffer, "%d.%d s", tenths / 10, tenths % 10);
    }
    return buffer;
}

// A negative type stands for no particular building, so it is caught before the key lookup.
std::string Workplace(int32_t buildingType) {
    return buildingType < 0 ? "any building" : BuildingKey(buildingType);
}

}  // namespace

std::string CTaskDescriber::Describe(const CTask& task) {
    // Assigning instead of appending drops the row of an earlier call.
    out = "| " + Number(task.id) + " | " + Number(task.kind) + " | " + Quoted(task.title) + " | ";
    Conditions(task);
    out += " | ";
    Offer(task);
    out += " | ";
    Steps(task);
    out += " | ";
    Rewards(task);
    out += " |";
    return out;
}

void CTaskDescriber::Conditions(const CTask& task) {
    if (task.conditions.count == 0) out += "none";
    for (int32_t i = 0; i < task.conditions.count; ++i) {
        if (i > 0) out += " and ";
        if (const CTaskCondition* condition = task.conditions.items[i]) Condition(*condition);
    }
    // The link shares the conditions cell and also follows an empty list, as in "none; linked with
    // task 12". Task ids start at 0, and -1 means no link.
    if (task.linkedTaskId >= 0) out += "; linked with task " + Number(task.linkedTaskId);
}

// Tries the condition classes one after the other and returns at the first that fits. A class
// without a branch ends as "unknown condition", so a new one needs its own; a class derived from
// one listed here would have to be tested before its base.
void CTaskDescriber::Condition(const CTaskCondition& condition) {
    if (const auto* c = dynamic_cast<const CObjectExistsCondition*>(&condition)) {
        // Without a name the condition looks for a unit of the type among the player's.
        const std::string what =
            c->name != nullptr ? Quoted(c->name) : "player unit of type " + UnitKey(c->unitType);
        out += "ObjectExists(" + what + ")";
        return;
    }
    if (const auto* c = dynamic_cast<const CBuildingStandsCondition*>(&condition)) {
        out += "BuildingStands(" + BuildingKey(c->buildingType) + ")";
        return;
    }
    if (const auto* c = dynamic_cast<const CSelectedCondition*>(&condition)) {
        // A name wins over the building type; the type is printed when the name is empty.
        const bool named = !c->name.IsEmpty();
        out += "Selected(" + (named ? Quoted(c->name.CStr()) : BuildingKey(c->buildingType)) + ")";
        return;
    }
    if (const auto* c = dynamic_cast<const CGoodieFoundCondition*>(&condition)) {
        out += "GoodieFound(" + Quoted(c->name) + ")";
        return;
    }
    if (const auto* c = dynamic_cast<const CInZoneCondition*>(&condition)) {
        // An owner of 0 or more is printed as the team and the name is then ignored.
        const std::string who = c->owner >= 0 ? Team(c->owner) : Quoted(c->name);
        out += "InZone(" + who + ", " + Quoted(c->zone) + ")";
        return;
    }
    if (const auto* c = dynamic_cast<const CResourceCondition*>(&condition)) {
        out += "Resource(" + ResourceName(c->resource) + " >= " + Number(c->amount) + ")";
        return;
    }
    if (const auto* c = dynamic_cast<const CBuildingCountCondition*>(&condition)) {
        out += "BuildingCount(" + BuildingKey(c->buildingType) + ")";
        return;
    }
    if (const auto* c = dynamic_cast<const CIntactBuildingCondition*>(&condition)) {
        out += "IntactBuilding(" + BuildingKey(c->buildingType) + ")";
        return;
    }
    if (const auto* c = dynamic_cast<const CDestroyedCondition*>(&condition)) {
        // A name and a type key both come out in quotes, so the words put before the key tell the
        // reader which of the two it is.
        const bool named = !c->name.IsEmpty();
        out += "Destroyed(" +
               (named ? Quoted(c->name.CStr()) : "building type " + BuildingKey(c->buildingType)) + ")";
        return;
    }
    if (const auto* c = dynamic_cast<const CEmployedCondition*>(&condition)) {
        out += "Employed(" + Quoted(c->name.CStr()) + " at " + BuildingKey(c->buildingType) + ")";
        return;
    }
    if (const auto* c = dynamic_cast<const CJoblessCondition*>(&condition)) {
        out += "Jobless(" + Quoted(c->name.CStr()) + ")";
        return;
    }
    if (const auto* c = dynamic_cast<const CCasualtiesCondition*>(&condition)) {
        out += "Casualties(" + Team(c->owner) + " >= " + Number(c->count) + ")";
        return;
    }
    out += "unknown condition";
}

void CTaskDescriber::Offer(const CTask& task) {
    const TaskOffer* offer = task.offer;
    if (offer == nullptr) {
        out += "none";
        return;
    }
    // The unit is tried first, so when both names are set the building does not show.
    if (offer->giverUnitName != nullptr) {
        out += Quoted(offer->giverUnitName);
    } else if (offer->giverBuildingName != nullptr) {
        out += "building " + Quoted(offer->giverBuildingName);
    } else {
        out += "no giver";
    }
    if (offer->portrait != nullptr) out += ", portrait " + Quoted(offer->portrait);
    if (offer->picture != nullptr) out += ", picture " + Quoted(offer->picture);
    // A price needs both a resource index of 0 or more and a cost above 0: a cost of 50 in
    // resource 0 prints as "50 Gold", a cost of 0 as "free".
    const bool priced = offer->costResource >= 0 && offer->cost > 0;
    out += priced ? ", " + Number(offer->cost) + " " + ResourceName(offer->costResource) : ", free";
    if (offer->askFirst == 0) out += ", asked at once";
}

void CTaskDescriber::Steps(const CTask& task) {
    // Reset for each row; a value left from an earlier task would put a space before the first
    // step and keep "none" out of an empty cell.
    anyStep = false;
    int32_t index = 0;
    // StepRun answers an index past the one it was given, which is what ends this loop.
    while (index < task.steps.count)
        index = StepRun(task, index);
    if (!anyStep) out += "none";
}

int32_t CTaskDescriber::StepRun(const CTask& task, int32_t index) {
    const CTaskStep* step = task.steps.items[index];
    // Skipped steps return before the separator and anyStep are touched, so a task with nothing
    // but notices still prints "none".
    if (step == nullptr || step->StepKind() == TaskStepKind::kNotice) return index + 1;
    const bool staging = step->StepKind() == TaskStepKind::kWorldActions;
    // The commands are put together here just to see whether there are any; WorldActionRun builds
    // the same text again when it prints the run.
    if (staging && Commands(static_cast<const CWorldActionStep&>(*step)).empty()) return index + 1;
    if (anyStep) out += " ";
    anyStep = true;
    if (step->StepKind() == TaskStepKind::kDialogue) return DialogueRun(task, index);
    if (staging) return WorldActionRun(task, index);
    // Step leaves out the full stop, while the two run printers write their own.
    Step(*step);
    out += ".";
    return index + 1;
}

// Prints neighbouring dialogue steps as one item, with their number when there are several and a
// speaker for each line. The run ends at a null entry or a step of another kind, so a notice
// between two lines splits them into two runs. The step at index must be a dialogue step; the
// answer is then at least index + 1.
int32_t CTaskDescriber::DialogueRun(const CTask& task, int32_t index) {
    int32_t end = index;
    while (end < task.steps.count && task.steps.items[end] != nullptr &&
           task.steps.items[end]->StepKind() == TaskStepKind::kDialogue)
        ++end;
    const int32_t lines = end - index;
    const std::string name = TaskStepKindName(TaskStepKind::kDialogue);
    out += lines == 1 ? name + " (" : name + " x" + Number(lines) + " (";
    for (int32_t i = index; i < end; ++i) {
        const auto& line = static_cast<const CDialogueStep&>(*task.steps.items[i]);
        if (i > index) out += ", ";
        Speaker(line);
        // Speaker already prints the portrait in place of a missing speaker, so it is added here
        // only beside a speaker name or building; otherwise it would show twice.
        const bool portraitShown = line.speakerName != nullptr || line.speakerBuilding != nullptr;
        // In a longer run commas part the lines, so "with" ties the pictures to their speaker:
        // "sheriff" with portrait "star", picture "farm", narration. Once the portrait is out, the
        // picture follows after a comma.
        const char* joiner = lines == 1 ? ", " : " with ";
        if (portraitShown && line.portrait != nullptr) {
            out += joiner + std::string("portrait ") + Quoted(line.portrait);
            joiner = ", ";
        }
        if (line.picture != nullptr) out += joiner + std::string("picture ") + Quoted(line.picture);
    }
    out += ").";
    return end;
}

// The unit that speaks (the first of its type: a "sheriff"), else the building, else the portrait of a line
// without a speaker, else the narration; a caret marks a line that waits for the speaker's bubble to be
// tapped.
void CTaskDescriber::Speaker(const CDialogueStep& line) {
    // Type index 0 is a real type, so the tests here are for 0 or more. A unit type wins even when
    // a name is set as well.
    if (line.speakerUnitType >= 0) {
        out += "a " + UnitKey(line.speakerUnitType);
    } else if (line.speakerName != nullptr) {
        out += Quoted(line.speakerName);
    } else if (line.speakerBuildingType >= 0) {
        // The text comes from speakerBuilding in this case too; the words before it tell a type
        // from the name of one building.
        out += "building type " + Quoted(line.speakerBuilding);
    } else if (line.speakerBuilding != nullptr) {
        out += "building " + Quoted(line.speakerBuilding);
    } else if (line.portrait != nullptr) {
        out += "portrait " + Quoted(line.portrait);
    } else {
        out += "narration";
    }
    if (line.needsClick) out += "^";
}

// A step of one kind, as the class the kind names.
template <typename Step>
const Step& As(const CTaskStep& step) {
    // The cast is unchecked: the caller must ask for the class that belongs to the step's
    // StepKind(), or it reads fields the object does not have.
    return static_cast<const Step&>(step);
}

// Prints a single step, without the full stop. Each kind is paired with its class by hand, so a
// new kind needs a case with the matching As. The switch has no default, so a compiler that warns
// about unhandled enumerators will name a kind forgotten here.
void CTaskDescriber::Step(const CTaskStep& step) {
    using K = TaskStepKind;
    const K kind = step.StepKind();
    const std::string name = TaskStepKindName(kind);
    switch (kind) {
        case K::kWaitObjects: {
            const auto& s = As<CWaitObjectsStep>(step);
            const std::string what =
                s.name != nullptr ? Quoted(s.name) : "building " + Quoted(s.buildingName);
            // The number is shown when it differs from 1, so three of them read as "wolf" x3 and
            // one as plain "wolf".
            out += name + "(" + what + (s.required != 1 ? " x" + Number(s.required) : "") + ")";
            return;
        }
        case K::kWaitBuildingCount:
            out += name + "(" + BuildingKey(As<CWaitBuildingCountStep>(step).buildingType) + ")";
            return;
        case K::kWaitBuildingSelected:
            out += name + "(" + Quoted(As<CWaitBuildingSelectedStep>(step).name) + ")";
            return;
        case K::kWaitInZone: {
            const auto& s = As<CWaitInZoneStep>(step);
            // The unit name wins; the team is printed when no name is set.
            const std::string who = s.unitName != nullptr ? Quoted(s.unitName) : Team(s.owner);
            out += name + "(" + who + ", " + Quoted(s.zone) + ")";
            return;
        }
        case K::kWaitEmployed: {
            const auto& s = As<CWaitEmployedStep>(step);
            out += name + "(" + Quoted(s.name) + " at " + Workplace(s.buildingType) + ")";
            return;
        }
        case K::kWaitLeftWork: {
            const auto& s = As<CWaitLeftWorkStep>(step);
            out += name + "(" + Quoted(s.name) + " from " + Workplace(s.buildingType) + ")";
            return;
        }
        case K::kWaitUnitCount: {
            const auto& s = As<CWaitUnitCountStep>(step);
            out += name + "(" + UnitKey(s.unitType) + " >= " + Number(s.required) + ")";
            return;
        }
        case K::kOrderAttack: {
            const auto& s = As<COrderAttackStep>(step);
            out += name + "(" + Team(s.attacker) + " against " + Team(s.target) + ")";
            return;
        }
        case K::kWaitCasualties: {
            const auto& s = As<CWaitCasualtiesStep>(step);
            out += name + "(" + Team(s.owner) + " >= " + Number(s.count) + ")";
            return;
        }
        case K::kWaitRepaired:
            out += name + "(" + Quoted(As<CWaitRepairedStep>(step).name) + ")";
            return;
        case K::kWaitBridgeBuilt:
        case K::kWaitFireCountDrop:
            out += name;
            return;
        case K::kJournalAdd: {
            const auto& s = As<CJournalAddStep>(step);
            out += name + " (" + Text(s.text) + ")";
            if (s.title != nullptr) out += " to " + Quoted(s.title);
            // Nonzero is the plain case and prints nothing; 0 adds the note.
            if (s.removeOnComplete == 0) out += ", kept on completion";
            return;
        }
        case K::kJournalRemove: {
            const auto& s = As<CJournalRemoveStep>(step);
            out += s.title != nullptr ? name + "(" + Quoted(s.title) + ")" : name;
            return;
        }
        case K::kWaitReformed:
            out += name + "(" + Quoted(As<CWaitReformedStep>(step).name) + ")";
            return;
        case K::kTextBox:
            TextBox(As<CTextBoxStep>(step));
            return;
        case K::kWaitDestroyed:
            out += name + "(" + Quoted(As<CWaitDestroyedStep>(step).name) + ")";
            return;
        case K::kGrantResource: {
            const auto& s = As<CGrantResourceStep>(step);
            // A grant puts the amount first, "50 Wood"; a wait puts the resource first, "Wood >=
            // 50".
            out += name + "(" + Number(s.amount) + " " + ResourceName(s.resource) + ")";
            return;
        }
        case K::kWaitResource: {
            const auto& s = As<CWaitResourceStep>(step);
            out += name + "(" + ResourceName(s.resource) + " >= " + Number(s.amount) + ")";
            return;
        }
        case K::kWaitToolCount: {
            const auto& s = As<CWaitToolCountStep>(step);
            // The bound 3 is the length of kToolNames: tool 1 prints as dynamite, tool 3 as "tool
            // 3".
            const std::string tool =
                s.tool >= 0 && s.tool < 3 ? kToolNames[s.tool] : "tool " + Number(s.tool);
            out += name + "(" + tool + " >= " + Number(s.required) + ")";
            return;
        }
        case K::kWaitGoodies: {
            const auto& s = As<CWaitGoodiesStep>(step);
            out += name + "(" + Quoted(s.name) + " x" + Number(s.required) + ")";
            return;
        }
        case K::kTravel:
            out += name + "(" + Quoted(As<CTravelStep>(step).mapKey) + ")";
            return;
        case K::kLoseLevel:
            // Text gives long messages back without quotes, so the parentheses mark where the
            // message begins and ends.
            out += name + " (" + Text(As<CLoseLevelStep>(step).message) + ")";
            return;
        case K::kWinLevel:
            out += name + " (" + Text(As<CWinLevelStep>(step).header) + ")";
            return;
        case K::kWaitSelectionCount:
            out += name + "(" + Number(As<CWaitSelectionCountStep>(step).required) + ")";
            return;
        case K::kWait:
            out += name + " " + Seconds(As<CWaitStep>(step).duration);
            return;
        case K::kFeedMessage: {
            const auto& s = As<CFeedMessageStep>(step);
            // A skipped message shows neither its text nor its lifetime.
            if (s.skip) {
                out += name + " marked done";
            } else {
                out += name + " (" + Text(s.text.CStr());
                // A lifetime of 0 or less is left out; 165 ticks print as 5 s (1666 / 33 = 50
                // tenths).
                if (s.lifetime > 0) out += ", " + Seconds(s.lifetime);
                out += ")";
            }
            return;
        }
        case K::kWaitInEitherZone: {
            const auto& s = As<CWaitInEitherZoneStep>(step);
            out += name + "(" + Team(s.owner) + ", " + Quoted(s.zone) + " or " + Quoted(s.otherZone) + ")";
            return;
        }
        // Printed in runs by StepRun; never reached.
        case K::kDialogue:
        case K::kWorldActions:
        case K::kNotice:
            // Leaves the switch for "unknown step", which also catches a value that is no
            // enumerator at all.
            break;
    }
    out += "unknown step";
}

// Prints the lines of one text box step, parted by semicolons, under a head that tells whether
// they replace the text or are added to it. Without lines, replacing reads as clearing the box and
// adding as adding nothing.
void CTaskDescriber::TextBox(const CTextBoxStep& s) {
    std::string lines;
    for (int32_t i = 0; i < s.lines.count; ++i)
        lines += (i > 0 ? "; " : "") + Text(s.lines.items[i]);
    const char* head = s.replace ? "TextBox" : "TextBox adds";
    if (s.lines.count == 0) {
        out += s.replace ? "TextBox cleared" : "TextBox adds nothing";
    } else if (s.lines.count == 1 && lines.front() == '"') {
        // A single text of up to six words brings its own quotes and needs no parentheses; a long
        // text, a blank line or several lines are wrapped below.
        out += head + std::string(" ") + lines;
    } else {
        out += head + std::string(" (") + lines + ")";
    }
}

void CTaskDescriber::Rewards(const CTask& task) {
    if (task.rewards.count == 0) out += "none";
    for (int32_t i = 0; i < task.rewards.count; ++i) {
        if (i > 0) out += "; ";
        // Rewards keep their list order and are not summed, so two of one resource show as two
        // entries: "100 Gold; 5 People; 20 Gold".
        out += Number(task.rewards.items[i].amount) + " " + ResourceName(task.rewards.items[i].resource);
    }
}
