#pragma once
// A chart given on the command line: one chart asset in JSON, read from disk
// at start and parsed when the play's chart reference first asks for it, so
// that a chart that does not parse is refused by the track-load request like
// any chart that fails to load. Its clip timing is found by bundle reference.

#include <memory>
#include <string>

#include "chart/TrackData.h"
#include "engine/Status.h"
#include "framework/assets/IMultiAssetSaveFile.h"

namespace vurn {

class ChartFile : public IMultiAssetSaveFile {
public:
    // The file's text; fails when it cannot be read.
    static engine::Result<std::shared_ptr<ChartFile>> Open(const std::string& path);

    // The name the play's chart reference asks for.
    const std::string& ChartName() const { return m_name; }
    // Why the chart did not parse; empty before the first parse and after a good one.
    const std::string& ParseError() const { return m_parseError; }

    void MarkDirty() override {}
    std::string FileNameNoExtension() const override { return m_name; }
    std::string FilePath() const override { return m_path; }
    // The chart under ChartName, parsed on first use (a parse error is logged once).
    engine::Object* GetAsset(const engine::TypeInfo* type, std::string_view name) override;

private:
    std::string m_path;
    std::string m_name;
    std::string m_text;
    bool m_parsed = false;
    std::string m_parseError;
    std::unique_ptr<TrackData> m_chart;
};

} // namespace vurn
