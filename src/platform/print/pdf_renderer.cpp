#include "platform/print/pdf_renderer.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/text.h"
#include "platform/print/printers.h"
#include "platform/print/roll.h"

#if __has_include(<QtGui/QPdfWriter>)
#include <QCoreApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QMarginsF>
#include <QObject>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringLiteral>
#include <Qt>
#include <QtGlobal>
#include <initializer_list>
#include <system_error>
#include <utility>

#include "platform/print/printer.h"
#define PELK_PRINT_HAS_QT 1
#endif

namespace pelk::print::detail {

namespace {

// Dynamic initialisation runs on the thread that starts the program: the only thread allowed
// to make the application object.
const std::thread::id kStartThread = std::this_thread::get_id();

bool isMonospaced(std::string_view legacyName) {
    std::string n = core::text::lower(legacyName);
    for (std::string_view w : {"courier", "mono", "console", "fixed", "terminal", "typewriter"}) {
        if (n.find(w) != std::string::npos) return true;
    }
    return false;
}

}  // namespace

std::atomic<bool>& rendererReady() {
    static std::atomic<bool> ready{false};
    return ready;
}

std::string substituteFont(std::string_view legacyName) {
    return isMonospaced(legacyName) ? "DejaVu Sans Mono" : "DejaVu Sans";
}

#ifdef PELK_PRINT_HAS_QT

namespace {

constexpr double kMarginPoints = 18;  // a quarter inch: what receipt and page printers both can reach

int dotsPerInch(int printQuality) {
    if (printQuality > 0) return std::clamp(printQuality, 72, 1200);
    switch (printQuality) {
        case -1:
            return 150;
        case -2:
            return 200;
        case -4:
            return 600;
        default:
            return 300;
    }
}

// QPdfWriter needs a GUI application for its fonts. The Qt host makes one at start; a
// headless run (tests, road scripts) gets one here, drawn off screen when there is no display.
std::string ensureApplication() {
    if (auto* app = QCoreApplication::instance()) {
        return qobject_cast<QGuiApplication*>(app) ? std::string() : "The program has no GUI application for fonts.";
    }
    if (std::this_thread::get_id() != kStartThread) return "Printing must start on the program's main thread.";
    if (!std::getenv("QT_QPA_PLATFORM") && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
    }
    static int argc = 1;
    static char name[] = "pelkpos";
    static std::array<char*, 2> argv{name, nullptr};
    // Never destroyed: tearing Qt down among the program's static destructors is not safe.
    new QGuiApplication(argc, argv.data());
    return {};
}

// The print server names papers its own way ("A4", "iso_a4_210x297mm", "na_letter_8.5x11in").
QPageSize::PageSizeId pageSizeFor(std::string_view paper) {
    std::string p = core::text::lower(paper);
    static const std::array<std::pair<std::string_view, QPageSize::PageSizeId>, 11> kKnown{{
        {"a3", QPageSize::A3},
        {"a4", QPageSize::A4},
        {"a5", QPageSize::A5},
        {"a6", QPageSize::A6},
        {"b5", QPageSize::B5},
        {"letter", QPageSize::Letter},
        {"legal", QPageSize::Legal},
        {"executive", QPageSize::Executive},
        {"tabloid", QPageSize::Tabloid},
        {"ledger", QPageSize::Ledger},
        {"folio", QPageSize::Folio},
    }};
    std::string_view key = p;
    if (key.starts_with("iso_") || key.starts_with("na_") || key.starts_with("jis_")) {
        key.remove_prefix(key.find('_') + 1);
        key = key.substr(0, key.find('_'));
    }
    for (auto [name, id] : kKnown) {
        if (key == name) return id;
    }
    return QPageSize::Letter;
}

QFont fontFor(const PrintedLine& line) {
    QFont f;
    // The Chinese font comes second, for the characters the first one lacks.
    f.setFamilies({QString::fromStdString(substituteFont(line.fontName)), QStringLiteral("WenQuanYi Micro Hei")});
    f.setStyleHint(isMonospaced(line.fontName) ? QFont::TypeWriter : QFont::SansSerif);
    f.setPointSizeF(line.fontSize > 0 ? line.fontSize : 10);
    f.setBold(line.bold);
    // Letters drawn one by one: a ligature ("ffi") would leave the PDF's text without its word.
    // Scripts whose letters must be joined are shaped all the same.
    f.setStyleStrategy(QFont::PreferNoShaping);
    return f;
}

}  // namespace

std::string prepareRenderer() { return ensureApplication(); }

std::string renderPdf(const std::vector<PrintedLine>& lines, int printQuality, const std::filesystem::path& file,
                      const std::string& title, std::string_view paper) {
    if (std::string why = ensureApplication(); !why.empty()) return why;
    QPdfWriter writer(QString::fromStdString(file.string()));
    writer.setPageSize(QPageSize(pageSizeFor(paper)));
    writer.setPageMargins(QMarginsF(kMarginPoints, kMarginPoints, kMarginPoints, kMarginPoints), QPageLayout::Point);
    writer.setResolution(dotsPerInch(printQuality));
    writer.setCreator(QStringLiteral("Pelk POS"));
    writer.setTitle(QString::fromStdString(title));

    QPainter painter;
    if (!painter.begin(&writer)) return "Cannot write " + file.string();
    const double pageHeight = writer.height();
    const double pageWidth = writer.width();
    double y = 0;
    // A folio prints hundreds of lines in three or four styles: each style's font and metrics are
    // made once.
    struct Style {
        std::string name;
        double size;
        bool bold;
        QFont font;
        std::optional<QFontMetricsF> metrics;
    };
    std::vector<Style> styles;
    auto styleOf = [&](const PrintedLine& line) -> Style& {
        for (Style& s : styles)
            if (s.size == line.fontSize && s.bold == line.bold && s.name == line.fontName) return s;
        Style& s = styles.emplace_back(Style{line.fontName, line.fontSize, line.bold, fontFor(line), std::nullopt});
        s.metrics.emplace(s.font, &writer);
        return s;
    };
    painter.setPen(Qt::black);
    for (const auto& line : lines) {
        Style& style = styleOf(line);
        QFont font = style.font;
        const QString text = QString::fromStdString(line.text);
        double wide = style.metrics->horizontalAdvance(text);
        std::optional<QFontMetricsF> shrunk;
        // A line that would run off the paper is drawn smaller, never cut: the folio's rules
        // are wider than a page's printable width in the size the screens print them.
        for (int tries = 0; tries < 4 && wide > pageWidth; ++tries) {
            font.setPointSizeF(font.pointSizeF() * pageWidth / wide * 0.995);
            shrunk.emplace(font, &writer);
            wide = shrunk->horizontalAdvance(text);
        }
        const QFontMetricsF& fm = shrunk ? *shrunk : *style.metrics;
        const double height = fm.lineSpacing();
        if (y > 0 && y + height > pageHeight) {
            writer.newPage();
            y = 0;
        }
        const double baseline = y + fm.ascent();
        painter.setFont(font);
        painter.drawText(QPointF(0, baseline), text);
        if (line.underline) {
            // Drawn by hand: the folio draws its rules as underlined blanks, which a text
            // underline leaves out at the end of a line.
            const double thickness = std::max(fm.lineWidth(), 1.0);
            painter.fillRect(QRectF(0, baseline + fm.underlinePos(), wide, thickness), Qt::black);
        }
        y += height;
    }
    if (!painter.end()) return "Cannot write " + file.string();
    return {};
}

std::optional<RasterImage> rasterLine(std::string_view text, int maxDots, int heightDots, bool bold,
                                      double widthScale) {
    if (!ensureApplication().empty() || maxDots < 8 || heightDots < 8) return std::nullopt;
    QFont f;
    f.setFamilies({QStringLiteral("DejaVu Sans Mono"), QStringLiteral("WenQuanYi Micro Hei")});
    f.setStyleHint(QFont::TypeWriter);
    // 20 pixels of this font make the 12 dots of a column; the rest of the height is the gap.
    f.setPixelSize(std::max(8, heightDots * 20 / 24));
    f.setBold(bold);
    const QFontMetricsF fm(f);
    const double stretch = widthScale * 24.0 / heightDots;
    // Each character in the columns the roll gives it, as the printer's own font places them:
    // an amount drawn here ends where the text lines' amounts end, whatever glyphs precede it.
    const std::u32string chars = decodeUtf8(text);
    const double column = 12.0 * widthScale;
    const double wide = columnsOf(chars) * column;
    const double squeeze = wide > maxDots ? maxDots / wide : 1.0;
    const int width = std::max(8, std::min(maxDots, static_cast<int>(std::ceil(wide * squeeze))));
    const int widthBytes = (width + 7) / 8;
    QImage image(widthBytes * 8, heightDots, QImage::Format_Grayscale8);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        painter.setFont(f);
        painter.setPen(Qt::black);
        const double baseline = (heightDots - fm.height()) / 2 + fm.ascent();
        int at = 0;
        for (char32_t c : chars) {
            const int cols = columnsOf(c);
            if (cols == 0) continue;
            const QString glyph = QString::fromUcs4(&c, 1);
            const double advance = fm.horizontalAdvance(glyph);
            // A glyph wider or narrower than its columns is scaled to them.
            const double scale = advance > 0 ? cols * column / advance : stretch;
            painter.save();
            painter.scale(squeeze, 1.0);
            painter.translate(at * column, 0);
            painter.scale(scale, 1.0);
            painter.drawText(QPointF(0, baseline), glyph);
            painter.restore();
            at += cols;
        }
    }
    RasterImage out{widthBytes, heightDots, std::string(static_cast<std::size_t>(widthBytes * heightDots), '\0')};
    for (int y = 0; y < heightDots; ++y) {
        const uchar* row = image.constScanLine(y);
        for (int x = 0; x < widthBytes * 8; ++x) {
            if (row[x] < 128)
                out.dots[static_cast<std::size_t>(y * widthBytes + x / 8)] |= static_cast<char>(0x80 >> (x % 8));
        }
    }
    return out;
}

