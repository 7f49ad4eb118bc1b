#pragma once

class CUiElement;

// Gives a text or button element a new caption and aligns it again, so that a centred or wrapped text
// follows its new length. Other elements, and null, are left alone.
void SetElementText(CUiElement* element, const char* text);
