// The command line: reading the options, refusing bad or contradictory ones, and the help text.
#include "app/AppOptions.h"

#include <array>
#include <cctype>
#include <stdexcept>

#include "chart/custom/CustomTrackBundleSaveFile.h"

namespace vurn {

namespace {

// Turns the argument list into one AppOptions value or a refusal that carries its reason.
// ParseAppOptions first walks the arguments once, filling the options and stopping at the first
// unknown name or bad value. Only then does it compare the options with each other, so the order
// they were typed in does not change which combinations are accepted. The edit rules sit in a
// helper of their own, and every refusal here goes out through Refuse with the same error code.
constexpr std::array<const char*, 4> kDifficulties = {"Easy", "Normal", "Hard", "Expert"};

// The length check comes first because the loop indexes both strings by the length of a.
bool EqualsIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    // tolower is only defined for values an unsigned char can hold (and EOF), so a plain char that
    // is negative must be cast first.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

engine::Result<AppOptions> Refuse(std::string message) {
    return engine::Result<AppOptions>::Failure(engine::ErrorCode::InvalidArgument, std::move(message));
}

// The editor edits a track bundle's chart and saves it back; nobody plays while it edits.
engine::Result<AppOptions> RefuseEditCombinations(const AppOptions& options, bool bundle) {
    // Also refuses --edit with no --track at all: an empty path does not end in the bundle
    // extension, so bundle is false.
    if (!bundle) return Refuse("--edit needs --track with a track bundle (.qvbn), which the editor saves to");
    if (options.computerPlayer || !options.recordPath.empty() || !options.playbackPath.empty())
        return Refuse("--edit opens the editor; it cannot be combined with --computer-player, --record or --playback");
    // Success only means "no objection" here; the caller drops this copy and goes on with its own
    // checks.
    return engine::Result<AppOptions>::Success(options);
}

} // namespace

// Play options such as --track or --record set options.play themselves, so --play is needed only
// when none of them is given. When an option is repeated, the last value wins, while flags simply
// stay set.
engine::Result<AppOptions> ParseAppOptions(const std::vector<std::string>& args) {
    AppOptions options;
    // Remembers that the option was typed, which options.difficulty cannot tell: it holds "Expert"
    // by default as well.
    bool difficultyGiven = false;
    bool framesGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Options that take a value.
        const bool takesValue = arg == "--frames" || arg == "--track" || arg == "--difficulty" ||
                                arg == "--record" || arg == "--playback" || arg == "--server-settings";
        // This check is what makes each args[++i] below stay in range. A new option that takes a
        // value must be added to the list above as well as given its branch.
        if (takesValue && (i + 1 >= args.size() || args[i + 1].empty()))
            return Refuse(arg + " needs a value (see --help)");
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--frames") {
            const std::string& value = args[++i];
            try {
                std::size_t used = 0;
                options.frames = std::stoi(value, &used);
                // stoi stops quietly at the first character that is no digit: "12x" gives 12 with
                // used 2 against a size of 3, and is refused. The throw lands in the catch below,
                // together with stoi's own exceptions for text without a number and for values too
                // large for an int. Zero is accepted.
                if (used != value.size() || options.frames < 0) throw std::invalid_argument(value);
            } catch (const std::exception&) {
                return Refuse("--frames needs a whole number of frames, not \"" + value + "\"");
            }
            framesGiven = true;
            options.framesGiven = true;
        } else if (arg == "--debug-tools") {
            options.debugTools = true;
        } else if (arg == "--play") {
            options.play = true;
        } else if (arg == "--track") {
            options.track = args[++i];
            options.play = true;
        } else if (arg == "--difficulty") {
            const std::string& value = args[++i];
            bool known = false;
            for (const char* name : kDifficulties)
                if (EqualsIgnoringCase(value, name)) {
                    // Stores the table's spelling, not the typed one: "hARD" becomes "Hard", so
                    // later code can compare exactly.
                    options.difficulty = name;
                    known = true;
                }
            if (!known) return Refuse("--difficulty is one of Easy, Normal, Hard, Expert, not \"" + value + "\"");
            difficultyGiven = true;
            options.play = true;
        } else if (arg == "--computer-player") {
            options.computerPlayer = true;
            options.play = true;
        } else if (arg == "--record") {
            options.recordPath = args[++i];
            options.play = true;
        } else if (arg == "--playback") {
            options.playbackPath = args[++i];
            options.play = true;
        } else if (arg == "--edit") {
            options.edit = true;
            options.play = true;
        } else if (arg == "--server-settings") {
            options.serverSettingsPath = args[++i];
        } else {
            return Refuse("unknown option \"" + arg + "\" (see --help)");
        }
    }
    // Help skips the combination checks below, so "--help --play --debug-tools" succeeds. An
    // unknown option or bad value beside it has already been refused in the loop.
    if (options.help) return engine::Result<AppOptions>::Success(options);
    if (options.play) {
        if (options.debugTools) return Refuse("--debug-tools is for the game; start the play from its menus");
        // The extension is compared exactly, including its case.
        const bool bundle = options.track.ends_with(CustomTrackBundleSaveFile::CUSTOM_TRACK_BUNDLE_EXTENSION);
        if (options.edit) {
            // Returns only on a refusal; otherwise the checks below still run. An edit run may
            // carry --frames, which the else branch refuses for an ordinary play.
            if (engine::Result<AppOptions> refused = RefuseEditCombinations(options, bundle); !refused) return refused;
        } else if (framesGiven) {
            return Refuse("--frames is for the start-up run; a play runs until it ends");
        }
        // Looks at whether the option was typed, so even "--difficulty Expert" is refused with a
        // chart file. Without a --track it chooses the built-in track's chart.
        if (difficultyGiven && !options.track.empty() && !bundle)
            return Refuse("--difficulty chooses a chart of the built-in track or of a track bundle; a chart file is one chart");
        if (!options.playbackPath.empty() && options.computerPlayer)
            return Refuse("--playback plays recorded input; it cannot be combined with --computer-player");
        if (!options.playbackPath.empty() && !options.recordPath.empty())
            return Refuse("--playback and --record cannot be combined: a play being recorded plays nothing back");
    }
    return engine::Result<AppOptions>::Success(options);
}

