// Tests of the log hub, this run's log file and the upload of earlier runs' files to an object store.
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/Log.h"
#include "engine/LogException.h"
#include "engine/application/Application.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/TestFiles.h"
#include "server/log/QelmoLogExample.h"
#include "server/log/QelmoLogOutput.h"
#include "server/log/QelmoLogOutputToFile.h"
#include "server/log/QelmoLogUpload.h"
#include "server/testing/LoopbackHttpsServer.h"

namespace vurn {
namespace {

namespace fs = std::filesystem;
using testing::LoopbackHttpsServer;

// The persistent-data folder is read once per process, so every test shares one.
const fs::path& DataFolder() {
    // The process id separates runs that go on at the same time.
    static const fs::path path = fs::path(::testing::TempDir()) / ("vurn-logs-" + std::to_string(::getpid()));
    return path;
}

// Counts the bytes that do not continue a UTF-8 sequence. A box character such as ┌ is E2 94 8C:
// only E2 is counted, as 94 and 8C both have 10 for their top bits.
std::size_t CodePoints(const std::string& text) {
    std::size_t count = 0;
    for (unsigned char c : text) count += (c & 0xC0) != 0x80;
    return count;
}

// Keeps empty lines but adds none after a final newline: "a\n\nb\n" gives "a", "" and "b". Text
// after the last newline is kept as a line as well.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

// Records each put and completes it on the caller's thread or on one thread of its own.
class RecordingStore : public IObjectStoreClient {
public:
    explicit RecordingStore(bool ownThread = false) : ownThread(ownThread) {
        // Started in the constructor's body, when the mutex, the condition and the queue already
        // exist for Run to use.
        if (ownThread) worker = std::thread([this] { Run(); });
    }
    // Completions still queued are delivered before the thread ends, so no upload is left waiting
    // for an answer.
    ~RecordingStore() override {
        {
            std::lock_guard lock(mutex);
            stopping = true;
            wake.notify_all();
        }
        if (worker.joinable()) worker.join();
    }
    void PutObject(const std::string& bucket, const std::string& key, std::istream& content,
                   const ObjectMetadata& metadata, Completed completed) override {
        // Read in full before returning, because the stream belongs to the caller and a completion
        // on the other thread may come after it is gone.
        std::string body((std::istreambuf_iterator<char>(content)), std::istreambuf_iterator<char>());
        PutObjectResult result;
        result.succeeded = true;
        {
            std::lock_guard lock(mutex);
            keys.push_back(bucket + "/" + key);
            lastMetadata = metadata;
        }
        // Called with the mutex free. A completion may start the next PutObject, which takes the
        // same non-recursive mutex and would otherwise deadlock.
        if (!ownThread) return completed(result);
        std::lock_guard lock(mutex);
        pending.push_back([completed, result] { completed(result); });
        wake.notify_all();
    }
    std::vector<std::string> Keys() {
        std::lock_guard lock(mutex);
        return keys;
    }
    ObjectMetadata lastMetadata;

private:
    void Run() {
        std::unique_lock lock(mutex);
        for (;;) {
            wake.wait(lock, [this] { return stopping || !pending.empty(); });
            // Woken with an empty queue can only mean stopping. While entries remain they are run
            // first, even after `stopping` is set.
            if (pending.empty()) return;
            auto next = std::move(pending.front());
            pending.pop_front();
            // The entry is already out of the queue, so the lock can go. Its completion may put
            // the next object from this very thread, which needs the mutex.
            lock.unlock();
            next();
            lock.lock();
        }
    }
    bool ownThread;
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::function<void()>> pending;
    std::vector<std::string> keys;
    bool stopping = false;
    std::thread worker;
};

// The hub and the upload keep their state in statics that outlive a test, so SetUp and TearDown
// bring the folder, the client, the flags and the user id back to a known start.
class LogFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::remove_all(DataFolder());
        fs::create_directories(LogFolder());
        QelmoLogUpload::SetUserId("unknownuser");
    }
    void TearDown() override {
        // Goes first, so that the log file is closed before its folder is removed and nothing logs
        // through the client taken away next.
        QelmoLogOutput::Shutdown();
        QelmoLogUpload::UseClient(nullptr, "");
        QelmoLogUpload::SetFlags(false, false);
        QelmoLogUpload::SetIsUploading(false);
        QelmoLogUpload::SetUserId("unknownuser");
        fs::remove_all(DataFolder());
    }
    static fs::path LogFolder() { return DataFolder() / "Log"; }
    // The content names its file, so an upload test can tell that each body went out under the
    // right key.
    static void Earlier(const std::string& name) { engine::testing::WriteFile(LogFolder() / name, "old run " + name); }
    static std::string ThisRunFile() { return QelmoLogOutput::Instance()->FileOutput()->FilePath(); }
    // Closes the hub, so that everything queued is in the file, and reads this run's file.
    static std::string CloseAndRead() {
        // Taken before Shutdown, because the path is reached through the hub's instance.
        const std::string path = ThisRunFile();
        QelmoLogOutput::Shutdown();
        return engine::testing::ReadFile(path);
    }
    // Folder order, as the upload takes them.
    static std::vector<std::string> Listed() {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(LogFolder())) names.push_back(entry.path().filename().string());
        return names;
    }

    // Set while the fixture is constructed, before SetUp and so before a test first starts the hub
    // and the folder is read.
    engine::testing::ScopedEnv data{"VURN_PERSISTENT_DATA", DataFolder().string()};
    engine::testing::LogCapture log;
};

