// A client driver makes 1,000 progress requests of the seven queued kinds against a loopback game
// server that drops, delays and refuses at random, and is killed at random moments and started again;
// in the end the server has applied every request exactly once.
//
// The driver is this test binary started again with VURN_OFFLINE_KILL_DRIVER set (the server's
// settings file): before the first test it logs in, replays its stored queue, goes on with the
// requests not yet made, replays again while its queue holds entries, and exits 0 when all were made
// and none is stored. Each request carries its sequence number: in a number field of its message,
// and for the tutorial upload, whose message holds only flags, in the header's tgaDistinctId.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/scene/Engine.h"
#include "engine/testing/TestFiles.h"
#include "server/tests/SessionFixture.h"

// The current process's environment, copied for the child in RunDriverOnce.
extern char** environ;

namespace vurn::testing {
namespace {

constexpr const char* DriverVariable = "VURN_OFFLINE_KILL_DRIVER";
constexpr const char* ReportVariable = "VURN_OFFLINE_KILL_REPORT_FD";
// Stored in the player prefs, so the count outlives a kill and the next driver goes on from it.
constexpr const char* MadeKey = "OfflineKillDriver.Made";
constexpr int Total = 1000;
// The most requests the driver lets wait for an answer at one time; further ones are made as
// answers come in.
constexpr int Outstanding = 6;

// Sends one raw int through the pipe: the number of requests made so far, or -1 at the end. Both
// ends are the same binary, so size and byte order agree, and a write this small to a pipe is
// never split. A failed write ends the driver with code 5.
void Report(int fd, int value) {
    if (::write(fd, &value, sizeof value) != static_cast<ssize_t>(sizeof value)) std::_Exit(5);
}

// Request `seq` of the driver, of kind seq % 7.
void MakeRequest(QelmoGM& gm, int seq, int& outstanding) {
    // Counted up before the call, so the balance holds even if a callback runs during it. The same
    // callback serves success and failure, and it holds a reference, so the counter must outlive
    // the request. It does, because RunDriver never returns.
    ++outstanding;
    auto done = [&outstanding](auto&&...) { --outstanding; };
    // For example, 703 is 100 * 7 + 3 and becomes a level reward with level 703. Of 1000 requests,
    // kinds 0 to 5 get 143 each and kind 6 gets 142. SequenceOf has to read each number back from
    // the same field it is put into here.
    switch (seq % 7) {
    case 0: {
        pb::FinishGameTrackRequest r;
        r.mutable_trackdata()->set_trackid(seq);
        gm.UploadFinishGameTrack(r, done, done);
        break;
    }
    case 1: {
        pb::FinishGameCareerRequest r;
        r.mutable_careerdata()->set_setid(seq);
        gm.UploadFinishGameCareer(r, done, done);
        break;
    }
    case 2: {
        pb::UpdateTutorialRequest r;
        r.mutable_tutorialdata()->set_taps(true);
        // Set for this one call and cleared right after it, so that requests of the other kinds do
        // not go out with this number.
        gm.TGADistinctId(std::to_string(seq));
        gm.UploadTutorialData(r, done, done);
        gm.TGADistinctId(std::nullopt);
        break;
    }
    case 3: {
        pb::ReceiveLevelRewardRequest r;
        r.set_level(seq);
        gm.ReceiveLevelReward(r, done, done);
        break;
    }
    case 4: {
        pb::ReceiveAdRewardRequest r;
        r.set_gold(seq);
        gm.ReceiveAdReward(r, done, done);
        break;
    }
    case 5: {
        pb::AutoIncEnergyRequest r;
        r.set_energy(static_cast<float>(seq));
        // A float holds every whole number of this size exactly, so the cast back in SequenceOf
        // loses nothing.
        gm.AutoIncreaseEnergy(r, done, done);
        break;
    }
    default: {
        pb::ReceiveRewardRequest r;
        r.set_rewardid(std::to_string(seq));
        gm.ReceiveLevelUpReward(r, done, done);
        break;
    }
    }
}

// The sequence number a request applied by the server carries; -1 for none.
int SequenceOf(const GameTestServer::Request& request) {
    // The type to parse is deduced from the empty message passed in, which is also the result when
    // parsing fails.
    auto message = [&]<class T>(T&& empty) {
        auto parsed = protocol::Parse<std::decay_t<T>>(request.message);
        return parsed ? parsed.value : empty;
    };
    if (request.typeName == "FinishGameTrackRequest") return message(pb::FinishGameTrackRequest{}).trackdata().trackid();
    if (request.typeName == "FinishGameCareerRequest") return message(pb::FinishGameCareerRequest{}).careerdata().setid();
    if (request.typeName == "UpdateTutorialRequest") {
        const std::string& text = request.header.clientdata().tgadistinctid();
        // The empty case has to be caught first: atoi would turn it into 0, which is a valid
        // sequence number.
        return text.empty() ? -1 : std::atoi(text.c_str());
    }
    if (request.typeName == "ReceiveLevelRewardRequest") return message(pb::ReceiveLevelRewardRequest{}).level();
    if (request.typeName == "ReceiveAdRewardRequest") return message(pb::ReceiveAdRewardRequest{}).gold();
    if (request.typeName == "AutoIncEnergyRequest")
        return static_cast<int>(message(pb::AutoIncEnergyRequest{}).energy());
    if (request.typeName == "ReceiveRewardRequest") return std::atoi(message(pb::ReceiveRewardRequest{}).rewardid().c_str());
    // An unknown type gets -1 and is counted as unnumbered, which fails the test.
    return -1;
}

// Each way out has its own code, which the test prints if the driver stops by itself: 3 for the
// engine, 4 for the settings, 5 for the report pipe, 6 for running out of time. _Exit skips
// destructors and exit handlers, so the end does no extra saving that could hide something missing
// from the store.
[[noreturn]] void RunDriver(const std::string& settingsPath, int reportFd) {
    engine::EngineConfig config;
    config.clock = engine::ClockMode::Virtual;
    config.runLoadHooks = false;
    if (!engine::Engine::Boot(config)) std::_Exit(3);
    // Leaves the offline player as the only service type; it has to be set before the instance is
    // created on the next line.
    PlayerServiceManager::PlatformServiceTypes() = {
        PlayerServiceManager::ServiceType::Of<Player_Offline>(typeid(Player_Offline).name())};
    PlayerServiceManager::CreateInstance();
    auto settings = ServerSettings::Load(settingsPath);
    if (!settings) std::_Exit(4);
    engine::ProcessInstance<ServerSettings>::Install(settings.value);
    auto transport = std::make_shared<TimedTransport>();
    transport->timeoutSeconds = 0.4f;
    engine::ProcessInstance<IHttpsTransport>::Install(transport);
    QelmoGM* gm = QelmoGM::Instance();
    OfflineRequestManager* manager = OfflineRequestManager::Instance();
    engine::Engine::StepFrame(1.0 / 60);

    // 0 on the first start; after a kill it is the number of the next request to make.
    int made = engine::PlayerPrefs::GetInt(MadeKey, 0);
    // Starts at 0 in each run. Requests that were unanswered at a kill are not counted here again;
    // they have to come back through the stored queue.
    int outstanding = 0;
    bool replayedThisRun = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (std::chrono::steady_clock::now() < deadline) {
        engine::Engine::StepFrame(1.0 / 60);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        if (!gm->LogedIn()) {
            // Tried again on later frames until it succeeds, since the server may drop or refuse a
            // login too, but not while one is under way.
            if (!gm->LoggingIn) gm->Login({}, {});
            continue;
        }
        // Once per run, after login and before any new request, the entries left by an earlier run
        // are sent again.
        if (!replayedThisRun) {
            replayedThisRun = true;
            manager->TryUploadOfflineRequest({});
        }
        while (made < Total && outstanding < Outstanding) {
            // Counted before the call: the write that stores the request stores the count too.
            engine::PlayerPrefs::SetInt(MadeKey, made + 1);
            // Gets the old count as its number. With made at 41, the prefs receive 42, request 41
            // goes out and 42 is reported, so the numbers run from 0 to 999.
            MakeRequest(*gm, made, outstanding);
            ++made;
            Report(reportFd, made);
        }
        // The store is judged only when no answer is awaited and no replay is running. A list that
        // cannot be read counts as not empty, so the driver replays and looks again instead of
        // reporting its end.
        if (made == Total && outstanding == 0 && !manager->IsUploading()) {
            const auto stored = OfflineRequestManager::GetOfflineRequestListFromPrefs();
            if (stored && stored->empty()) {
                Report(reportFd, -1);
                std::_Exit(0);
            }
            manager->TryUploadOfflineRequest({});
        }
    }
    std::_Exit(6);
}

class DriverEnvironment : public ::testing::Environment {
public:
    // Does nothing in an ordinary test run, where the variables are not set. In the driver it
    // never returns, so no test runs there.
    void SetUp() override {
        const char* settings = std::getenv(DriverVariable);
        const char* report = std::getenv(ReportVariable);
        if (settings && report) RunDriver(settings, std::atoi(report));
    }
};
::testing::Environment* const driverEnvironment = ::testing::AddGlobalTestEnvironment(new DriverEnvironment);

struct DriverRun {
    bool finished = false;  // the driver reported that all were made and none is stored
    bool killed = false;
    // Stays -1 unless the process exited by itself.
    int exitCode = -1;
    // The highest count of requests made that reached the parent; 0 if the driver ended before its
    // first one.
    int lastReport = 0;
};

// Starts the driver; kills it after `killAfter` unless it finishes first (none: waits for its end).
DriverRun RunDriverOnce(const std::string& settingsPath, const std::string& dataFolder, const std::string& logPath,
                  std::optional<std::chrono::milliseconds> killAfter) {
    DriverRun run;
    int fds[2];
    // The default result is neither finished nor killed, so the test stops with a failure.
    if (::pipe(fds) != 0) return run;
    // These strings own the text that the pointers below refer to, so they must stay alive and
    // unchanged until the exec. Everything is built before the fork because the parent may have
    // other threads, and a forked child may then make only simple system calls until it execs.
    std::vector<std::string> variables{std::string(DriverVariable) + "=" + settingsPath,
                                       std::string(ReportVariable) + "=" + std::to_string(fds[1]),
                                       "VURN_PERSISTENT_DATA=" + dataFolder};
    std::vector<char*> environment;
    for (auto& variable : variables) environment.push_back(variable.data());
    // An inherited data folder is left out, as the name would otherwise appear twice and the
    // driver might pick the wrong one.
    for (char** entry = environ; *entry; ++entry)
        if (std::string(*entry).rfind("VURN_PERSISTENT_DATA=", 0) != 0) environment.push_back(*entry);
    // execve finds the end of the list by this null pointer.
    environment.push_back(nullptr);
    // Linux resolves this to the running binary, so the driver is the very same build as the test.
    // It is started without arguments, so no test filter is passed on.
    char program[] = "/proc/self/exe";
    char* arguments[] = {program, nullptr};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        // Opened for appending, so the output of all runs collects in one file.
        const int log = ::open(logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        if (log >= 0) {
            ::dup2(log, STDOUT_FILENO);
            ::dup2(log, STDERR_FILENO);
        }
        ::execve(program, arguments, environment.data());
        // Reached only when the exec failed.
        std::_Exit(127);
    }
    ::close(fds[1]);
    // The parent has just closed its copy of the write end. Had it kept it, reads would never see
    // the end of the pipe after the child is gone.
    const auto start = std::chrono::steady_clock::now();
    for (;;) {
        int waitMs = 200;
        if (killAfter) {
            // With a limit of 350 ms and 200 ms gone, 150 ms are left and the poll below waits
            // just that long instead of its usual 200.
            const auto left = *killAfter - std::chrono::duration_cast<std::chrono::milliseconds>(
                                               std::chrono::steady_clock::now() - start);
            if (left.count() <= 0) {
                ::kill(child, SIGKILL);
                run.killed = true;
                break;
            }
            waitMs = static_cast<int>(std::min<long long>(left.count(), 200));
        }
        pollfd ready{fds[0], POLLIN, 0};
        // A closed pipe also counts as ready; the read then returns 0 and ends the loop. A timeout
        // or an interrupted wait just goes round again.
        if (::poll(&ready, 1, waitMs) == 1) {
            int value = 0;
            if (::read(fds[0], &value, sizeof value) != static_cast<ssize_t>(sizeof value)) break;  // it ended
            if (value == -1) run.finished = true;
            else run.lastReport = value;
        }
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // Reports written shortly before the end can still be in the pipe. They are read after the
    // child is gone, so the last count is right and the loop ends at the end of the pipe instead
    // of blocking.
    for (int value = 0; ::read(fds[0], &value, sizeof value) == static_cast<ssize_t>(sizeof value);) {
        if (value == -1) run.finished = true;
        else run.lastReport = value;
    }
    ::close(fds[0]);
    if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) run.killed = true;
    return run;
}

TEST(OfflineQueueKill, EveryProgressRequestIsAppliedExactlyOnceThroughKillsAndFaults) {
    // Keeps a process that has only the settings variable, and so did not become a driver, from
    // starting drivers of its own.
    if (std::getenv(DriverVariable)) GTEST_SKIP();
    engine::testing::ScratchFolder folder("vurn_offline_kill");
    // Feeds both the kill times and the server's faults, and is printed so that a failing run can
    // be tied to its seed.
    const unsigned seed = static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count());
    std::cout << "offline queue kill check: seed " << seed << std::endl;
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> killAfterMs(150, 1500);

