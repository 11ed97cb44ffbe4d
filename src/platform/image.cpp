/*
 * Builds images from decoded PNGs, sprite-sheet cells, blank buffers or given pixmaps, and gives
 * each frame textures made lazily from its CPU pixels. Drawing reaches a frame's TFrameTexture
 * (plain, or premultiplied for shade) through ImgFrameTexture, ImgFrameEnlarged or
 * ImgFrameResampled, and it rebuilds after a renderer change (generation) or an unlock (stale). On
 * the software renderer the plain texture can adopt the frame's buffer, freeing it and serving its
 * own pixels through ImgFramePixels until a lock or the renderer's end gives them back. Two
 * file-level registries track adopters and frames holding resampled copies, so these can be
 * returned or swept across all images.
 */
#include "platform/image.hpp"

#include <SDL.h>

#include <algorithm>
#include <limits>
#include <unordered_set>

#include "platform/display.hpp"
#include "platform/draw_parts.hpp"
#include "platform/embedded.hpp"
#include "platform/file_system.hpp"
#include "platform/image_codec.hpp"
#include "platform/texture_cache.hpp"

namespace {

// Used in place of IMG_DEFAULT_FLAGS. ImgSetDefaultFlags never stores -1, so ResolveFlags always
// returns real flags.
int defaultFlags = IMG_FILTERED | IMG_MIPMAPPED;
bool autoCenter = false;
// ApplyMaskColor compares this with the low 24 bits of each pixel; alpha plays no part.
unsigned maskRgb = 0x000000;

int ResolveFlags(int flags) { return flags == IMG_DEFAULT_FLAGS ? defaultFlags : flags; }

TImagePtr MakeImage(std::vector<TPixmap> frames, int flags) {
    // The first frame sets the image size. A later frame of another size makes the whole result
    // null, including the pixels already moved.
    if (frames.empty() || frames[0].width <= 0 || frames[0].height <= 0) return nullptr;
    auto image = std::make_shared<TImage>();
    image->width = frames[0].width;
    image->height = frames[0].height;
    image->flags = ResolveFlags(flags);
    for (TPixmap& p : frames) {
        if (p.width != image->width || p.height != image->height) return nullptr;
        // The mask is applied once, at creation, with the mask colour current then; a later mask
        // colour change leaves this image as it is.
        if (image->flags & IMG_MASKED) ApplyMaskColor(p);
        TImageFrame frame;
        frame.buffer = std::make_shared<TPixmap>(std::move(p));
        image->frames.push_back(std::move(frame));
    }
    // The handle goes to (width / 2, height / 2) when auto-centring is on; otherwise it stays at
    // (0,0).
    if (autoCenter) ImgCenterHandle(image);
    return image;
}

bool LoadPicture(const std::string& path, TDecodedImage& picture) {
    std::vector<unsigned char> bytes;
    // Short-circuits: a failed read skips decoding.
    return ReadMediaBytes(path, bytes) && DecodePng(bytes, picture);
}

// The pixels a texture is made of: as they are, or with the colours multiplied by their alpha.
std::vector<unsigned> Premultiplied(const TPixelsView& pixels) {
    std::vector<unsigned> pre(size_t(pixels.width) * size_t(pixels.height));
    for (size_t i = 0; i < pre.size(); ++i) {
        unsigned c = pixels.argb[i], a = c >> 24;
        // Integer and truncating: 0x80FF4020 (a = 128) becomes 0x80802010, as 255*128/255 = 128,
        // 64*128/255 = 32 and 32*128/255 = 16.
        unsigned r = ((c >> 16) & 0xFF) * a / 255, g = ((c >> 8) & 0xFF) * a / 255, b = (c & 0xFF) * a / 255;
        pre[i] = (a << 24) | (r << 16) | (g << 8) | b;
    }
    return pre;
}

// A few sizes per frame are enough for what is drawn enlarged at an edge (a layer, a sprite).
constexpr size_t kResampledPerFrame = 4;
// The frame textures that keep resampled copies; never destroyed, as images kept by other statics
// may go after it.
std::vector<TFrameTexture*>& ResampledHolders() {
    static auto* holders = new std::vector<TFrameTexture*>;
    return *holders;
}
// Lets SweepResampled do its work at most once per presented frame, however many draws call it.
long resampledSweptAt = -1;  // the present count at the last sweep

// The textures holding pixels for a frame buffer; never destroyed, as images kept by other statics
// may go after it.
std::unordered_set<TFrameTexture*>& Adopters() {
    static auto* adopters = new std::unordered_set<TFrameTexture*>;
    return *adopters;
}

// The renderer takes its textures with it: their frames get their buffers back first.
void GiveBackAll() {
    // Copied first, because each GiveBack erases its texture from this same set, which would break
    // iteration over it.
    const std::vector<TFrameTexture*> adopters(Adopters().begin(), Adopters().end());
    for (TFrameTexture* t : adopters) t->GiveBack();
}

TImageFrame* Frame(const TImagePtr& image, int frame) {
    if (!image || frame < 0 || frame >= int(image->frames.size())) return nullptr;
    return &image->frames[size_t(frame)];
}

}  // namespace