TEST_F(LogFileTest, WorkerWarningIsOnePlainLineAndExceptionIsBoxedWithItsTrace) {
    QelmoLogOutput::Init(false, false);
    // Joined at once, so the warning is logged before the exception while still coming from a
    // thread other than the test's own.
    std::thread([] { engine::Log::Warning("worker warning"); }).join();
    engine::LogException::Write("NullReferenceException: boom", "at Menu.Open()\nat Game.Update()");
    const std::vector<std::string> lines = Lines(CloseAndRead());

    int warnings = 0;
    for (const auto& line : lines)
        if (line.find("worker warning") != std::string::npos) {
            ++warnings;
            // Everything from the tab on must equal the message, which shows that a warning
            // carries no trace on its line.
            EXPECT_EQ(line.substr(line.find('\t')), "\tworker warning") << line;
            // Only the width of the stamp is checked, 19 characters, since the time itself varies.
            EXPECT_EQ(line.find('\t'), std::string("12/29/2026 20:50:00").size()) << "date and time, a tab, the message";
        }
    EXPECT_EQ(warnings, 1);

    const std::string top = "┌──────────────────────────────────ERROR──────────────────────────────────┐";
    const std::string bottom = "└─────────────────────────────────────────────────────────────────────────┘";
    EXPECT_EQ(CodePoints(top), 75u);
    EXPECT_EQ(CodePoints(bottom), 75u);
    const auto at = std::find(lines.begin(), lines.end(), top);
    ASSERT_NE(at, lines.end());
    // The seven rows are the top edge, a blank, the stamped message, a blank, the two trace lines
    // and the bottom edge.
    const std::vector<std::string> box(at, std::min(at + 7, lines.end()));
    ASSERT_EQ(box.size(), 7u);
    EXPECT_EQ(box[1], "");
    EXPECT_NE(box[2].find("\tNullReferenceException: boom"), std::string::npos);
    EXPECT_EQ(box[3], "");
    EXPECT_EQ(box[4], "at Menu.Open()");
    EXPECT_EQ(box[5], "at Game.Update()");
    EXPECT_EQ(box[6], bottom);
}

TEST_F(LogFileTest, TheDemoErrorsAreBoxed) {
    QelmoLogOutput::Init(false, false);
    // The demo errors end up in the log and do not leave the call, so the test simply runs on to
    // the next one.
    QelmoLogExample::RaiseIndexOutOfRange();
    QelmoLogExample::RaiseNullReference();
    const std::string written = CloseAndRead();
    EXPECT_NE(written.find("\tIndexOutOfRangeException: "), std::string::npos);
    EXPECT_NE(written.find("\tNullReferenceException: "), std::string::npos);
    // Unlike the exception's name, this can only come from the trace, so it shows that the raising
    // function was captured.
    EXPECT_NE(written.find("vurn::QelmoLogExample::RaiseNullReference"), std::string::npos);
}

