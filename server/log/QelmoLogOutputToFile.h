#pragma once
// The log output that writes every message to this run's text file, on a
// writer thread of its own; producers only queue.
#include <condition_variable>
#include <deque>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>

#include "server/log/QelmoLogData.h"

namespace vurn {

class QelmoLogOutputToFile : public ILogOutput {
public:
    static constexpr const char* logFloderPath = "Log";

    // Opens this run's file (one of the same name is replaced) and starts the writer.
    QelmoLogOutputToFile();
    ~QelmoLogOutputToFile() override;
    QelmoLogOutputToFile(const QelmoLogOutputToFile&) = delete;
    QelmoLogOutputToFile& operator=(const QelmoLogOutputToFile&) = delete;

    void Log(const QelmoLogData& logData) override;
    // Wakes the writer, lets it write what is queued, joins it and then closes
    // the file; later messages are ignored.
    void Close() override;

    const std::string& FilePath() const { return filePath; }

    // The file name of a run started at local `time` for this user id.
    static std::string FileName(const std::string& userId, const std::tm& time);
    static const std::string& DevicePersistentPath();

private:
    void WriteLog();
    void Write(const QelmoLogData& logData);

    std::deque<QelmoLogData> mWaitingLogQueue;
    std::deque<QelmoLogData> mWritingLogQueue;
    std::mutex mLogLock;
    std::condition_variable mLogWake;
    std::thread mFileLogThread;
    bool mIsRunning = false;  // under mLogLock
    std::ofstream mLogWriter;
    std::string filePath;
};

} // namespace vurn