TFrameTexture::~TFrameTexture() {
    // Leaves the set before anything else, so GiveBackAll cannot reach this object once it is
    // gone.
    if (adoptedFrom) Adopters().erase(this);  // the frame goes with its buffer
    Release();
    ReleaseResampled();
    ReleaseEnlarged();
}

void TFrameTexture::ReleaseEnlarged() {
    if (!enlargedKept) return;
    // Copies are keyed by this object, so they are dropped by source.
    DrawingCopies().DropSource(this);
    enlargedKept = false;
}

SDL_Texture* TFrameTexture::GetEnlarged(const TPixelsView& pixels, bool premultiplied, int scale) {
    SDL_Renderer* renderer = GfxSdlRenderer();
    // Below 2 there is nothing to enlarge, so the result is null.
    if (!renderer || scale < 2) return nullptr;
    TTextureCache& copies = DrawingCopies();
    const TTextureCache::TKey key{this, static_cast<unsigned long long>(scale)};
    // One scale is kept per frame texture. A hit returns it; on a miss, the copy of any other
    // scale is dropped before the new one is made.
    if (SDL_Texture* kept = copies.Find(key)) return kept;
    ReleaseEnlarged();
    // For example, 3 x 2 pixels at scale 2 give 6 x 4, which is 96 bytes counted against the cache
    // budget.
    const int w = pixels.width * scale, h = pixels.height * scale;
    const size_t bytes = size_t(w) * size_t(h) * 4;
    // Without room in the budget, nothing is made and the result is null.
    if (!copies.MakeRoom(bytes)) return nullptr;
    // The renderer samples the source pixel under each target pixel's centre: at a whole scale that
    // repeats every pixel scale x scale times.
    std::vector<unsigned> pre;
    if (premultiplied) pre = Premultiplied(pixels);
    const unsigned* source = premultiplied ? pre.data() : pixels.argb;
    std::vector<unsigned> out(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y) {
        // At scale 2, target row 3 reads source row 1 and target column 5 reads source column 2.
        const unsigned* from = source + size_t(y / scale) * size_t(pixels.width);
        unsigned* to = &out[size_t(y) * size_t(w)];
        for (int x = 0; x < w; ++x) to[x] = from[x / scale];
    }
    SDL_Texture* made = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    // enlargedKept is still false after ReleaseEnlarged, so a failed creation leaves nothing to
    // drop.
    if (!made) return nullptr;
    SDL_UpdateTexture(made, nullptr, out.data(), w * 4);
    copies.Add(key, made, bytes);
    enlargedKept = true;
    return made;
}

void TFrameTexture::Release() {
    // A texture of an older renderer went with it.
    if (texture && generation == GfxRendererGeneration() && GfxSdlRenderer()) SDL_DestroyTexture(texture);
    // Cleared whatever the generation. The surface pointed into the texture, so it goes with it.
    texture = nullptr;
    surface = nullptr;
}

bool TFrameTexture::Adopt(TPixmap& buffer) {
    if (adoptedFrom) return true;
    // Needs a readable surface of the current renderer holding fresh pixels, and a buffer of
    // exactly width x height pixels, so that the surface stands in for it pixel for pixel.
    if (!surface || stale || generation != GfxRendererGeneration() ||
        buffer.argb.size() != size_t(buffer.width) * size_t(buffer.height))
        return false;
    // Swapping with an empty vector frees the memory, which clear() would keep. Width and height
    // stay, for ImgFramePixels.
    std::vector<unsigned>().swap(buffer.argb);
    adoptedFrom = &buffer;
    // The hook is registered each time the set goes from empty to one member.
    if (Adopters().empty()) GfxOnRendererGoing(GiveBackAll);
    Adopters().insert(this);
    return true;
}

