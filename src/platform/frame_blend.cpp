/*
 * Blends filled rectangles into the software renderer's ARGB frame surface using per-channel
 * tables. Each table is measured by having SDL fill a probe row and is cached under its colour and
 * mode. A table is applied either by affine arithmetic, four pixels at a time in vector lanes, or
 * by per-byte lookup. A blend plane composes many non-overlapping affine fills into per-pixel k
 * and m values grouped in row spans. Every entry point flushes the renderer before writing pixels,
 * so queued drawing lands first.
 */
#include "platform/frame_blend.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <unordered_map>

#include "platform/display.hpp"

struct TBlendPlane {
    struct TSpan {
        int y, x, length;
        // Spans are stored in row order, and each span's pixels are contiguous from this index.
        size_t at;  // of its first pixel in k and m
    };
    std::vector<TSpan> spans;
    std::vector<Uint32> k, m;  // per pixel, one byte per channel laid out as the frame's pixels
};

namespace {

using TChannelTable = std::array<Uint8, 256>;
struct TBlendTable {
    std::array<TChannelTable, 4> channel;  // by the byte's place in the pixel, lowest first
    bool affine = false;                   // each channel is k + d * m / 255 (rounded down)
    Uint32 k = 0, m = 0;                   // those k and m, laid out as a pixel
};

// Past this many colours (about a kilobyte each) the tables are measured again as they come.
constexpr size_t kMaxTables = 1024;

// Keyed by mode in the high 32 bits above A, R, G and B, so each colour and mode pair has its own
// entry.
std::unordered_map<uint64_t, std::unique_ptr<TBlendTable>> tables;
SDL_Surface* probeRow = nullptr;
SDL_Renderer* probe = nullptr;

bool HeldMode(SDL_BlendMode mode) {
    return mode == SDL_BLENDMODE_BLEND || mode == SDL_BLENDMODE_ADD || mode == SDL_BLENDMODE_MUL;
}

// Examples: 255 gives 1, 254 gives 0, and 255*255 gives 255.
unsigned Div255(unsigned x) { return (x + 1 + (x >> 8)) >> 8; }  // x / 255 for x below 65535

// A channel is affine when its table matches k + Div255(d * m) for every d. For example, a table
// that keeps every value (v[d] = d) gives k 0 and m 255. A table that falls from d 0 to d 255 is
// never affine.
void FindAffine(TBlendTable& t) {
    t.affine = true;
    for (int c = 0; c < 4 && t.affine; ++c) {
        const TChannelTable& v = t.channel[size_t(c)];
        const unsigned k = v[0], m = unsigned(v[255]) - k;
        if (v[255] < k) t.affine = false;
        for (unsigned d = 0; d < 256 && t.affine; ++d) t.affine = v[d] == k + Div255(d * m);
        t.k |= k << (8 * c);
        t.m |= m << (8 * c);
    }
}

// SDL's software renderer fills a row whose pixel v is (v, v, v, v) and the result is the table.
bool Measure(SDL_Color c, SDL_BlendMode mode, TBlendTable& table) {
    // The probe row and renderer are made once and reused. On failure no table is cached, so the
    // next call tries again.
    if (!probe) {
        probeRow = SDL_CreateRGBSurfaceWithFormat(0, 256, 1, 32, SDL_PIXELFORMAT_ARGB8888);
        if (probeRow) probe = SDL_CreateSoftwareRenderer(probeRow);
        if (!probe) return false;
    }
    auto* row = static_cast<Uint32*>(probeRow->pixels);
    // Every byte of pixel v is v, so one fill yields all 256 results for each of the four
    // channels.
    for (Uint32 v = 0; v < 256; ++v) row[v] = v * 0x01010101u;
    SDL_SetRenderDrawColor(probe, c.r, c.g, c.b, c.a);
    SDL_SetRenderDrawBlendMode(probe, mode);
    if (SDL_RenderFillRect(probe, nullptr) != 0) return false;
    SDL_RenderFlush(probe);
    for (size_t v = 0; v < 256; ++v)
        for (size_t byte = 0; byte < 4; ++byte) table.channel[byte][v] = Uint8(row[v] >> (8 * byte));
    FindAffine(table);
    return true;
}

const TBlendTable* TableFor(SDL_Color c, SDL_BlendMode mode) {
    const uint64_t key = uint64_t(mode) << 32 | uint64_t(c.a) << 24 | uint64_t(c.r) << 16 | uint64_t(c.g) << 8 | c.b;
    if (auto kept = tables.find(key); kept != tables.end()) return kept->second.get();
    // The whole cache is dropped at the limit rather than evicting single entries.
    if (tables.size() >= kMaxTables) tables.clear();
    auto table = std::make_unique<TBlendTable>();
    if (!Measure(c, mode, *table)) return nullptr;
    return tables.emplace(key, std::move(table)).first->second.get();
}

// The frame surface while SDL's software renderer draws into it, with its drawing done.
SDL_Surface* FlushedFrame() {
    SDL_Surface* frame = GfxFrameSurface();
    SDL_Renderer* renderer = GfxSdlRenderer();
    // Only an ARGB8888 frame is handled, which matches the layout the tables were measured in.
    if (!frame || !renderer || frame->format->format != SDL_PIXELFORMAT_ARGB8888) return nullptr;
    SDL_RenderFlush(renderer);
    return frame;
}

// The renderer's clip rectangle within the frame; empty when it clips everything.
SDL_Rect FrameClip(const SDL_Surface* frame) {
    SDL_Rect clip{0, 0, frame->w, frame->h};
    SDL_Renderer* renderer = GfxSdlRenderer();
    if (SDL_RenderIsClipEnabled(renderer)) {
        SDL_Rect set;
        SDL_RenderGetClipRect(renderer, &set);
        // Disjoint clip and frame give an empty rectangle, so nothing is drawn.
        if (!SDL_IntersectRect(&set, &clip, &clip)) clip = SDL_Rect{0, 0, 0, 0};
    }
    return clip;
}

Uint32* PixelAt(SDL_Surface* frame, int x, int y) {
    return reinterpret_cast<Uint32*>(static_cast<char*>(frame->pixels) + size_t(y) * size_t(frame->pitch)) + x;
}

// Four pixels' bytes at once: k + d * m / 255, rounded down, in 16 bits a byte.
using TBytes = uint8_t __attribute__((vector_size(16)));
using TWords = uint16_t __attribute__((vector_size(32)));

TBytes AffineBytes(TBytes d, TBytes k, TBytes m) {
    TWords x = __builtin_convertvector(d, TWords) * __builtin_convertvector(m, TWords);
    // d * m is at most 65025, and with the rounding term at most 65280, so it fits in 16-bit
    // lanes. Adding k cannot pass 255 for an affine table.
    x = (x + 1 + (x >> 8)) >> 8;
    return __builtin_convertvector(x, TBytes) + k;
}

Uint32 AffinePixel(Uint32 d, Uint32 k, Uint32 m) {
    Uint32 out = 0;
    for (int shift = 0; shift < 32; shift += 8)
        out |= ((k >> shift & 0xFF) + Div255((d >> shift & 0xFF) * (m >> shift & 0xFF))) << shift;
    return out;
}

TBytes Load(const Uint32* p) {
    TBytes v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

void Store(Uint32* p, TBytes v) { std::memcpy(p, &v, sizeof v); }

// n pixels in one k and m.
void AffineRun(Uint32* p, int n, Uint32 k, Uint32 m) {
    const Uint32 ks[4] = {k, k, k, k}, ms[4] = {m, m, m, m};
    const TBytes kk = Load(ks), mm = Load(ms);
    int i = 0;
    // Groups of four pixels go through vector lanes. The remaining zero to three pixels go through
    // the scalar path with the same rounding.
    for (; i + 4 <= n; i += 4) Store(p + i, AffineBytes(Load(p + i), kk, mm));
    for (; i < n; ++i) p[i] = AffinePixel(p[i], k, m);
}

// n pixels, each in its own k and m.
void AffineRun(Uint32* p, int n, const Uint32* k, const Uint32* m) {
    int i = 0;
    for (; i + 4 <= n; i += 4) Store(p + i, AffineBytes(Load(p + i), Load(k + i), Load(m + i)));
    for (; i < n; ++i) p[i] = AffinePixel(p[i], k[i], m[i]);
}

void TableRun(Uint32* p, int n, const TBlendTable& t) {
    const TChannelTable &b0 = t.channel[0], &b1 = t.channel[1], &b2 = t.channel[2], &b3 = t.channel[3];
    for (Uint32* end = p + n; p != end; ++p) {
        const Uint32 v = *p;
        *p = Uint32(b3[v >> 24]) << 24 | Uint32(b2[v >> 16 & 0xFF]) << 16 | Uint32(b1[v >> 8 & 0xFF]) << 8 | b0[v & 0xFF];
    }
}

void BlendRect(SDL_Surface* frame, const SDL_Rect& at, const TBlendTable& t) {
    for (int y = at.y; y < at.y + at.h; ++y) {
        Uint32* p = PixelAt(frame, at.x, y);
        // The rectangle has already been clipped to the frame, so every row and pixel is in
        // bounds.
        if (t.affine) AffineRun(p, at.w, t.k, t.m);
        else TableRun(p, at.w, t);
    }
}

// Covered pixels of a row closer than this join one span: blending a pixel by k 0 and m 255 keeps it.
constexpr int kJoinGap = 8;
// Bounds the plane's bounding box to four times the render target's area.
constexpr int64_t kMaxPlanePixels = int64_t(kRenderTargetWidth) * kRenderTargetHeight * 4;

}  // namespace

bool BlendRectsOnFrame(const SDL_Rect* rects, int count, SDL_Color colour, SDL_BlendMode mode) {
    if (!HeldMode(mode) || !GfxFrameSurface()) return false;
    const TBlendTable* table = TableFor(colour, mode);
    // The table is looked up before flushing, so a failed measurement returns false without
    // touching the frame.
    SDL_Surface* frame = table ? FlushedFrame() : nullptr;
    if (!frame) return false;
    const SDL_Rect clip = FrameClip(frame);
    for (int i = 0; i < count; ++i) {
        SDL_Rect shown;
        if (SDL_IntersectRect(&rects[i], &clip, &shown)) BlendRect(frame, shown, *table);
    }
    return true;
}

std::shared_ptr<const TBlendPlane> MakeBlendPlane(const std::vector<TColouredRects>& fills, SDL_BlendMode mode) {
    if (!HeldMode(mode) || !GfxFrameSurface() || fills.empty()) return nullptr;
    int left = INT32_MAX, top = INT32_MAX, right = INT32_MIN, bottom = INT32_MIN;
    for (const TColouredRects& f : fills)
        for (const TFillRect& r : *f.rects) {
            left = std::min(left, r.x);
            top = std::min(top, r.y);
            // A rectangle with zero or negative width or height still covers one pixel, here and
            // in the fill below.
            right = std::max(right, r.x + std::max(r.w, 1));
            bottom = std::max(bottom, r.y + std::max(r.h, 1));
        }
    // Also catches fills whose rectangle lists are all empty, where left stays INT32_MAX.
    if (right <= left || int64_t(right - left) * (bottom - top) > kMaxPlanePixels) return nullptr;
    const int w = right - left, h = bottom - top;
    // Uncovered pixels get k 0 and m 0xFFFFFFFF, which leaves their value unchanged.
    std::vector<Uint32> k(size_t(w) * size_t(h), 0), m(k.size(), 0xFFFFFFFFu);
    std::vector<bool> covered(k.size(), false);
    for (const TColouredRects& f : fills) {
        const TBlendTable* t = TableFor(f.colour, mode);
        // One non-affine colour rejects the whole plane.
        if (!t || !t->affine) return nullptr;
        for (const TFillRect& r : *f.rects)
            for (int y = r.y - top; y < r.y - top + std::max(r.h, 1); ++y)
                for (int x = r.x - left; x < r.x - left + std::max(r.w, 1); ++x) {
                    const size_t i = size_t(y) * size_t(w) + size_t(x);
                    if (covered[i]) return nullptr;  // an overlap blends twice, which a plane cannot
                    covered[i] = true;
                    k[i] = t->k;
                    m[i] = t->m;
                }
    }
    auto plane = std::make_shared<TBlendPlane>();
    for (int y = 0; y < h; ++y) {
        const size_t row = size_t(y) * size_t(w);
        for (int x = 0; x < w;) {
            if (!covered[row + size_t(x)]) {
                ++x;
                continue;
            }
            int end = x + 1, last = x;
            // Scanning stops once more than kJoinGap pixels have passed without cover. Example:
            // with pixels 0 and 5 covered, the span is 0..5 and its gap pixels keep their value.
            for (; end < w && end - last <= kJoinGap; ++end)
                if (covered[row + size_t(end)]) last = end;
            // Trimmed so that every span ends on a covered pixel.
            end = last + 1;
            plane->spans.push_back(TBlendPlane::TSpan{top + y, left + x, end - x, plane->k.size()});
            plane->k.insert(plane->k.end(), k.begin() + ptrdiff_t(row) + x, k.begin() + ptrdiff_t(row) + end);
            plane->m.insert(plane->m.end(), m.begin() + ptrdiff_t(row) + x, m.begin() + ptrdiff_t(row) + end);
            x = end;
        }
    }
    return plane;
}

bool BlendPlaneOnFrame(const TBlendPlane& plane, int x, int y) {
    // Skipped drawing reports success without flushing or touching pixels.
    if (GfxDrawingSkipped()) return true;
    SDL_Surface* frame = FlushedFrame();
    if (!frame) return false;
    const SDL_Rect clip = FrameClip(frame);
    for (const TBlendPlane::TSpan& s : plane.spans) {
        // Offsets are added in 64 bits so that a far placement cannot overflow int.
        const int64_t row = int64_t(y) + s.y, from = int64_t(x) + s.x;
        if (row < clip.y || row >= clip.y + clip.h) continue;
        const int64_t start = std::max<int64_t>(from, clip.x), end = std::min<int64_t>(from + s.length, clip.x + clip.w);
        if (start >= end) continue;
        // A span cut on its left reads its k and m from the matching later index.
        const size_t at = s.at + size_t(start - from);
        AffineRun(PixelAt(frame, int(start), int(row)), int(end - start), &plane.k[at], &plane.m[at]);
    }
    return true;
}

void DropFrameBlendTables() {
    tables.clear();
    // The renderer is destroyed before the surface it draws into.
    if (probe) SDL_DestroyRenderer(probe);
    if (probeRow) SDL_FreeSurface(probeRow);
    probe = nullptr;
    probeRow = nullptr;
}