TEST_F(LogFileTest, InitWithUploadOffMakesThisRunsFileAndASecondInitChangesNothing) {
    Earlier("earlier.txt");
    auto store = std::make_shared<RecordingStore>();
    // Nothing should be uploaded here; the store is in place so that an upload started by mistake
    // would leave a key behind.
    QelmoLogUpload::UseClient(store, "bucket");
    QelmoLogOutput::Init("player-7", false, false);
    const std::string file = ThisRunFile();
    EXPECT_TRUE(fs::exists(file));
    EXPECT_EQ(fs::path(file).parent_path(), LogFolder());
    const auto& meta = QelmoLogUpload::CurrentUserMetadata();
    // The name starts with product, platform, version and user id joined by underscores; what
    // follows them is left unchecked.
    EXPECT_EQ(fs::path(file).filename().string().rfind(meta.productName + "_" + meta.platformName + "_" + meta.version +
                                                           "_player-7_", 0),
              0u)
        << file;

    // Every argument differs from the first call, so any of them taking effect would show in the
    // checks below.
    QelmoLogOutput::Init("other", true, true);
    // Lets a chain started by mistake finish first, so that the empty key list means something.
    QelmoLogUpload::WaitForChain();
    EXPECT_FALSE(QelmoLogUpload::EnableUpload());
    EXPECT_FALSE(QelmoLogUpload::DeleteLocalAfterUpload());
    EXPECT_EQ(ThisRunFile(), file);
    EXPECT_EQ(QelmoLogUpload::CurrentUserMetadata().userId, "player-7");
    EXPECT_TRUE(store->Keys().empty());
    EXPECT_TRUE(fs::exists(LogFolder() / "earlier.txt"));
}

TEST_F(LogFileTest, UploadWithoutAStoreIsOffWithOneLine) {
    Earlier("earlier.txt");
    // Default settings name no store, so asking for upload in Init leads to one notice and no
    // chain.
    QelmoLogUpload::Configure(ObjectStoreSettings{});
    QelmoLogOutput::Init(true, false);
    QelmoLogUpload::WaitForChain();
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Info, "Log upload is off"), 1);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Info, "upload start"), 0);
}

TEST_F(LogFileTest, AnEmptyFolderEndsTheChainAtOnce) {
    auto store = std::make_shared<RecordingStore>();
    QelmoLogUpload::UseClient(store, "bucket");
    QelmoLogOutput::Init(true, false);
    QelmoLogUpload::WaitForChain();
    // The end line appears without a start line, since there was no earlier file to send. Count
    // compares the whole message, CountContaining only a part of it.
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "----------Log files upload end----------"), 1);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Info, "upload start"), 0);
    EXPECT_FALSE(QelmoLogUpload::IsUploading());
    EXPECT_TRUE(store->Keys().empty());
}

TEST_F(LogFileTest, EarlierFilesGoToTheHttpsStoreInFolderOrderAndOnlyUploadedOnesAreDeleted) {
    // Lies beside the Log folder and not in it, so the upload does not come across it.
    const std::string pem = (DataFolder() / "store.pem").string();
    const testing::TestCertificate certificate = testing::TestCertificate::Make("localhost", pem);
    const testing::RsaKeyPair keys = testing::RsaKeyPair::Make(512);
    LoopbackHttpsServer store(certificate, keys, keys);
    // Refuses one file by name; the others get the default reply, which the client takes as
    // success.
    store.SetHandler([](const LoopbackHttpsServer::Received& got) {
        LoopbackHttpsServer::Reply reply;
        if (got.path.find("fails.txt") != std::string::npos) {
            reply.status = 403;
            reply.raw = "AccessDenied";
        }
        return reply;
    });
    for (const char* name : {"a.txt", "fails.txt", "c.txt"}) Earlier(name);
    engine::testing::WriteFile(LogFolder() / "notes.md", "not a log");
    // Listed before Init, because Init adds this run's own .txt file, which must not be among the
    // uploads.
    std::vector<std::string> order;
    for (const std::string& name : Listed())
        if (name.ends_with(".txt")) order.push_back(name);

    ObjectStoreSettings settings;
    settings.endpoint = store.Host();
    settings.accessKeyId = "key-id";
    settings.accessKeySecret = "key-secret";
    settings.bucketName = "qelmo-test-log";
    settings.caFile = certificate.pemPath;
    QelmoLogUpload::Configure(settings);
    // This form of Init takes no user id, so it is set beforehand to reach the metadata headers.
    QelmoLogUpload::SetUserId("u1");
    QelmoLogOutput::Init(true, true);
    QelmoLogUpload::WaitForChain();

    const auto& meta = QelmoLogUpload::CurrentUserMetadata();
    const auto requests = store.Requests();
    // Three requests for five files: notes.md is not a log and this run's file is still being
    // written. The refused file is among the three, so a failure does not stop the chain wherever
    // it falls in the order.
    ASSERT_EQ(requests.size(), order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        const auto& got = requests[i];
        EXPECT_EQ(got.method, "PUT");
        // The bucket is the first part of the path, followed by the object key made of product,
        // platform and file name.
        EXPECT_EQ(got.path, "/qelmo-test-log/" + meta.productName + "/" + meta.platformName + "/" + order[i]);
        EXPECT_EQ(std::string(got.body.begin(), got.body.end()), "old run " + order[i]);
        EXPECT_EQ(got.Header("x-meta-productName"), meta.productName);
        EXPECT_EQ(got.Header("x-meta-platformName"), meta.platformName);
        EXPECT_EQ(got.Header("x-meta-version"), meta.version);
        EXPECT_EQ(got.Header("x-meta-userId"), "u1");
        EXPECT_EQ(got.Header("Content-Type"), "text/html");
        EXPECT_EQ(got.Header("Cache-Control"), "No-Cache");
        const std::string authorization = got.Header("Authorization");
        EXPECT_NE(authorization.find("Credential=key-id"), std::string::npos);
        EXPECT_EQ(authorization.find("key-secret"), std::string::npos) << "the secret only signs";
    }
    EXPECT_FALSE(fs::exists(LogFolder() / "a.txt"));
    EXPECT_FALSE(fs::exists(LogFolder() / "c.txt"));
    // Deletion follows a successful put only, so the refused log is still on disk.
    EXPECT_TRUE(fs::exists(LogFolder() / "fails.txt"));
    EXPECT_TRUE(fs::exists(ThisRunFile()));
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "---------Log files upload start---------"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "----------Log files upload end----------"), 1);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Info, "Upload log file succeeded. FileName:"), 2);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "/fails.txt failed with error code: 403; Error info: AccessDenied"),
              1);
    EXPECT_FALSE(QelmoLogUpload::IsUploading());
}

