#pragma once
// Opening web and mail links with the desktop's handler (xdg-open). The link
// is handed over as one argument of a program started without a shell, and
// only links of the schemes a player may be sent to are opened.
#include <functional>
#include <string>
#include <vector>

#include "engine/Status.h"

namespace engine {

// Starts a program with its arguments (the program first) and does not wait for it.
using ProgramLauncher = std::function<Status(const std::vector<std::string>& arguments)>;

// Opens an "http:", "https:" or "mailto:" link; anything else, or a link with
// control characters, is refused before anything is started.
Status OpenURL(const std::string& url);

// Whether OpenURL would hand the link over.
bool IsOpenableURL(const std::string& url);

// Tests: the launcher used instead of starting xdg-open (none: xdg-open again).
void SetURLLauncher(ProgramLauncher launcher);

} // namespace engine