void TFrameTexture::GiveBack() {
    if (!adoptedFrom) return;
    // The buffer is whole again, from the texture's pixels, before the surface can go.
    adoptedFrom->argb.assign(surface, surface + size_t(adoptedFrom->width) * size_t(adoptedFrom->height));
    adoptedFrom = nullptr;
    Adopters().erase(this);
}

bool TFrameTexture::DropResampledBefore(long present) {
    // Textures of an older renderer, or kept while no renderer exists, are only forgotten, not
    // destroyed.
    const bool live = resampledGeneration == GfxRendererGeneration() && GfxSdlRenderer();
    std::erase_if(resampled, [&](const TResampled& r) {
        if (r.drawn >= present) return false;
        if (live) SDL_DestroyTexture(r.texture);
        return true;
    });
    // True tells SweepResampled to drop this frame texture from the holders.
    return resampled.empty();
}

void TFrameTexture::ReleaseResampled() {
    if (resampled.empty()) return;
    // The largest long as the cut-off drops every copy drawn at any smaller present count.
    DropResampledBefore(std::numeric_limits<long>::max());
    std::erase(ResampledHolders(), this);
}

void TFrameTexture::SweepResampled() {
    const long now = GfxPresentCount();
    // Later calls within the same presented frame stop here.
    if (now == resampledSweptAt) return;
    resampledSweptAt = now;
    // A zoom asks for a new size every frame: what neither this frame nor the last drew goes, as with
    // the enlarged copies, so that big pictures do not keep megabytes of sizes no longer drawn.
    std::erase_if(ResampledHolders(), [now](TFrameTexture* t) { return t->DropResampledBefore(now - 1); });
}

size_t TFrameTexture::ResampledKept() {
    size_t kept = 0;
    for (const TFrameTexture* t : ResampledHolders()) kept += t->resampled.size();
    return kept;
}

void TFrameTexture::Invalidate() {
    // The texture itself is kept and refilled by the next Get. The copies were built from the old
    // pixels, so they go now.
    stale = true;
    ReleaseResampled();
    ReleaseEnlarged();
}

SDL_Texture* TFrameTexture::Get(const TPixelsView& pixels, bool filtered, bool premultiplied) {
    SDL_Renderer* renderer = GfxSdlRenderer();
    if (!renderer) return nullptr;
    SweepResampled();  // every draw of a picture passes here, so copies go even when none is asked for
    // A fresh texture of the current renderer is reused with no upload.
    if (texture && generation == GfxRendererGeneration() && !stale)
        return texture;
    // A new texture is made only when none exists or the renderer changed; a stale one of the same
    // renderer is just refilled below.
    if (!texture || generation != GfxRendererGeneration()) {
        Release();
        // The software renderer draws a streaming texture as it draws a static one; unlike a static
        // one it shows where its pixels are, so that they can stand in for the frame's buffer.
        const bool software = GfxSoftwareRenderer();
        texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                    software ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, pixels.width,
                                    pixels.height);
        if (!texture) return nullptr;
        generation = GfxRendererGeneration();
        // The scale mode is set only here, at creation; a texture already made keeps the sampling
        // it was made with.
        SDL_SetTextureScaleMode(texture, filtered ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        void* at = nullptr;
        int pitch = 0;
        // A failed lock, or a pitch with padding, leaves surface null, and Adopt then refuses.
        if (software && SDL_LockTexture(texture, nullptr, &at, &pitch) == 0) {
            // Its surface stays where it is for the texture's life.
            if (pitch == pixels.width * 4) surface = static_cast<const unsigned*>(at);
            SDL_UnlockTexture(texture);
        }
    }
    // The shade texture uploads a premultiplied copy; the plain one uploads the pixels as they
    // are.
    if (premultiplied) {
        std::vector<unsigned> pre = Premultiplied(pixels);
        SDL_UpdateTexture(texture, nullptr, pre.data(), pixels.width * 4);
    } else {
        SDL_UpdateTexture(texture, nullptr, pixels.argb, pixels.width * 4);
    }
    stale = false;
    return texture;
}

