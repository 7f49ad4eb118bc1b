#pragma once

// The commands that elements send up the UI tree with SendCommand (sender, command, name, data, extra).
enum UiCommand : int {
    // A button released over itself, or a child's activation a container did not bind to an action.
    kCommandActivated = 600,
    // A button pressed by the stylus or the action key.
    kCommandPressed = 601,
    // A slider's new value in data.
    kCommandValueChanged = 602,
    // A slider taken by the stylus; its value in data.
    kCommandGrabbed = 603,
    // A check box's new state in data (1 ticked).
    kCommandCheckBoxChanged = 604,
    // A container ran the layout action of that name.
    kCommandActionDone = 605,
    // A child left its container after fading out; the name is the child's.
    kCommandRemoved = 606,
    // A list's new selected index, in extra; the name is null.
    kCommandListSelection = 1011,
};
