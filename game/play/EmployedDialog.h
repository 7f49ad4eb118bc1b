#pragma once

#include "game/play/HousedDialog.h"

// The workers of a building: the residents' list with the employed flag set.
class CEmployedDialog : public CHousedDialog {
public:
    explicit CEmployedDialog(CApplication* app) : CHousedDialog(app, true) {}
};
