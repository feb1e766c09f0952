// QelmoLogOutputToFile: this run's log file, the two queues and the writer thread.
#include "server/log/QelmoLogOutputToFile.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>

#include "engine/Log.h"
#include "engine/application/Application.h"
#include "server/log/QelmoLogUpload.h"

namespace vurn {
namespace {

constexpr const char* kErrorTop =
    "┌──────────────────────────────────ERROR──────────────────────────────────┐";
constexpr const char* kErrorBottom =
    "└─────────────────────────────────────────────────────────────────────────┘";

std::tm LocalNow() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm parts{};
    localtime_r(&now, &parts);
    return parts;
}

// The invariant culture's general date and time, "MM/dd/yyyy HH:mm:ss".
std::string GeneralNow() {
    const std::tm t = LocalNow();
    char text[80];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", t.tm_mon + 1, t.tm_mday, t.tm_year + 1900,
                  t.tm_hour, t.tm_min, t.tm_sec);
    return text;
}

} // namespace

const std::string& QelmoLogOutputToFile::DevicePersistentPath() {
    static const std::string path = engine::Application::persistentDataPath();
    return path;
}

std::string QelmoLogOutputToFile::FileName(const std::string& userId, const std::tm& t) {
    const auto& meta = QelmoLogUpload::CurrentUserMetadata();
    char stamp[80];
    std::snprintf(stamp, sizeof stamp, "%d-%02d-%02d-%02d-%02d-%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
                  t.tm_hour, t.tm_min, t.tm_sec);
    return meta.productName + "_" + meta.platformName + "_" + meta.version + "_" + userId + "_" + stamp;
}

QelmoLogOutputToFile::QelmoLogOutputToFile() {
    const std::string folder = DevicePersistentPath() + "/" + logFloderPath;
    // The user id comes from the server: only a plain name may reach the path.
    const std::string userId = QelmoLogUpload::SafeFileNamePart(QelmoLogUpload::CurrentUserMetadata().userId);
    filePath = folder + "/" + FileName(userId, LocalNow()) + ".txt";
    std::error_code error;
    std::filesystem::remove(filePath, error);
    std::filesystem::create_directories(folder, error);
    mLogWriter.open(filePath, std::ios::out | std::ios::trunc | std::ios::binary);
    if (!mLogWriter) {
        // Not through the engine's log: this output may already be listening to it.
        std::fprintf(stderr, "[Error] The log file %s cannot be written\n", filePath.c_str());
    }
    mIsRunning = true;
    mFileLogThread = std::thread([this] { WriteLog(); });
}

QelmoLogOutputToFile::~QelmoLogOutputToFile() { Close(); }

void QelmoLogOutputToFile::Log(const QelmoLogData& logData) {
    std::lock_guard lock(mLogLock);
    if (!mIsRunning) return;
    mWaitingLogQueue.push_back(logData);
    mLogWake.notify_one();
}

void QelmoLogOutputToFile::Close() {
    {
        std::lock_guard lock(mLogLock);
        mIsRunning = false;
        mLogWake.notify_all();
    }
    if (mFileLogThread.joinable()) mFileLogThread.join();
    if (mLogWriter.is_open()) mLogWriter.close();
}

void QelmoLogOutputToFile::WriteLog() {
    for (;;) {
        if (mWritingLogQueue.empty()) {
            std::unique_lock lock(mLogLock);
            mLogWake.wait(lock, [this] { return !mWaitingLogQueue.empty() || !mIsRunning; });
            // Closing still writes what was queued before it.
            if (mWaitingLogQueue.empty()) return;
            std::swap(mWaitingLogQueue, mWritingLogQueue);
            continue;
        }
        for (const QelmoLogData& logData : mWritingLogQueue) Write(logData);
        mWritingLogQueue.clear();
    }
}

void QelmoLogOutputToFile::Write(const QelmoLogData& logData) {
    if (!mLogWriter.is_open()) return;
    switch (logData.logType) {
    case QelmoLogType::Error:
    case QelmoLogType::Assert:
    case QelmoLogType::Exception:
        mLogWriter << kErrorTop << '\n';
        mLogWriter << '\n' << GeneralNow() << '\t' << logData.log << '\n' << '\n';
        mLogWriter << logData.track << '\n';
        mLogWriter << kErrorBottom << '\n';
        break;
    case QelmoLogType::Warning:
    case QelmoLogType::Log:
        mLogWriter << GeneralNow() << '\t' << logData.log << '\n';
        break;
    }
    mLogWriter.flush();
}

} // namespace vurn