    GameTestServer server(folder.path.string());
    GameTestServer::Faults faults;
    faults.seed = seed;
    faults.dropBeforeApply = 0.04;
    // The case that exactly once depends on: the work is done but the client gets no answer, so it
    // sends the request again and the server has to recognise it.
    faults.dropAfterApply = 0.06;
    faults.refuseTokenInvalid = 0.04;
    faults.refuseStatus500 = 0.04;
    faults.delay = 0.08;
    faults.maxDelayMilliseconds = 600;  // past the driver's 0.4 s limit now and then
    server.SetFaults(faults);
    const std::string settingsPath = (folder.path / "ServerSettings.json").string();
    ASSERT_TRUE(server.WriteSettings(settingsPath));
    // A process kill, not a power cut, is what is checked: where the memory file system exists the
    // driver's save lives there, so its flushes cost nothing.
    const std::filesystem::path memory = "/dev/shm";
    // The process id keeps test runs on the same machine apart, since this folder is outside the
    // scratch folder.
    const std::filesystem::path dataPath =
        std::filesystem::is_directory(memory) ? memory / ("vurn_offline_kill_" + std::to_string(::getpid()))
                                              : folder.path / "driver";
    // Leftovers would hand the first driver an old count and queue, and the requests already
    // counted there would be missing on this server.
    std::filesystem::remove_all(dataPath);
    std::filesystem::create_directories(dataPath);
    // Removes the folder on every return from the test, including the early ones taken by ASSERT
    // and FAIL.
    struct Remove {
        std::filesystem::path path;
        ~Remove() { std::filesystem::remove_all(path); }
    } removeData{dataPath};
    const std::string dataFolder = dataPath.string();
    const std::string logPath = (folder.path / "driver.log").string();