#else

std::optional<RasterImage> rasterLine(std::string_view, int, int, bool, double) { return std::nullopt; }

std::string prepareRenderer() { return "This program was built without its PDF renderer."; }

std::string renderPdf(const std::vector<PrintedLine>&, int, const std::filesystem::path&, const std::string&,
                      std::string_view) {
    return "This program was built without its PDF renderer.";
}

#endif

}  // namespace pelk::print::detail

namespace pelk::print {

void warmUp() {
    if (detail::rendererReady().exchange(true)) return;
    if (!detail::prepareRenderer().empty()) {
        detail::rendererReady() = false;  // the first printout tells why it cannot be drawn
        return;
    }
    // A page in the fonts and sizes the printouts use, drawn and thrown away: the first page and
    // end of the engine, the first font engines and their widths are paid for here, by nobody
    // waiting.
    detail::runInOrder([] {
        std::error_code ec;
        std::filesystem::path file =
            std::filesystem::temp_directory_path(ec) / ("pelk-warm-" + std::to_string(::getpid()) + ".pdf");
        std::vector<PrintedLine> lines;
        for (const char* font : {"Courier New", "MS Sans Serif"})
            for (double size : {8.0, 10.0, 12.0})
                for (bool bold : {false, true})
                    lines.push_back({"Room Charge 101  1  $89.00  0123456789 \u623f\u95f4", font, size, bold, bold});
        (void)detail::renderPdf(lines, 0, file, "warm-up");
        std::filesystem::remove(file, ec);
        // The fonts' statics were made on this thread, after the first drain at the end was
        // registered: they must outlive the drawings still running at the end.
        std::atexit(detail::drainJobsAtExit);
        return std::string();
    });
}

}  // namespace pelk::print
