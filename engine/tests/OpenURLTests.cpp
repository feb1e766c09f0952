// Tests of link opening: which links are handed over, and that a link reaches xdg-open as one argument.
#include "engine/application/OpenURL.h"

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "engine/testing/TestFiles.h"

namespace {

namespace fs = std::filesystem;

// Checks which links OpenURL accepts and that an accepted one reaches the handler unaltered. The
// first test installs a launcher that only records its arguments, and LauncherReset clears it when
// the test is left, even by a failed ASSERT. That matters to the second test, which needs a real
// process: it writes a script named xdg-open, puts its folder first in PATH and reads back what
// the script received.
struct LauncherReset {
    ~LauncherReset() { engine::SetURLLauncher({}); }
};

TEST(OpenURL, OnlyWebAndMailLinksWithoutControlCharactersAreHandedOverAsOneArgument) {
    LauncherReset reset;
    std::vector<std::vector<std::string>> started;
    engine::SetURLLauncher([&](const std::vector<std::string>& arguments) {
        started.push_back(arguments);
        return engine::Status{};
    });
    struct Case {
        const char* url;
        bool opens;
    };
    // The scheme is matched regardless of case, and spaces or semicolons are fine inside one
    // argument. An escaped line break (%0D%0A) is ordinary text and passes, while a raw newline is
    // refused. A link starting with dashes could be taken for an option by the handler.
    for (const Case& c : {Case{"https://vurn.game/privacy", true}, Case{"HTTP://vurn.game/a b;c", true},
                          Case{"mailto:support@vurn.game?subject=Hi%20there&body=a%0D%0Ab", true},
                          Case{"file:///etc/passwd", false}, Case{"--help", false}, Case{"", false},
                          Case{"javascript:alert(1)", false}, Case{"https://vurn.game/\nrm -rf", false},
                          Case{"vurn.game", false}}) {
        // Emptied for each link, so the count below belongs to this one alone.
        started.clear();
        const engine::Status status = engine::OpenURL(c.url);
        EXPECT_EQ(status.Ok(), c.opens) << c.url;
        EXPECT_EQ(engine::IsOpenableURL(c.url), c.opens) << c.url;
        if (c.opens) {
            ASSERT_EQ(started.size(), 1u) << c.url;
            EXPECT_EQ(started[0], (std::vector<std::string>{"xdg-open", c.url}));
        } else {
            EXPECT_TRUE(started.empty()) << c.url;
            EXPECT_EQ(status.error, engine::ErrorCode::InvalidArgument) << c.url;
        }
    }
}

TEST(OpenURL, TheHandlerIsStartedWithoutAShellAndGetsTheLinkUnchanged) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    const fs::path folder = fs::path(::testing::TempDir()) / ("open_url_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path out = folder / "argument.txt";
    {
        std::ofstream script(folder / "xdg-open");
        // The script writes its argument count and first argument as "count|argument". It writes
        // to a temporary name and renames it, so the file the test waits for appears only once it
        // is complete.
        script << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" << out.string() << ".tmp'\nmv '" << out.string()
               << ".tmp' '" << out.string() << "'\n";
    }
    // A file made through a stream is not executable, and starting it would fail.
    fs::permissions(folder / "xdg-open", fs::perms::owner_all);
    const char* path = std::getenv("PATH");
    // Our folder comes first so that this xdg-open is found; the old PATH stays behind it because
    // the script needs mv.
    engine::testing::ScopedEnv onlyOurs("PATH", (folder.string() + ":" + (path ? path : "")).c_str());

    // Quotes, a semicolon and a command substitution would each do something in a shell.
    const std::string link = "https://vurn.game/a?x='1';touch$(echo%20x)&y=\"2\"";
    ASSERT_TRUE(engine::OpenURL(link).Ok());
    // The handler runs as a separate process, so its output is polled for up to 500 * 10 ms = 5
    // seconds. If it never appears, the text stays empty and the comparison fails.
    for (int i = 0; i < 500 && !fs::exists(out); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(out);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "1|" + link);
    fs::remove_all(folder);
}

} // namespace