    // After this many kills the driver is left alone, so the test is sure to reach a run that can
    // finish.
    constexpr int MaxKills = 25;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(240);
    int kills = 0;
    bool finished = false;
    std::string madeAtKills;
    while (!finished && std::chrono::steady_clock::now() < deadline) {
        // Left empty once the kills are used up, which makes RunDriverOnce wait for the driver's
        // own end.
        std::optional<std::chrono::milliseconds> killAfter;
        if (kills < MaxKills) killAfter = std::chrono::milliseconds(killAfterMs(random));
        const DriverRun run = RunDriverOnce(settingsPath, dataFolder, logPath, killAfter);
        if (run.finished) {
            finished = run.exitCode == 0;
            ASSERT_TRUE(finished) << "the driver reported its end but exited " << run.exitCode;
            break;
        }
        // Neither finished nor killed means the driver gave up with one of its own codes, or could
        // not be started. Going on would only repeat that, so the test ends with the start of the
        // log.
        if (!run.killed) FAIL() << "the driver stopped by itself with " << run.exitCode << "; its log is "
                                << logPath << ":\n" << engine::testing::ReadFile(logPath).substr(0, 4000);
        ++kills;
        madeAtKills += " " + std::to_string(run.lastReport);
    }
    ASSERT_TRUE(finished) << "the driver did not finish in time";

    std::map<int, int> appliedTimes;
    int unnumbered = 0;
    for (const auto& request : server.Applied()) {
        // Each run logs in anew, and a login has no sequence number.
        if (request.path == "user/login") continue;
        const int seq = SequenceOf(request);
        if (seq < 0 || seq >= Total) ++unnumbered;
        else ++appliedTimes[seq];
    }
    EXPECT_EQ(unnumbered, 0);
    std::vector<int> missing, doubled;
    for (int seq = 0; seq < Total; ++seq) {
        // Asks with count first, so that looking up a missing number does not add it to the map.
        const int times = appliedTimes.count(seq) ? appliedTimes[seq] : 0;
        if (times == 0) missing.push_back(seq);
        if (times > 1) doubled.push_back(seq);
    }
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(missing.empty()) << missing.size() << " missing, the first " << missing.front();
    EXPECT_TRUE(doubled.empty()) << doubled.size() << " applied twice, the first " << doubled.front();
    std::cout << "offline queue kill check: " << kills << " kills, " << server.Requests().size()
              << " requests seen, " << server.RepeatsRecognised() << " arrived again and were recognised;"
              << " requests made when killed:" << madeAtKills << std::endl;
}

} // namespace
} // namespace vurn::testing
