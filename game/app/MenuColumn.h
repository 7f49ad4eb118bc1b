#pragma once

class CUiElement;

// Closes the gaps that hidden buttons leave in a page's column: the shown buttons take the column's first
// places, in their order, as the layout gives those places. Called again it gives the same positions.
void CloseColumnGaps(CUiElement* page);
