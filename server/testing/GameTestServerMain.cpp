// vurn_test_server: the protocol-speaking loopback game server as a program a test or a person starts.
//
//   vurn_test_server --folder DIR [--user-data FILE]
//
// Listens on a free port of 127.0.0.1, writes DIR/ServerSettings.json (host, CA
// file, keys) for the game's --server-settings, prints "ready <port>", appends
// each request's path to DIR/requests.txt, and stops on SIGINT or SIGTERM.
// FILE holds the player record "user/data" answers with, in the protocol's
// JSON form ({"gold": 500, "energy": 5}).
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include <google/protobuf/util/json_util.h>
#include <pthread.h>

#include "server/testing/GameTestServer.h"

int main(int argc, char** argv) {
    std::string folder, userDataPath;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string(argv[i]) == "--folder") folder = argv[++i];
        else if (std::string(argv[i]) == "--user-data") userDataPath = argv[++i];
    }
    if (folder.empty()) {
        std::cerr << "usage: vurn_test_server --folder DIR [--user-data FILE]\n";
        return 2;
    }
    // The server's threads start with the stop signals blocked, so only sigwait takes them.
    sigset_t stops;
    sigemptyset(&stops);
    sigaddset(&stops, SIGINT);
    sigaddset(&stops, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stops, nullptr);

    vurn::testing::GameTestServer server(folder);
    if (!userDataPath.empty()) {
        std::ifstream in(userDataPath);
        const std::string json((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        pb::UserData record;
        if (!in || !google::protobuf::util::JsonStringToMessage(json, &record).ok()) {
            std::cerr << "vurn_test_server: " << userDataPath << " is not a player record in JSON\n";
            return 2;
        }
        server.SetUserData(record);
    }
    const std::string settingsPath = folder + "/ServerSettings.json";
    if (!server.WriteSettings(settingsPath)) {
        std::cerr << "vurn_test_server: cannot write " << settingsPath << "\n";
        return 1;
    }
    std::cout << "ready " << server.Port() << std::endl;

    std::ofstream log(folder + "/requests.txt", std::ios::app);
    std::size_t written = 0;
    // The request log is brought up to date every 50 ms until a stop signal.
    timespec step{0, 50'000'000};
    for (;;) {
        const int signal = sigtimedwait(&stops, nullptr, &step);
        const auto requests = server.Requests();
        for (; written < requests.size(); ++written) log << requests[written].path << "\n";
        log.flush();
        if (signal == SIGINT || signal == SIGTERM) break;
    }
    return 0;
}