SDL_Texture* TFrameTexture::GetResampled(const TPixelsView& pixels, bool filtered, bool premultiplied,
                                         const SDL_Rect& part, int w, int h) {
    SDL_Renderer* renderer = GfxSdlRenderer();
    if (!renderer || w <= 0 || h <= 0) return nullptr;
    // ReleaseResampled runs before the generation is updated, so DropResampledBefore still sees
    // the old generation and only forgets those textures instead of destroying them.
    if (resampledGeneration != GfxRendererGeneration()) {
        ReleaseResampled();  // the textures went with the older renderer
        resampledGeneration = GfxRendererGeneration();
    }
    SweepResampled();
    const long now = GfxPresentCount();
    // Matches on source part and target size. A hit is stamped with this present count and rotated
    // to the back, keeping the least recently drawn copy at the front.
    for (size_t i = 0; i < resampled.size(); ++i) {
        TResampled& r = resampled[i];
        if (r.x == part.x && r.y == part.y && r.partW == part.w && r.partH == part.h && r.w == w && r.h == h) {
            r.drawn = now;
            std::rotate(resampled.begin() + long(i), resampled.begin() + long(i) + 1, resampled.end());
            return resampled.back().texture;
        }
    }
    // The renderer's own steps: the part resampled with no blending or tint into a buffer of the
    // drawn size, nearest or linear as the texture samples.
    std::vector<unsigned> pre;
    if (premultiplied) pre = Premultiplied(pixels);
    const unsigned* source = premultiplied ? pre.data() : pixels.argb;
    // The surface only borrows source, which lives until the surfaces are freed below.
    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<unsigned*>(source), pixels.width, pixels.height,
                                                           32, pixels.width * 4, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* to = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Texture* made = nullptr;
    if (from && to) {
        // With no blending, the part's pixels, alpha included, are copied as they are rather than
        // blended onto the blank target.
        SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_NONE);
        SDL_Rect src = part, dst{0, 0, w, h};
        // Linear stretch for filtered images, scaled blit for nearest; each returns 0 on success.
        const int done = filtered ? SDL_SoftStretchLinear(from, &src, to, &dst) : SDL_BlitScaled(from, &src, to, &dst);
        if (done == 0) made = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
        if (made) SDL_UpdateTexture(made, nullptr, to->pixels, to->pitch);
    }
    SDL_FreeSurface(from);
    SDL_FreeSurface(to);
    if (!made) return nullptr;
    // At four copies, the front one (least recently drawn) is destroyed to make room.
    if (resampled.size() == kResampledPerFrame) {
        SDL_DestroyTexture(resampled.front().texture);
        resampled.erase(resampled.begin());
    }
    // Joins the holders when its first copy arrives; it leaves them once its copies are dropped.
    if (resampled.empty()) ResampledHolders().push_back(this);
    resampled.push_back(TResampled{part.x, part.y, part.w, part.h, w, h, made, now});
    return made;
}

void ImgSetDefaultFlags(int flags) {
    // -1 is ignored, as it stands for the default itself.
    if (flags != IMG_DEFAULT_FLAGS) defaultFlags = flags;
}
int ImgDefaultFlags() { return defaultFlags; }
void ImgSetAutoCenter(bool on) { autoCenter = on; }
bool ImgAutoCenter() { return autoCenter; }

void ImgSetMaskColor(int r, int g, int b) {
    // Each channel is clamped, then packed: (300, -5, 16) becomes 0xFF0010.
    auto c = [](int v) { return unsigned(v < 0 ? 0 : v > 255 ? 255 : v); };
    maskRgb = (c(r) << 16) | (c(g) << 8) | c(b);
}

void ImgGetMaskColor(int& r, int& g, int& b) {
    r = int(maskRgb >> 16);
    g = int((maskRgb >> 8) & 0xFF);
    b = int(maskRgb & 0xFF);
}

void ApplyMaskColor(TPixmap& pixels) {
    // A matching pixel becomes 0, transparent black, whatever its alpha was.
    for (unsigned& c : pixels.argb)
        if ((c & 0xFFFFFF) == maskRgb) c = 0;
}

TImagePtr ImgLoad(const std::string& path, int flags) {
    TDecodedImage picture;
    if (!LoadPicture(path, picture)) return nullptr;
    std::vector<TPixmap> frames(1);
    // One frame holding the decoded pixels, moved rather than copied.
    frames[0] = TPixmap{picture.width, picture.height, std::move(picture.argb)};
    return MakeImage(std::move(frames), flags);
}

