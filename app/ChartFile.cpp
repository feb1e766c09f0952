// ChartFile: reading the chart file from disk and parsing it on first request.
#include "app/ChartFile.h"

#include <filesystem>

#include "engine/Log.h"
#include "engine/content/AssetCodec.h"
#include "engine/platform/FileSystem.h"

namespace vurn {

// Reads a chart file's text at once but parses it only when GetAsset is first asked for the
// matching name. Open therefore reports folders and unreadable files, while a malformed chart
// shows up later as a null asset with ParseError set. The parsed chart stays owned by the
// ChartFile.
engine::Result<std::shared_ptr<ChartFile>> ChartFile::Open(const std::string& path) {
    using R = engine::Result<std::shared_ptr<ChartFile>>;
    std::error_code error;
    // The error_code overload does not throw; a missing path gives false and is reported by the
    // read below.
    if (std::filesystem::is_directory(path, error))
        return R::Failure(engine::ErrorCode::IsADirectory, "the chart file " + path + " is a folder");
    engine::Result<std::string> text = engine::FileSystem::ReadAllText(path);
    if (!text) return R::Failure(text.status.error, "cannot read the chart file " + path + ": " + text.status.message);
    auto file = std::make_shared<ChartFile>();
    file->m_path = path;
    file->m_name = std::filesystem::path(path).stem().string();
    if (file->m_name.empty()) file->m_name = "chart";
    file->m_text = std::move(text.value);
    return R::Success(std::move(file));
}

engine::Object* ChartFile::GetAsset(const engine::TypeInfo* type, std::string_view name) {
    if (name != m_name) return nullptr;
    if (!m_parsed) {
        // Set before parsing, so a failed parse is not tried again on text that has been dropped.
        m_parsed = true;
        auto chart = engine::ReadAssetJson<TrackData>(m_text);
        // Parsed once: the text is not held through the play.
        std::string().swap(m_text);
        if (chart) {
            m_chart = std::move(chart.value);
        } else {
            m_parseError = chart.status.message;
            engine::Log::Error("Vurn: the chart file " + m_path + " was refused: " + m_parseError);
        }
    }
    if (!m_chart) return nullptr;
    const engine::TypeInfo* chartType = engine::TypeRegistry::Of<TrackData>();
    // A null type accepts the chart as it is.
    if (type && chartType && !chartType->IsA(*type)) return nullptr;
    return m_chart.get();
}

} // namespace vurn
