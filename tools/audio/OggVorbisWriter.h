#pragma once
// Writes float PCM as an Ogg Vorbis file; shared by our music and
// sound-effect generators (built by their make scripts, not by CMake).
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

struct OggVorbisSettings {
    int rate = 48000;
    long bitrate = -1;     // nominal bits per second; -1 encodes by `quality`
    float quality = 0.0f;  // VBR quality, -0.1 .. 1
    int serial = 0;        // a fixed serial keeps the files reproducible
    std::vector<std::pair<std::string, std::string>> tags;
};

// `channels` holds one sample array per channel, each `frames` long.
// Returns 0 on success, 1 after printing why it failed.
inline int WriteOggVorbis(const std::string& path, const OggVorbisSettings& settings,
                          const std::vector<const float*>& channels, std::size_t frames) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        std::perror(path.c_str());
        return 1;
    }
    const int channelCount = static_cast<int>(channels.size());
    vorbis_info vi;
    vorbis_info_init(&vi);
    const int refused = settings.bitrate > 0
                            ? vorbis_encode_init(&vi, channelCount, settings.rate, -1, settings.bitrate, -1)
                            : vorbis_encode_init_vbr(&vi, channelCount, settings.rate, settings.quality);
    if (refused != 0) {
        std::fprintf(stderr, "the encoder refused its settings\n");
        // A refused set-up may have allocated part of the codec's set-up.
        vorbis_info_clear(&vi);
        std::fclose(file);
        return 1;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    for (const auto& [tag, value] : settings.tags) vorbis_comment_add_tag(&vc, tag.c_str(), value.c_str());
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, settings.serial);
    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codebooks);
    ogg_page page;
    while (ogg_stream_flush(&os, &page) != 0) {
        std::fwrite(page.header, 1, page.header_len, file);
        std::fwrite(page.body, 1, page.body_len, file);
    }
    bool eos = false;
    for (std::size_t pos = 0; !eos;) {
        const std::size_t n = std::min<std::size_t>(4096, frames - pos);
        if (n == 0) {
            vorbis_analysis_wrote(&vd, 0);
        } else {
            float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(n));
            for (int c = 0; c < channelCount; ++c) std::copy_n(channels[c] + pos, n, buffer[c]);
            vorbis_analysis_wrote(&vd, static_cast<int>(n));
            pos += n;
        }
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&vd, &packet)) {
                ogg_stream_packetin(&os, &packet);
                while (!eos && ogg_stream_pageout(&os, &page) != 0) {
                    std::fwrite(page.header, 1, page.header_len, file);
                    std::fwrite(page.body, 1, page.body_len, file);
                    if (ogg_page_eos(&page)) eos = true;
                }
            }
        }
    }
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return std::fclose(file) == 0 ? 0 : 1;
}
