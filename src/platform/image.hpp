#pragma once
// Images: one or more frames of equal size. Every frame keeps its pixels on the CPU for its whole
// life (pixel reads and writes, collisions, masks) and makes its texture when it is first drawn, so
// images survive every display reopen and renderer change. On the software renderer a texture is
// itself pixels in memory: a drawn frame then keeps its pixels there only, not twice.
#include <memory>
#include <string>
#include <vector>

struct SDL_Texture;
struct SDL_Rect;

// Load flags. The default flags stand in for -1.
constexpr int IMG_MASKED = 1;     // pixels of the mask colour become transparent
constexpr int IMG_FILTERED = 2;   // smooth (linear) scaling; without it, nearest neighbour
constexpr int IMG_MIPMAPPED = 4;  // smooth minification; drawn filtered
constexpr int IMG_DYNAMIC = 8;    // written often; every frame is writable anyway
constexpr int IMG_DEFAULT_FLAGS = -1;

// Pixels as 0xAARRGGBB, row by row.
struct TPixmap {
    int width = 0, height = 0;
    std::vector<unsigned> argb;
};

// Pixels for reading, row by row without gaps; valid until the frame is next locked or goes.
struct TPixelsView {
    int width = 0, height = 0;
    const unsigned* argb = nullptr;
    const unsigned* begin() const { return argb; }
    const unsigned* end() const { return argb + size_t(width) * size_t(height); }
};

// A frame's texture, made from its pixels on demand and again after a renderer change or a write.
class TFrameTexture {
public:
    TFrameTexture() = default;
    TFrameTexture(const TFrameTexture&) = delete;
    TFrameTexture& operator=(const TFrameTexture&) = delete;
    ~TFrameTexture();
    // The texture of the pixels; premultiplied: colours multiplied by their alpha (for shading).
    SDL_Texture* Get(const TPixelsView& pixels, bool filtered, bool premultiplied);
    // Lets the buffer go once the texture holds the same pixels where they can be read (the software
    // renderer's textures): the texture's pixels stand in for it until GiveBack, which runs by itself
    // before the renderer goes. False, the buffer kept, where that does not hold.
    bool Adopt(TPixmap& buffer);
    void GiveBack();
    // The texture's own pixels while it holds the frame's buffer, else null.
    const unsigned* Adopted() const { return adoptedFrom ? surface : nullptr; }
    // The part of the pixels enlarged or shrunk to w x h the way the software renderer resamples a
    // copy that crosses the render target's edge, kept for the next frames: drawn unscaled, it gives
    // that copy's pixels without a new buffer of its size on every draw. A copy drawn in neither the
    // last presented frame nor the one being drawn goes at the next draw of any picture. Null when it
    // cannot be made.
    SDL_Texture* GetResampled(const TPixelsView& pixels, bool filtered, bool premultiplied, const SDL_Rect& part, int w,
                              int h);
    // The pixels with each one made scale x scale, as nearest-neighbour enlargement makes them, kept so
    // that an enlarged draw is a plain copy, one scale at a time, in the budget of DrawingCopies().
    // Null when it cannot be made or does not fit.
    SDL_Texture* GetEnlarged(const TPixelsView& pixels, bool premultiplied, int scale);
    void Invalidate();
    // The resampled copies kept by all frames.
    static size_t ResampledKept();

private:
    struct TResampled {
        int x, y, partW, partH, w, h;
        SDL_Texture* texture;
        long drawn;  // the present count when it was last drawn
    };
    void Release();
    // Destroys the copies last drawn before the given present count; true when none is left.
    bool DropResampledBefore(long present);
    void ReleaseResampled();
    static void SweepResampled();
    void ReleaseEnlarged();
    SDL_Texture* texture = nullptr;
    const unsigned* surface = nullptr;  // the texture's pixels where they can be read, else null
    TPixmap* adoptedFrom = nullptr;     // the buffer let go for them
    int generation = -1;
    bool stale = true;
    std::vector<TResampled> resampled;  // newest last
    int resampledGeneration = -1;
    bool enlargedKept = false;  // an enlarged copy may be kept in the drawing's copies
};

// What a frame's alpha holds: every pixel opaque, every pixel opaque or clear, or anything between.
enum class TAlphaKind { unknown, opaque, binary, partial };

