/*
 * Builds a review image from every PNG under gameDir whose relative path contains filter, except
 * files named bezel.png. Paths are sorted, each image is loaded and scaled, and a first pass
 * shelf-packs the cells into an 1800-pixel-wide sheet. The packing runs before the canvas exists
 * because the sheet height depends on it. A second pass draws each cell's checker ground, magenta
 * frame, image and label, then encodes and writes the sheet.
 */
#include "art/contact_sheet.hpp"

#include <algorithm>
#include <cctype>
#include <vector>

#include "art/lettering.hpp"
#include "art/png_file.hpp"

namespace fs = std::filesystem;

namespace {

struct TEntry {
    std::string label;
    TCanvas shown;
};

// Small images are enlarged, big ones reduced, so that every picture is legible in a cell of about 400 px.
TCanvas ShownAt(const TCanvas& img) {
    int side = std::max(img.Width(), img.Height());
    // The factor is 200/side, clamped to 1..4: 32 px gives 4, 100 gives 2, 300 gives 1.
    if (side <= 400) return img.Enlarged(std::max(1, std::min(4, 200 / side)));
    // Larger images sample every d-th pixel, with d = ceil(side/400). A 1000-px side gives d = 3
    // and 333 px.
    int d = (side + 399) / 400;
    TCanvas out(std::max(1, img.Width() / d), std::max(1, img.Height() / d));
    for (int y = 0; y < out.Height(); ++y)
        for (int x = 0; x < out.Width(); ++x) out.Set(x, y, img.Get(x * d, y * d));
    return out;
}

std::string LabelOf(const std::string& path, const TCanvas& img) {
    std::string s = path;
    const std::string prefix = "media/images/";
    if (s.rfind(prefix, 0) == 0) s = s.substr(prefix.size());
    for (char& c : s) c = char(std::toupper((unsigned char)c));
    // The size is the file's own size, not the scaled size shown.
    return s + " " + std::to_string(img.Width()) + "x" + std::to_string(img.Height());
}

}  // namespace

void WriteContactSheet(const TAssetContext& ctx, const fs::path& sheet, const std::string& filter) {
    std::vector<std::string> paths;
    for (const auto& e : fs::recursive_directory_iterator(ctx.gameDir)) {
        if (!e.is_regular_file() || e.path().extension() != ".png") continue;
        std::string rel = fs::relative(e.path(), ctx.gameDir).generic_string();
        if (rel.find(filter) != std::string::npos && e.path().filename() != "bezel.png") paths.push_back(rel);
    }
    // Sorting makes the layout independent of directory iteration order.
    std::sort(paths.begin(), paths.end());
    const TArcadeLettering& font = Lettering(ctx);
    std::vector<TEntry> entries;
    for (const auto& p : paths) {
        TCanvas img = ReadPngFile(ctx.gameDir / p);
        entries.push_back({LabelOf(p, img), ShownAt(img)});
    }
    // Shelf packing: cells left to right, a new shelf when the row is full.
    const int sheetWidth = 1800, gap = 12;
    struct TPlace {
        int x, y;
    };
    std::vector<TPlace> places;
    int x = gap, y = gap, shelf = 0;
    for (const auto& e : entries) {
        // Cell width is the wider of image and label, plus 4 for the frame. Height adds 12 for the
        // label line.
        int w = std::max(e.shown.Width(), font.Width(e.label)) + 4, h = e.shown.Height() + 4 + 12;
        // Wraps when the cell would overrun the right margin, except as a shelf's first cell, so
        // an over-wide cell is still placed. shelf tracks the tallest cell on the current row.
        if (x + w > sheetWidth - gap && x > gap) x = gap, y += shelf + gap, shelf = 0;
        places.push_back({x, y});
        x += w + gap;
        shelf = std::max(shelf, h);
    }
    // A minimum height of 16 keeps the canvas valid when no files match.
    TCanvas out(sheetWidth, std::max(y + shelf + gap, 16), Rgb(8, 8, 12));
    TLetteringStyle label{{Rgb(220, 220, 230)}, 0, 0, 1};
    for (size_t i = 0; i < entries.size(); ++i) {
        const TCanvas& img = entries[i].shown;
        int px = places[i].x, py = places[i].y;
        // The checker of 8-pixel squares fills the image area and the one-pixel band between it
        // and the frame.
        for (int yy = 0; yy < img.Height() + 2; ++yy)
            for (int xx = 0; xx < img.Width() + 2; ++xx)
                out.Set(px + 1 + xx, py + 1 + yy, ((xx / 8 + yy / 8) % 2) ? Rgb(0x18, 0x18, 0x30) : Rgb(0x10, 0x10, 0x20));
        out.Frame(px, py, img.Width() + 4, img.Height() + 4, Rgb(255, 0, 255));
        out.Blit(img, px + 2, py + 2);
        font.Draw(out, entries[i].label, px, py + img.Height() + 6, label);
    }
    WriteBytes(sheet, EncodeArtPng(out));
}
