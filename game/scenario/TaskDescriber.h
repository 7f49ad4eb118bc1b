#pragma once

#include <cstdint>
#include <string>

class CTask;
class CTaskCondition;
class CTaskStep;
class CDialogueStep;
class CTextBoxStep;
class CWorldActionStep;
struct WorldAction;

// Prints a built task back as one row of the campaign's script tables:
//   | id | kind | "title" | conditions | offer | steps | rewards |
// so that a script can be read against the row it was written from. Conditions and steps go by their class
// names without the C and the kind word, building and unit types by their keys, owners as teams; runs of
// dialogue lines and of world-action steps are joined the way the tables join them. Notice steps and
// world-action steps without commands show nothing in play and are left out.
class CTaskDescriber {
public:
    std::string Describe(const CTask& task);

private:
    void Conditions(const CTask& task);
    void Condition(const CTaskCondition& condition);
    void Offer(const CTask& task);
    void Steps(const CTask& task);
    // Prints the run of steps that begins at index and answers the index after it.
    int32_t StepRun(const CTask& task, int32_t index);
    int32_t DialogueRun(const CTask& task, int32_t index);
    void Speaker(const CDialogueStep& line);
    // World actions (TaskDescriberWorldActions.cpp): a run of world-action steps, their commands joined by
    // semicolons and the steps by slashes; commands that do nothing are left out.
    int32_t WorldActionRun(const CTask& task, int32_t index);
    static std::string Commands(const CWorldActionStep& step);
    void Step(const CTaskStep& step);
    void TextBox(const CTextBoxStep& step);
    void Rewards(const CTask& task);

    std::string out;
    // The steps printed so far in this row.
    bool anyStep = false;
};
