// QelmoLogOutput: the hub's start, its two handlers and its end.
#include "server/log/QelmoLogOutput.h"

#include "engine/Log.h"
#include "engine/LogException.h"
#include "server/log/QelmoLogOutputToFile.h"
#include "server/log/QelmoLogUpload.h"

namespace vurn {
namespace {

std::unique_ptr<QelmoLogOutput>& Slot() {
    static auto* instance = new std::unique_ptr<QelmoLogOutput>();
    return *instance;
}

QelmoLogType TypeOf(engine::LogLevel level) {
    if (engine::LogException::Delivering()) return QelmoLogType::Exception;
    switch (level) {
    case engine::LogLevel::Info: return QelmoLogType::Log;
    case engine::LogLevel::Warning: return QelmoLogType::Warning;
    case engine::LogLevel::Error: return QelmoLogType::Error;
    }
    return QelmoLogType::Log;
}

std::string TraceOf() {
    return engine::LogException::Delivering() ? engine::LogException::CurrentStackTrace() : std::string();
}

} // namespace

const std::string& QelmoLogOutput::LogFloderPath() {
    static const std::string path = [] {
        const std::string persistent = QelmoLogOutputToFile::DevicePersistentPath();
        return persistent.empty() ? std::string() : persistent + "/" + QelmoLogOutputToFile::logFloderPath;
    }();
    return path;
}

QelmoLogOutput* QelmoLogOutput::Instance() { return Slot().get(); }

void QelmoLogOutput::Init(bool enableUpload, bool deleteLocalAfterUpload) {
    if (Slot()) return;
    QelmoLogUpload::SetFlags(enableUpload, deleteLocalAfterUpload);
    // Before this run's file exists, so that it is not among them.
    QelmoLogUpload::CollectExistingLogFiles(LogFloderPath());
    Slot().reset(new QelmoLogOutput());
    QelmoLogUpload::UploadLogFiles();
}

void QelmoLogOutput::Init(const std::string& userId, bool enableUpload, bool deleteLocalAfterUpload) {
    if (Slot()) return;
    QelmoLogUpload::SetUserId(userId);
    Init(enableUpload, deleteLocalAfterUpload);
}

QelmoLogOutput::QelmoLogOutput() : mainThreadID(std::this_thread::get_id()) {
    logOutputList.push_back(std::make_unique<QelmoLogOutputToFile>());
    // The engine calls its sinks on the thread that logged: each handler takes its own threads' messages.
    sinkToken = engine::Log::AddSink([this](const engine::LogMessage& message) {
        const QelmoLogData data{message.text, TraceOf(), TypeOf(message.level)};
        HandleMainThreadLog(data);
        HandleOtherThreadLog(data);
    });
}

QelmoLogOutput::~QelmoLogOutput() {
    OnQuit();
    for (auto& output : logOutputList) output->Close();
}

void QelmoLogOutput::HandleMainThreadLog(const QelmoLogData& data) {
    if (std::this_thread::get_id() == mainThreadID) PassOn(data);
}

void QelmoLogOutput::HandleOtherThreadLog(const QelmoLogData& data) {
    if (std::this_thread::get_id() != mainThreadID) PassOn(data);
}

void QelmoLogOutput::PassOn(const QelmoLogData& data) {
    for (auto& output : logOutputList) output->Log(data);
}

void QelmoLogOutput::OnQuit() {
    if (sinkToken != 0) engine::Log::RemoveSink(sinkToken);
    sinkToken = 0;
}

QelmoLogOutputToFile* QelmoLogOutput::FileOutput() const {
    return logOutputList.empty() ? nullptr : static_cast<QelmoLogOutputToFile*>(logOutputList.front().get());
}

void QelmoLogOutput::Shutdown() {
    QelmoLogUpload::WaitForChain();
    Slot().reset();
}

} // namespace vurn
