#pragma once
// The game executable's command line: the start-up run (window or headless, a
// number of frames) or a play started directly (a track, a difficulty, the
// computer player, recorded input), in a window where a display exists, else
// (or with --headless) headless.

#include <string>
#include <vector>

#include "engine/Status.h"

namespace vurn {

struct AppOptions {
    bool help = false;
    bool headless = false;
    int frames = 300;
    // --frames was given; a window without it runs until it is closed.
    bool framesGiven = false;

    // The development tools: the debug options panel (F1) and the input debugger (F2).
    bool debugTools = false;

    // The game server's settings file; empty: $VURN_SERVER_SETTINGS, else offline.
    std::string serverSettingsPath;

    // A play started directly; any of the play options below asks for one.
    bool play = false;
    // A chart file (a chart asset in JSON) or a track bundle (".qvbn"); empty plays the built-in track.
    std::string track;
    // The built-in track's or the bundle's chart of this difficulty ("Easy", "Normal", "Hard", "Expert").
    std::string difficulty = "Expert";
    bool computerPlayer = false;
    // Where the play's input frames are written, as JSON; empty: not recorded.
    std::string recordPath;
    // Input frames recorded by an earlier play, played back with real judging.
    std::string playbackPath;
    // The --track bundle's chart opened in the track editor, paused at its start.
    bool edit = false;
};

// The arguments without the program path. Unknown options, missing or bad
// values and options that contradict each other are refused with the reason.
engine::Result<AppOptions> ParseAppOptions(const std::vector<std::string>& args);

// What --help prints.
std::string AppHelpText();

} // namespace vurn
