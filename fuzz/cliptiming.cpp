// Clip timing data (BPM and time-signature markers, cue points) from a chart
// file, and the conversions that walk its tables.
#include "chart/ClipInfo.h"
#include "engine/content/Json.h"
#include "fuzz/FuzzSupport.h"

// Reads the input as JSON, then as clip timing, and runs the conversions on whatever was accepted.
// Input refused at either step returns early. Results are thrown away, since only a crash or a
// sanitizer report counts as a finding.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto json = engine::ParseJson(fuzz::Text(data, size));
    if (!json) return 0;
    vurn::ClipInfo clip;
    std::string error;
    if (!vurn::ClipInfo::ReadJson(clip, json.value, error)) return 0;
    // Covers a point before the start, zero, fractions and one far past usual markers; each serves
    // as time, beat, tick and bar.
    for (float at : {-1.0f, 0.0f, 0.5f, 1.0f, 7.25f, 60.0f, 1000.0f}) {
        (void)clip.GetTimeForBeat(at);
        (void)clip.GetBeatAtTime(at);
        (void)clip.GetTickAtTime(at);
        (void)clip.GetTimeForTick(at);
        (void)clip.GetBarAtTime(at);
        (void)clip.GetTimeForBar(at);
        (void)clip.IsStrongTick(at);
        (void)clip.GetTimeSignatureAtTime(at);
    }
    int ticks = 0, bars = 0;
    float beats = 0.0f, smallest = 0.0f, largest = 0.0f;
    (void)clip.GetTimeSignatureSegmentsForPeriod(0.0f, 30.0f, ticks, beats, bars);
    clip.GetMinAndMaxBeatLengthForClipRange(0.0f, 30.0f, smallest, largest);
    (void)clip.FirstBarInClip();
    (void)clip.LastBarInClip();
    (void)engine::DumpJson(vurn::ClipInfo::WriteJson(clip));
    return 0;
}