// The defaults in this text, 300 frames and Expert, are written by hand and must be changed
// together with those in AppOptions.
std::string AppHelpText() {
    return "Usage: vurn [options]\n"
           "\n"
           "Without play options the game starts up to its world menu: in a window until it is closed\n"
           "(or for --frames N frames), headless for a number of frames.\n"
           "  --help               print these options and exit\n"
           "  --headless           run without a window even where a display exists\n"
           "  --frames N           frames to run (headless: 300)\n"
           "  --server-settings F  the game server's settings file (else $VURN_SERVER_SETTINGS); without\n"
           "                       one the game stays offline\n"
           "  --debug-tools        the development tools: F1 shows the debug options panel, F2 the\n"
           "                       input debugger; the debug options are kept between runs\n"
           "\n"
           "Playing a track directly, on a temporary save: in a window where a display exists, in real\n"
           "time with the sound device (mouse or touch on the wheel; Escape pauses and continues, Q\n"
           "while paused quits); with --headless on a virtual clock as fast as it can. At the end of the\n"
           "play its result is printed as one line of JSON and the program exits 0; a play that cannot\n"
           "start exits non-zero with the reason.\n"
           "  --play               play the built-in track\n"
           "  --track FILE         play this chart file (a chart asset in JSON) or track bundle (.qvbn,\n"
           "                       its music from the \"AudioClips\" folder beside it) instead\n"
           "  --difficulty NAME    the built-in track's or the bundle's chart: Easy, Normal, Hard or\n"
           "                       Expert (Expert)\n"
           "  --computer-player    the computer player turns the wheel\n"
           "  --record FILE        write the play's input frames to FILE (JSON)\n"
           "  --playback FILE      play the input frames of FILE back, judged as a player's input\n"
           "  --edit               open the --track bundle's chart in the track editor, paused at its\n"
           "                       start (R leaves and reopens it); runs for --frames N frames (headless:\n"
           "                       300), in a window until it is closed; prints where the editor stands\n";
}

} // namespace vurn
