#pragma once

#include <cstdint>

// The kinds of task step, by the code a script asks the step factory for. Each step class carries its own
// kind (CStepOfKind), so the factory, the typed CTask::Add and the describer cannot disagree with it. The
// codes missing here (5, 10 to 14, 21) make no step.
enum class TaskStepKind : int32_t {
    kWaitObjects = 0,
    kWaitBuildingCount = 1,
    kWaitBuildingSelected = 2,
    kDialogue = 3,
    kWaitInZone = 4,
    kWaitEmployed = 6,
    kWaitLeftWork = 7,
    kWaitUnitCount = 8,
    kOrderAttack = 9,
    kWaitCasualties = 15,
    kWaitRepaired = 16,
    kWaitBridgeBuilt = 17,
    kWorldActions = 18,
    kJournalAdd = 19,
    kJournalRemove = 20,
    kWaitReformed = 22,
    kTextBox = 23,
    kWaitDestroyed = 24,
    kGrantResource = 25,
    kWaitResource = 26,
    kWaitToolCount = 27,
    kWaitGoodies = 28,
    kTravel = 29,
    kLoseLevel = 30,
    kNotice = 31,
    kWinLevel = 32,
    kWaitSelectionCount = 33,
    kWait = 34,
    kFeedMessage = 35,
    kWaitFireCountDrop = 36,
    kWaitInEitherZone = 37,
};

// The name the script tables give a step of the kind: its class name without the C and the word Step
// ("WaitObjects"), "World actions" for the staging step.
constexpr const char* TaskStepKindName(TaskStepKind kind) {
    switch (kind) {
        case TaskStepKind::kWaitObjects:
            return "WaitObjects";
        case TaskStepKind::kWaitBuildingCount:
            return "WaitBuildingCount";
        case TaskStepKind::kWaitBuildingSelected:
            return "WaitBuildingSelected";
        case TaskStepKind::kDialogue:
            return "Dialogue";
        case TaskStepKind::kWaitInZone:
            return "WaitInZone";
        case TaskStepKind::kWaitEmployed:
            return "WaitEmployed";
        case TaskStepKind::kWaitLeftWork:
            return "WaitLeftWork";
        case TaskStepKind::kWaitUnitCount:
            return "WaitUnitCount";
        case TaskStepKind::kOrderAttack:
            return "OrderAttack";
        case TaskStepKind::kWaitCasualties:
            return "WaitCasualties";
        case TaskStepKind::kWaitRepaired:
            return "WaitRepaired";
        case TaskStepKind::kWaitBridgeBuilt:
            return "WaitBridgeBuilt";
        case TaskStepKind::kWorldActions:
            return "World actions";
        case TaskStepKind::kJournalAdd:
            return "JournalAdd";
        case TaskStepKind::kJournalRemove:
            return "JournalRemove";
        case TaskStepKind::kWaitReformed:
            return "WaitReformed";
        case TaskStepKind::kTextBox:
            return "TextBox";
        case TaskStepKind::kWaitDestroyed:
            return "WaitDestroyed";
        case TaskStepKind::kGrantResource:
            return "GrantResource";
        case TaskStepKind::kWaitResource:
            return "WaitResource";
        case TaskStepKind::kWaitToolCount:
            return "WaitToolCount";
        case TaskStepKind::kWaitGoodies:
            return "WaitGoodies";
        case TaskStepKind::kTravel:
            return "Travel";
        case TaskStepKind::kLoseLevel:
            return "LoseLevel";
        case TaskStepKind::kNotice:
            return "Notice";
        case TaskStepKind::kWinLevel:
            return "WinLevel";
        case TaskStepKind::kWaitSelectionCount:
            return "WaitSelectionCount";
        case TaskStepKind::kWait:
            return "Wait";
        case TaskStepKind::kFeedMessage:
            return "FeedMessage";
        case TaskStepKind::kWaitFireCountDrop:
            return "WaitFireCountDrop";
        case TaskStepKind::kWaitInEitherZone:
            return "WaitInEitherZone";
    }
    return "unknown step";
}