std::string ImgLoadFailure(const std::string& path) {
    std::vector<unsigned char> bytes;
    std::string why;
    // The file layer's reason comes first, then "empty", then PngFailure's reason, which is empty
    // when the PNG decodes.
    if (!ReadWholeFile(path, bytes, why)) return why;
    return bytes.empty() ? "empty" : PngFailure(bytes);
}

TImagePtr ImgLoadCells(const std::string& path, int cellW, int cellH, int first, int count, int flags) {
    if (cellW <= 0 || cellH <= 0 || first < 0 || count <= 0) return nullptr;
    TDecodedImage picture;
    if (!LoadPicture(path, picture)) return nullptr;
    // Partial cells at the right and bottom edges do not count. For example, a 100 x 64 picture
    // with 32 x 32 cells has 3 per row and 2 rows, 6 cells.
    int perRow = picture.width / cellW, rows = picture.height / cellH;
    // Taken in long long so that neither first + count nor the cell product can overflow int. In
    // that example, first 4 and count 2 just fit.
    if (perRow <= 0 || (long long)perRow * rows < (long long)first + count) return nullptr;
    std::vector<TPixmap> frames;
    frames.reserve(size_t(count));
    for (int cell = first; cell < first + count; ++cell) {
        TPixmap p{cellW, cellH, {}};
        p.argb.reserve(size_t(cellW) * size_t(cellH));
        // With 3 cells per row, cell 4 starts at column 32, row 32.
        const size_t left = size_t(cell % perRow) * size_t(cellW), top = size_t(cell / perRow) * size_t(cellH);
        for (size_t y = 0; y < size_t(cellH); ++y) {
            const auto row = picture.argb.begin() + long((top + y) * size_t(picture.width) + left);
            p.argb.insert(p.argb.end(), row, row + cellW);
        }
        frames.push_back(std::move(p));
    }
    return MakeImage(std::move(frames), flags);
}

TImagePtr ImgCreate(int width, int height, int frames, int flags) {
    // The pixel product is taken in long long and capped at 16384 x 16384.
    if (width <= 0 || height <= 0 || frames <= 0 || (long long)width * height > 16384LL * 16384LL) return nullptr;
    // Each frame is a zeroed buffer, and 0 is fully transparent in 0xAARRGGBB.
    std::vector<TPixmap> pixmaps(size_t(frames), TPixmap{width, height, std::vector<unsigned>(size_t(width) * size_t(height), 0)});
    return MakeImage(std::move(pixmaps), flags);
}

TImagePtr ImgFromPixmaps(std::vector<TPixmap> frames, int flags) { return MakeImage(std::move(frames), flags); }

int ImgWidth(const TImagePtr& image) { return image ? image->width : 0; }
int ImgHeight(const TImagePtr& image) { return image ? image->height : 0; }
int ImgFrameCount(const TImagePtr& image) { return image ? int(image->frames.size()) : 0; }

void ImgCenterHandle(const TImagePtr& image) {
    if (image) ImgSetHandle(image, float(image->width) / 2.0f, float(image->height) / 2.0f);
}

void ImgSetHandle(const TImagePtr& image, float x, float y) {
    if (!image) return;
    image->handleX = x;
    image->handleY = y;
}

void ImgGetHandle(const TImagePtr& image, float& x, float& y) {
    x = image ? image->handleX : 0;
    y = image ? image->handleY : 0;
}

std::shared_ptr<TPixmap> ImgLock(const TImagePtr& image, int frame) {
    TImageFrame* f = Frame(image, frame);
    if (!f) return nullptr;
    // Pixels held by the texture are copied back into the buffer before the caller sees it.
    // Setting written then keeps ImgFrameTexture from adopting them again.
    if (f->texture->Adopted()) {
        f->texture->GiveBack();
        f->written = true;
    }
    // Counted so that ImgFrameTexture does not adopt the buffer while the caller may still write
    // through the returned pointer.
    ++f->locks;
    return f->buffer;
}

void ImgUnlock(const TImagePtr& image, int frame) {
    if (TImageFrame* f = Frame(image, frame)) {
        // An unlock with no lock open leaves the count at 0 but still refreshes the textures
        // below.
        if (f->locks > 0) --f->locks;
        // Both textures, with their resampled and enlarged copies, rebuild from the written
        // pixels, and the alpha kind is found again. version counts this unlock.
        f->texture->Invalidate();
        f->shadeTexture->Invalidate();
        f->alphaKind = TAlphaKind::unknown;
        ++f->version;
    }
}