// The next put is started from a completion on the store's only thread. A chain that blocked there
// until that put finished would wait for itself, as no other thread could deliver it.
TEST_F(LogFileTest, AStoreCompletingOnOneThreadUploadsEveryFileInTurn) {
    for (const char* name : {"one.txt", "two.txt", "three.txt"}) Earlier(name);
    auto store = std::make_shared<RecordingStore>(true);
    QelmoLogUpload::UseClient(store, "bucket");
    QelmoLogOutput::Init(true, false);
    QelmoLogUpload::WaitForChain();
    EXPECT_EQ(store->Keys().size(), 3u);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Info, "Upload log file succeeded."), 3);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "----------Log files upload end----------"), 1);
}

TEST_F(LogFileTest, AUserIdWithPathPartsWritesInsideTheLogFolder) {
    QelmoLogOutput::Init("../x/y", false, false);
    const fs::path file = ThisRunFile();
    EXPECT_EQ(file.parent_path(), LogFolder());
    // Each of ".", "." and "/" becomes an underscore, which with the separator before the id makes
    // four; the last underscore is the separator after it.
    EXPECT_NE(file.filename().string().find("____x_y_"), std::string::npos) << file;
    // Replacement goes byte by byte. The dot gives one underscore, é two because it is two bytes
    // in UTF-8, and the slash one: four in all.
    EXPECT_EQ(QelmoLogUpload::SafeFileNamePart("a-Z_9.é/"), "a-Z_9____");
}

TEST_F(LogFileTest, CloseWhileFourThreadsLogLeavesNoThreadBehind) {
    QelmoLogOutput::Init(false, false);
    std::atomic<bool> stop = false;
    std::vector<std::thread> producers;
    // The index is captured by value because the loop variable changes while the thread runs;
    // `stop` is by reference so that all four see it being set.
    for (int i = 0; i < 4; ++i)
        producers.emplace_back([&stop, i] {
            while (!stop) engine::Log::Info("producer " + std::to_string(i));
        });
    // Gives the producers time to get some lines into the file before it closes.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    QelmoLogOutput::Instance()->FileOutput()->Close();
    // The producers keep logging here with the file output closed but the hub still up, and after
    // that through Shutdown as well.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    QelmoLogOutput::Shutdown();
    stop = true;
    // `stop` must be set before this, or join would never return; destroying a thread that is
    // still joinable would end the process.
    for (auto& producer : producers) producer.join();
    // The hub is gone and can no longer name the file, but SetUp emptied the folder, so the only
    // entry is this run's. The check for an empty listing avoids indexing into nothing.
    const std::string written = engine::testing::ReadFile(Listed().empty() ? "" : (LogFolder() / Listed()[0]).string());
    EXPECT_NE(written.find("\tproducer "), std::string::npos);
}

} // namespace
} // namespace vurn
