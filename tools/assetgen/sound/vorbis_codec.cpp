/*
 * Wraps libvorbis and libogg to encode interleaved 16-bit samples into a complete Ogg Vorbis
 * stream in memory, and to decode such bytes back into interleaved floats. The encoder writes the
 * three header packets onto pages of their own, then feeds audio in chunks until the end-of-stream
 * page appears. The caller supplies the stream serial and quality. The decoder reads through
 * vorbisfile with callbacks over a cursor into the byte vector, so no file on disk is involved.
 */
#include "vorbis_codec.hpp"

#include <vorbis/codec.h>
#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <cstring>
#include <stdexcept>

namespace synth {

namespace {
// A page's bytes are its header followed by its body, copied in that order.
void Append(std::vector<unsigned char>& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

// The bytes are borrowed, not owned: the vector must outlive every read through this cursor.
struct TMemoryFile {
    const std::vector<unsigned char>* bytes;
    size_t at = 0;
};

size_t MemRead(void* dst, size_t size, size_t count, void* src) {
    auto* f = static_cast<TMemoryFile*>(src);
    // Clamps to what remains, so a read at the end copies nothing and returns 0.
    size_t n = std::min(size * count, f->bytes->size() - f->at);
    std::memcpy(dst, f->bytes->data() + f->at, n);
    f->at += n;
    // vorbisfile counts items, not bytes, so the byte count is divided by the item size, guarding
    // against size 0.
    return size ? n / size : 0;
}

int MemSeek(void* src, ogg_int64_t offset, int whence) {
    auto* f = static_cast<TMemoryFile*>(src);
    long long base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<long long>(f->at)
                                                                 : static_cast<long long>(f->bytes->size());
    long long to = base + offset;
    // Seeks before the start or past the end fail with -1 and leave the cursor where it was.
    if (to < 0 || to > static_cast<long long>(f->bytes->size())) return -1;
    f->at = static_cast<size_t>(to);
    return 0;
}

long MemTell(void* src) { return static_cast<long>(static_cast<TMemoryFile*>(src)->at); }
}  // namespace

std::vector<unsigned char> EncodeVorbis(const std::vector<int16_t>& samples, int channels, int rate, float quality,
                                        uint32_t serial, const std::string& title) {
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, channels, rate, quality) != 0) {
        vorbis_info_clear(&vi);
        throw std::runtime_error("the Vorbis encoder refused its settings");
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_comment_add_tag(&vc, "TITLE", title.c_str());
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    // The caller's serial goes into every page, so a fixed serial keeps the output bytes
    // repeatable.
    ogg_stream_init(&os, static_cast<int>(serial));

    std::vector<unsigned char> out;
    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codebooks);
    ogg_page page;
    while (ogg_stream_flush(&os, &page)) Append(out, page);

    // A trailing partial frame (samples not a multiple of channels) is ignored.
    const size_t frames = samples.size() / channels;
    const size_t chunk = 1024;
    bool done = false, ended = false;
    for (size_t at = 0; !done;) {
        size_t n = std::min(chunk, frames - std::min(at, frames));
        if (n == 0) {
            if (ended) break;
            // Writing 0 frames tells the encoder the input has ended; it then emits the final
            // packets, ending with the end-of-stream page.
            vorbis_analysis_wrote(&vd, 0);
            ended = true;
        } else {
            float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(n));
            for (size_t i = 0; i < n; ++i)
                for (int c = 0; c < channels; ++c) buffer[c][i] = samples[(at + i) * channels + c] / 32768.0f;
            vorbis_analysis_wrote(&vd, static_cast<int>(n));
            at += n;
        }
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&vd, &packet)) {
                ogg_stream_packetin(&os, &packet);
                while (ogg_stream_pageout(&os, &page)) {
                    Append(out, page);
                    // The loop stops once the end-of-stream page is out; ended also stops it if
                    // another pass finds no more input.
                    if (ogg_page_eos(&page)) done = true;
                }
            }
        }
    }
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return out;
}

std::vector<float> DecodeVorbis(const std::vector<unsigned char>& bytes, int& channels, int& rate) {
    TMemoryFile file{&bytes};
    // No close callback: the TMemoryFile lives on this stack frame and needs no closing.
    ov_callbacks callbacks{MemRead, MemSeek, nullptr, MemTell};
    OggVorbis_File vf;
    if (ov_open_callbacks(&file, &vf, nullptr, 0, callbacks) != 0) throw std::runtime_error("not an Ogg Vorbis stream");
    vorbis_info* vi = ov_info(&vf, -1);
    channels = vi->channels;
    rate = static_cast<int>(vi->rate);
    std::vector<float> out;
    int section = 0;
    while (true) {
        float** pcm = nullptr;
        // Returns up to 4096 frames per channel; 0 marks the end and a negative value an error,
        // both of which end decoding here.
        long n = ov_read_float(&vf, &pcm, 4096, &section);
        if (n <= 0) break;
        for (long i = 0; i < n; ++i)
            for (int c = 0; c < channels; ++c) out.push_back(pcm[c][i]);
    }
    ov_clear(&vf);
    return out;
}

}  // namespace synth