struct TImageFrame {
    // Empty while the texture holds the pixels for it: read them through ImgFramePixels.
    std::shared_ptr<TPixmap> buffer;
    int locks = 0;            // locks not yet unlocked: the buffer stays while any is open
    bool written = false;     // locked after its texture held the pixels: written often, it keeps its buffer
    TAlphaKind alphaKind = TAlphaKind::unknown;  // found when first asked, again after a write
    std::unique_ptr<TFrameTexture> texture = std::make_unique<TFrameTexture>();
    std::unique_ptr<TFrameTexture> shadeTexture = std::make_unique<TFrameTexture>();
    unsigned version = 0;  // counts the unlocks: pictures made from the pixels compare it
};

struct TImage {
    int width = 0, height = 0;
    int flags = 0;
    float handleX = 0, handleY = 0;
    std::vector<TImageFrame> frames;
};
using TImagePtr = std::shared_ptr<TImage>;

// The flags used when a call passes -1; set to 0 at start-up.
void ImgSetDefaultFlags(int flags);
int ImgDefaultFlags();
// Images loaded while automatic centring is on get their handle at the centre, else at (0,0).
void ImgSetAutoCenter(bool on);
bool ImgAutoCenter();
// The RGB colour that masked images turn transparent.
void ImgSetMaskColor(int r, int g, int b);
void ImgGetMaskColor(int& r, int& g, int& b);

// A PNG file (or "incbin::" name) as a one-frame image; null when missing, corrupt or empty.
TImagePtr ImgLoad(const std::string& path, int flags = IMG_DEFAULT_FLAGS);
// Why ImgLoad of the path gives null, in a few words: the file layer's reason ("not a regular file",
// "more than ... bytes", "No such file or directory"), "empty", "not a PNG", "too large: ...", "cut
// short or damaged"; empty when it loads.
std::string ImgLoadFailure(const std::string& path);
// `count` frames of cellW x cellH cut row by row from the picture, starting at cell `first`; null when
// the file fails or the picture holds fewer cells.
TImagePtr ImgLoadCells(const std::string& path, int cellW, int cellH, int first, int count,
                       int flags = IMG_DEFAULT_FLAGS);
// A blank image, every pixel transparent; null for sizes or counts below 1.
TImagePtr ImgCreate(int width, int height, int frames = 1, int flags = IMG_DEFAULT_FLAGS);
// An image of frames made from pixmaps of one size (grabs, generated pictures).
TImagePtr ImgFromPixmaps(std::vector<TPixmap> frames, int flags = IMG_DEFAULT_FLAGS);

int ImgWidth(const TImagePtr& image);
int ImgHeight(const TImagePtr& image);
int ImgFrameCount(const TImagePtr& image);
void ImgCenterHandle(const TImagePtr& image);
void ImgSetHandle(const TImagePtr& image, float x, float y);
void ImgGetHandle(const TImagePtr& image, float& x, float& y);

// The frame's pixels for reading and writing until ImgUnlock; null for a missing image or frame.
std::shared_ptr<TPixmap> ImgLock(const TImagePtr& image, int frame);
// Makes writes since the lock visible in later draws.
void ImgUnlock(const TImagePtr& image, int frame);
// The frame's pixels for reading, wherever they are kept.
TPixelsView ImgFramePixels(const TImageFrame& frame);
TPixelsView ImgPixelsView(const TPixmap& pixmap);
// 0xAARRGGBB; 0 outside the pixmap, writes outside are ignored.
unsigned ImgReadPixel(const std::shared_ptr<TPixmap>& pixmap, int x, int y);
void ImgWritePixel(const std::shared_ptr<TPixmap>& pixmap, int x, int y, unsigned argb);
// Writes the pixmap as PNG at zlib level 0..9; false when it cannot be written.
bool ImgSavePng(const std::shared_ptr<TPixmap>& pixmap, const std::string& path, int compression);

// Turns pixels of the current mask colour transparent.
void ApplyMaskColor(TPixmap& pixels);
// The texture of a frame for drawing (null without a renderer or for a bad frame).
SDL_Texture* ImgFrameTexture(const TImagePtr& image, int frame, bool premultiplied);
// The frame enlarged by a whole factor (see TFrameTexture::GetEnlarged).
SDL_Texture* ImgFrameEnlarged(const TImagePtr& image, int frame, bool premultiplied, int scale);
// The kind of the frame's alpha; partial for a bad frame.
TAlphaKind ImgFrameAlphaKind(const TImagePtr& image, int frame);
// The frame's part resampled to w x h (see TFrameTexture::GetResampled).
SDL_Texture* ImgFrameResampled(const TImagePtr& image, int frame, bool premultiplied, const SDL_Rect& part, int w,
                               int h);
