#pragma once
// The log hub: hears every message of the engine's log, from any thread, and
// hands it to its outputs (this run's log file); starts the upload of the
// earlier runs' files. Idle until a host calls Init.
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "server/log/QelmoLogData.h"

namespace vurn {

class QelmoLogOutputToFile;

class QelmoLogOutput {
public:
    // Start the hub once; later calls change nothing.
    static void Init(bool enableUpload, bool deleteLocalAfterUpload);
    static void Init(const std::string& userId, bool enableUpload, bool deleteLocalAfterUpload);
    // "{persistent data}/Log"; empty while the persistent-data folder is unknown.
    static const std::string& LogFloderPath();
    static QelmoLogOutput* Instance();
    // At quit: OnQuit, every output closed, the upload chain waited for; a
    // later Init starts a new hub.
    static void Shutdown();

    void OnQuit();
    // This run's file.
    QelmoLogOutputToFile* FileOutput() const;

    ~QelmoLogOutput();

private:
    QelmoLogOutput();
    void HandleMainThreadLog(const QelmoLogData& data);
    void HandleOtherThreadLog(const QelmoLogData& data);
    void PassOn(const QelmoLogData& data);

    std::thread::id mainThreadID;
    std::vector<std::unique_ptr<ILogOutput>> logOutputList;
    int sinkToken = 0;
};

} // namespace vurn
