/*
 * Draws a label once as PDF and once as PNG from the same millimetre layout. WriteLabel encodes
 * the row key as a QR code and hands it to WritePdf and WritePng, which each make a surface, scale
 * it so that one unit is one millimetre, and call DrawLabel. All sizes and text widths below are
 * therefore in millimetres, whatever the output. Cairo keeps the first error in its objects and
 * turns later calls into no-ops, so the writers ask for the status only at the end.
 */
#include "provisioning/station/label_drawing.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <qrencode.h>

#include <memory>
#include <vector>

namespace telvar {
namespace {

// A PDF surface is measured in points, 72 to the inch: 62 mm becomes about 175.7 points.
constexpr double kPointsPerMm = 72.0 / 25.4;
constexpr double kMarginMm = 1.5;
// The code's own margin in modules, which scanners need around it.
constexpr int kQuietModules = 2;

// The overload is picked by pointer type, so one deleter serves all three C handles through Owned.
struct CairoDeleter {
    void operator()(cairo_t* cairo) const { cairo_destroy(cairo); }
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
    void operator()(QRcode* code) const { QRcode_free(code); }
};
template <class T>
using Owned = std::unique_ptr<T, CairoDeleter>;

// The QR code, square, its top left corner at x, y, size mm wide with its quiet zone.
void DrawCode(cairo_t* cairo, const QRcode& code, double x, double y, double size) {
    // The quiet zone counts on both sides: a code 29 modules wide in 26 mm gives 26 / 33, about
    // 0.79 mm a module.
    const double module = size / (code.width + 2 * kQuietModules);
    cairo_set_source_rgb(cairo, 0, 0, 0);
    for (int row = 0; row < code.width; ++row) {
        for (int column = 0; column < code.width; ++column) {
            // Only the lowest bit of a libqrencode module byte says black or white; the others
            // describe the module's role.
            if ((code.data[row * code.width + column] & 1) != 0) {
                cairo_rectangle(cairo, x + (column + kQuietModules) * module,
                                y + (row + kQuietModules) * module, module, module);
            }
        }
    }
    // The squares are gathered into one path and filled together.
    cairo_fill(cairo);
}

// text, cut with an ellipsis where it would run past width mm at the font set.
std::string Fitted(cairo_t* cairo, std::string text, double width) {
    // Measured with the font and scale current in cairo, so DrawLine sets both face and size
    // before it calls this.
    cairo_text_extents_t extents;
    cairo_text_extents(cairo, text.c_str(), &extents);
    // The advance, not the inked width, is compared, so trailing spaces count too.
    if (extents.x_advance <= width) {
        return text;
    }
    while (!text.empty()) {
        do {  // whole UTF-8 characters only
            text.pop_back();
        } while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80);
        if (!text.empty()) {
            text.pop_back();
        }
        const std::string cut = text + "\u2026";
        cairo_text_extents(cairo, cut.c_str(), &extents);
        if (extents.x_advance <= width) {
            return cut;
        }
    }
    // Reached with an empty text, when not even the ellipsis alone fits.
    return text;
}

// One line of text at the baseline y, size mm high, bold or not.
void DrawLine(cairo_t* cairo, const std::string& text, double x, double y, double width,
              double size, bool bold) {
    cairo_select_font_face(cairo, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cairo, size);
    cairo_move_to(cairo, x, y);
    cairo_show_text(cairo, Fitted(cairo, text, width).c_str());
}

// The label in millimetres, on a white ground: the code on the left, the lines on its right.
void DrawLabel(cairo_t* cairo, const LabelContent& label, const QRcode& code) {
    // The ground has to be painted first: a new RGB24 image starts out black, and a PDF page has
    // no ground of its own.
    cairo_set_source_rgb(cairo, 1, 1, 1);
    cairo_paint(cairo);
    const double codeSize = kLabelHeightMm - 2 * kMarginMm;
    DrawCode(cairo, code, kMarginMm, kMarginMm, codeSize);
    // With a 26 mm code, the text starts at 1.5 + 26 + 1 = 28.5 mm and may be 62 - 28.5 - 1.5 = 32
    // mm wide.
    const double x = kMarginMm + codeSize + 1.0;
    const double width = kLabelWidthMm - x - kMarginMm;
    cairo_set_source_rgb(cairo, 0, 0, 0);
    double y = kMarginMm + 4.0;
    DrawLine(cairo, label.title, x, y, width, 4.0, true);
    y += 1.5;
    for (const std::string& number : label.phoneNumbers) {
        // Baselines fall at 10.6 and 14.2 mm for two numbers, the most that LabelOf gives. The
        // lower lines are placed from the bottom edge, at 23.3 and 26.7 mm, and do not move down
        // for a longer list.
        y += 3.6;
        DrawLine(cairo, number, x, y, width, 3.0, false);
    }
    const double bottom = kLabelHeightMm - kMarginMm - 0.8;
    DrawLine(cairo, label.modemType + "  " + label.date, x, bottom - 3.4, width, 2.6, false);
    DrawLine(cairo, "SHA-256 " + label.digest, x, bottom, width, 2.6, false);
}

std::string CairoProblem(cairo_status_t status, const std::filesystem::path& path) {
    return "cannot write the label " + path.string() + " (" + cairo_status_to_string(status) + ")";
}

std::optional<std::string> WritePdf(const LabelContent& label, const QRcode& code,
                                    const std::filesystem::path& path) {
    const Owned<cairo_surface_t> surface(cairo_pdf_surface_create(
        path.c_str(), kLabelWidthMm * kPointsPerMm, kLabelHeightMm * kPointsPerMm));
    const Owned<cairo_t> cairo(cairo_create(surface.get()));
    cairo_scale(cairo.get(), kPointsPerMm, kPointsPerMm);
    DrawLabel(cairo.get(), label, code);
    cairo_show_page(cairo.get());
    // Finishing writes out the rest of the PDF, so the status is read after it; read earlier, it
    // would miss a failure in those last writes.
    cairo_surface_finish(surface.get());
    const cairo_status_t status = cairo_surface_status(surface.get());
    return status == CAIRO_STATUS_SUCCESS ? std::nullopt
                                          : std::optional(CairoProblem(status, path));
}

std::optional<std::string> WritePng(const LabelContent& label, const QRcode& code,
                                    const std::filesystem::path& path) {
    // About 11.81 pixels per mm; the casts drop the fraction, which makes the picture 732 by 342
    // pixels.
    const double pixelsPerMm = kLabelPngDpi / 25.4;
    const Owned<cairo_surface_t> surface(cairo_image_surface_create(
        CAIRO_FORMAT_RGB24, static_cast<int>(kLabelWidthMm * pixelsPerMm),
        static_cast<int>(kLabelHeightMm * pixelsPerMm)));
    const Owned<cairo_t> cairo(cairo_create(surface.get()));
    cairo_scale(cairo.get(), pixelsPerMm, pixelsPerMm);
    // Sharp module edges, so that the code scans from the picture as from the print.
    cairo_set_antialias(cairo.get(), CAIRO_ANTIALIAS_NONE);
    DrawLabel(cairo.get(), label, code);
    cairo_surface_flush(surface.get());
    const cairo_status_t status = cairo_surface_write_to_png(surface.get(), path.c_str());
    return status == CAIRO_STATUS_SUCCESS ? std::nullopt
                                          : std::optional(CairoProblem(status, path));
}

}  // namespace

std::optional<std::string> WriteLabel(const LabelContent& label, const std::filesystem::path& pdf,
                                      const std::filesystem::path& png) {
    // Version 0 lets libqrencode take the smallest symbol that holds the key at level M, so a
    // longer key means smaller modules in the same square.
    const Owned<QRcode> code(QRcode_encodeString8bit(label.rowKey.c_str(), 0, QR_ECLEVEL_M));
    if (!code) {
        return "cannot make the label's QR code of " + label.rowKey;
    }
    // A failed PDF ends the work before the PNG is begun; a failed PNG leaves the finished PDF in
    // place.
    if (auto problem = WritePdf(label, *code, pdf)) {
        return problem;
    }
    return WritePng(label, *code, png);
}

}  // namespace telvar
