/*
 * Loads TrueType faces through FreeType from bytes read into memory, and renders glyphs from them
 * on demand. FontLoad reads the file, shares its bytes with other live sizes of the same path,
 * opens a face on them and sets its pixel size and metrics. TFont::Glyph then renders each byte
 * once into a white image whose alpha is the glyph's coverage, and keeps it in the font's map. One
 * FreeType library, made on first use, serves every face.
 */
#include "platform/font.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H

#include <cmath>

#include "platform/embedded.hpp"

namespace {

// Initialised once, on first call. Null when FreeType fails to start, which makes every FontLoad
// fail.
FT_Library Library() {
    static FT_Library library = [] {
        FT_Library made = nullptr;
        if (FT_Init_FreeType(&made) != 0) made = nullptr;
        return made;
    }();
    return library;
}

// The bytes of a font file, shared by every size loaded from it while any of them lives: a face
// never writes to them, and the game opens one file at some twenty sizes.
std::shared_ptr<const std::vector<unsigned char>> SharedFontBytes(const std::string& path,
                                                                   std::vector<unsigned char> read) {
    // Expired entries are pruned on each call, so the map holds only paths with a live font.
    static std::map<std::string, std::weak_ptr<const std::vector<unsigned char>>> live;
    for (auto it = live.begin(); it != live.end();) it = it->second.expired() ? live.erase(it) : std::next(it);
    auto& slot = live[path];
    // An older copy is reused only when its bytes equal the new read, so a file changed on disk
    // gets fresh bytes.
    if (auto shared = slot.lock(); shared && *shared == read) return shared;
    auto made = std::make_shared<const std::vector<unsigned char>>(std::move(read));
    slot = made;
    return made;
}

// Rounds a 26.6 fixed-point value up to whole pixels: 65 (just over one pixel) gives 2.
int Pixels(FT_Pos v26dot6) { return int((v26dot6 + 63) >> 6); }

TGlyph Render(FT_Face face, unsigned char c, bool embolden) {
    TGlyph glyph;
    FT_UInt index = FT_Get_Char_Index(face, c);  // Latin-1 bytes are their own code points
    // A glyph that fails to load or render comes back empty, with zero advance and no image.
    if (FT_Load_Glyph(face, index, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_NORMAL) != 0) return glyph;
    if (embolden) FT_GlyphSlot_Embolden(face->glyph);
    if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) return glyph;
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    glyph.advance = int(std::lround(double(face->glyph->advance.x) / 64.0));
    glyph.left = face->glyph->bitmap_left;
    glyph.top = face->glyph->bitmap_top;
    // Metrics are kept even when there is no grey bitmap, so a space still advances the pen.
    if (bitmap.width == 0 || bitmap.rows == 0 || bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return glyph;
    TPixmap p{int(bitmap.width), int(bitmap.rows), std::vector<unsigned>(size_t(bitmap.width) * bitmap.rows)};
    for (unsigned y = 0; y < bitmap.rows; ++y)
        for (unsigned x = 0; x < bitmap.width; ++x) {
            unsigned coverage = bitmap.buffer[long(y) * bitmap.pitch + x];
            // Coverage 128 gives 0x80FFFFFF.
            p.argb[size_t(y) * bitmap.width + x] = (coverage << 24) | 0xFFFFFFu;
        }
    // Text is never masked; filtering keeps scaled text smooth.
    glyph.image = ImgFromPixmaps({std::move(p)}, IMG_FILTERED);
    return glyph;
}

}  // namespace

TFont::~TFont() {
    if (face) FT_Done_Face(static_cast<FT_Face>(face));
}

const TGlyph& TFont::Glyph(unsigned char c) {
    auto it = glyphs.find(c);
    // Each byte is rendered once. References stay valid because std::map never moves its elements.
    if (it == glyphs.end()) it = glyphs.emplace(c, Render(static_cast<FT_Face>(face), c, embolden)).first;
    return it->second;
}

std::shared_ptr<TFont> FontLoad(const std::string& path, int size, int style) {
    // Sizes outside 1..1000 are refused.
    if (size < 1 || size > 1000 || !Library()) return nullptr;
    std::shared_ptr<TFont> font(new TFont);
    std::vector<unsigned char> bytes;
    if (!ReadMediaBytes(path, bytes) || bytes.empty()) return nullptr;
    font->bytes = SharedFontBytes(path, std::move(bytes));
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(Library(), font->bytes->data(), FT_Long(font->bytes->size()), 0, &face) != 0) return nullptr;
    // The face is stored before the size is set, so a failure after this point still frees it in
    // ~TFont. The destructor frees it before the shared bytes it reads from are released.
    font->face = face;
    if (!FT_IS_SCALABLE(face) || FT_Set_Pixel_Sizes(face, 0, FT_UInt(size)) != 0) return nullptr;
    font->embolden = (style & FONT_BOLD) && !(face->style_flags & FT_STYLE_FLAG_BOLD);
    font->ascent = Pixels(face->size->metrics.ascender);
    font->height = font->ascent + Pixels(-face->size->metrics.descender);
    return font;
}