TPixelsView ImgFramePixels(const TImageFrame& frame) {
    // Width and height come from the buffer, since Adopt emptied only its pixels.
    if (const unsigned* adopted = frame.texture->Adopted())
        return TPixelsView{frame.buffer->width, frame.buffer->height, adopted};
    return ImgPixelsView(*frame.buffer);
}

TPixelsView ImgPixelsView(const TPixmap& pixmap) { return TPixelsView{pixmap.width, pixmap.height, pixmap.argb.data()}; }

namespace {

// A pixmap kept after its unlock may have let its buffer go since.
bool Holds(const std::shared_ptr<TPixmap>& p, int x, int y) {
    return p && x >= 0 && y >= 0 && x < p->width && y < p->height &&
           p->argb.size() == size_t(p->width) * size_t(p->height);
}

}  // namespace

unsigned ImgReadPixel(const std::shared_ptr<TPixmap>& p, int x, int y) {
    if (!Holds(p, x, y)) return 0;
    return p->argb[size_t(y) * size_t(p->width) + size_t(x)];
}

void ImgWritePixel(const std::shared_ptr<TPixmap>& p, int x, int y, unsigned argb) {
    if (!Holds(p, x, y)) return;
    p->argb[size_t(y) * size_t(p->width) + size_t(x)] = argb;
}

bool ImgSavePng(const std::shared_ptr<TPixmap>& p, const std::string& path, int compression) {
    if (!p) return false;
    std::vector<unsigned char> bytes;
    if (!EncodePng(TDecodedImage{p->width, p->height, p->argb}, compression, bytes)) return false;
    // Never a half-written file: a failed bezel save must leave no broken cache behind.
    return ReplaceFile(path, std::string(bytes.begin(), bytes.end()));
}

SDL_Texture* ImgFrameTexture(const TImagePtr& image, int frame, bool premultiplied) {
    TImageFrame* f = Frame(image, frame);
    if (!f) return nullptr;
    // Mipmapped counts as filtered; both give linear sampling.
    bool filtered = (image->flags & (IMG_FILTERED | IMG_MIPMAPPED)) != 0;
    if (premultiplied) return f->shadeTexture->Get(ImgFramePixels(*f), filtered, true);
    SDL_Texture* texture = f->texture->Get(ImgFramePixels(*f), filtered, false);
    // Only the plain texture adopts, and only while no lock is open and the frame has not been
    // locked after an earlier adoption.
    if (texture && f->locks == 0 && !f->written) f->texture->Adopt(*f->buffer);
    return texture;
}

SDL_Texture* ImgFrameEnlarged(const TImagePtr& image, int frame, bool premultiplied, int scale) {
    TImageFrame* f = Frame(image, frame);
    if (!f) return nullptr;
    // The shade texture keeps its premultiplied copies apart from the plain ones.
    TFrameTexture& t = premultiplied ? *f->shadeTexture : *f->texture;
    return t.GetEnlarged(ImgFramePixels(*f), premultiplied, scale);
}

TAlphaKind ImgFrameAlphaKind(const TImagePtr& image, int frame) {
    TImageFrame* f = Frame(image, frame);
    if (!f) return TAlphaKind::partial;
    // Scanned once, then cached until ImgUnlock resets it. Alphas {255, 0} give binary, {255, 128}
    // give partial, and all 255 give opaque.
    if (f->alphaKind == TAlphaKind::unknown) {
        bool opaque = true, binary = true;
        for (unsigned c : ImgFramePixels(*f)) {
            const unsigned a = c >> 24;
            opaque = opaque && a == 0xFF;
            binary = binary && (a == 0xFF || a == 0);
        }
        f->alphaKind = opaque ? TAlphaKind::opaque : binary ? TAlphaKind::binary : TAlphaKind::partial;
    }
    return f->alphaKind;
}

SDL_Texture* ImgFrameResampled(const TImagePtr& image, int frame, bool premultiplied, const SDL_Rect& part, int w,
                               int h) {
    TImageFrame* f = Frame(image, frame);
    if (!f) return nullptr;
    bool filtered = (image->flags & (IMG_FILTERED | IMG_MIPMAPPED)) != 0;
    TFrameTexture& t = premultiplied ? *f->shadeTexture : *f->texture;
    return t.GetResampled(ImgFramePixels(*f), filtered, premultiplied, part, w, h);
}
