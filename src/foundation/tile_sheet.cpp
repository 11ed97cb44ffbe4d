#include "foundation/tile_sheet.hpp"

#include <algorithm>
#include <vector>

namespace {

struct TSheet {
    std::weak_ptr<TImage> source;
    int frame, scale, columns, rows;
    unsigned version;
    TImagePtr sheet;
};

// A few sheets live at once (the scanlines and a level's tiled layers); the oldest goes first.
constexpr size_t kMaxSheets = 16;
std::vector<TSheet> sheets;

TImagePtr MakeSheet(const TPixelsView& cell, int flags, int scale, int columns, int rows) {
    TPixmap out;
    out.width = cell.width * scale * columns;
    out.height = cell.height * scale * rows;
    out.argb.resize(size_t(out.width) * size_t(out.height));
    for (int y = 0; y < out.height; ++y) {
        const unsigned* from = &cell.argb[size_t((y / scale) % cell.height) * size_t(cell.width)];
        unsigned* to = &out.argb[size_t(y) * size_t(out.width)];
        for (int x = 0; x < out.width; ++x) to[x] = from[(x / scale) % cell.width];
    }
    std::vector<TPixmap> frames;
    frames.push_back(std::move(out));
    // The cell's mask was applied when it was loaded; the sheet keeps its pixels as they are.
    return ImgFromPixmaps(std::move(frames), flags & ~IMG_MASKED);
}

}  // namespace

void DropTileSheetsOfGoneImages() {
    std::erase_if(sheets, [](const TSheet& s) { return s.source.expired(); });
}

TImagePtr TileSheet(const TImagePtr& image, int frame, int scale, int columns, int rows) {
    if (!image || frame < 0 || frame >= int(image->frames.size()) || scale < 1 || columns < 1 || rows < 1)
        return nullptr;
    const TImageFrame& f = image->frames[size_t(frame)];
    DropTileSheetsOfGoneImages();
    auto same = std::find_if(sheets.begin(), sheets.end(), [&](const TSheet& s) {
        return s.source.lock() == image && s.frame == frame && s.scale == scale && s.columns == columns &&
               s.rows == rows;
    });
    if (same != sheets.end()) {
        if (same->version == f.version) return same->sheet;
        sheets.erase(same);  // the frame was written since
    }
    if (sheets.size() >= kMaxSheets) sheets.erase(sheets.begin());
    TImagePtr sheet = MakeSheet(ImgFramePixels(f), image->flags, scale, columns, rows);
    sheets.push_back({image, frame, scale, columns, rows, f.version, sheet});
    return sheet;
}
