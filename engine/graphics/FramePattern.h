#pragma once

// Frame-name patterns come from data files and are formatted with a frame number. A pattern is safe when it
// holds "%%" anywhere and at most one plain integer conversion (flags, width and precision allowed, no length
// modifier), so it can never read an argument that was not passed. A null pattern is not safe.
bool IsFramePattern(const char* pattern);
