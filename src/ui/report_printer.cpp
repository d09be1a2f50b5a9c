/*
 * Draws the documents layer's page descriptions with QPainter, scaled from the fixed page size
 * onto an image, a preview or a printer sheet, and runs the report's preview and print commands.
 * PaintReportPage sets up the scale, the white sheet and the clip, then hands a
 * QPainterPageSurface to PaintPrintedPage, which calls back for rules, texts and embedded
 * canvases; every output path goes through it. ReportPrinter fills pages from the store and hides
 * the results, design-conditions and ground-diagram windows while it previews or prints. It shows
 * the first two again afterwards, also when printing throws.
 */
#include "ui/report_printer.h"

#include <functional>

#include <QFontMetricsF>
#include <QPainter>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "documents/page_painter.h"
#include "ui/qpainter_canvas.h"
#include "ui/qt_dialogs.h"
#include "ui/qt_text.h"
#include "ui/window_placement.h"

namespace stelvar::ui {
namespace {

// A one-pixel, flat-capped black line; with antialiasing off it stays on whole pixels without grey
// edges.
QPen RulePen() {
    QPen pen(Qt::black);
    pen.setWidthF(1.0);
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

// The page placement (documents/page_painter.h) on a QPainter in page pixels: rules on
// whole pixels without antialiasing, texts in the installed Japanese faces.
class QPainterPageSurface : public PageSurface {
public:
    explicit QPainterPageSurface(QPainter& painter) : painter_(painter) {}

    // UseRulePen saves the painter and each rule restores it, so the pen, brush and antialiasing
    // go back to the page's settings for the texts.
    void Rule(CanvasPoint from, CanvasPoint to) override {
        UseRulePen();
        painter_.drawLine(QPointF(from.X, from.Y), QPointF(to.X, to.Y));
        painter_.restore();
    }
    void RuleRectangle(const CanvasRect& rect) override {
        UseRulePen();
        painter_.drawRect(QRectF(rect.Left, rect.Top, rect.Width(), rect.Height()));
        painter_.restore();
    }
    void SetFont(std::string_view systemName, int pixelHeight) override {
        // Only remembers the face: Text applies it, and TextWidth measures with it against the
        // painter's device, so widths match what is drawn.
        font_ = QtFont(systemName, pixelHeight);
    }
    double TextWidth(std::string_view text) override {
        return QFontMetricsF(font_, painter_.device()).horizontalAdvance(ToQString(text));
    }
    void Text(std::string_view text, CanvasPoint at, CanvasPoint origin, double narrower) override {
        painter_.setFont(font_);
        painter_.setPen(Qt::black);
        // With no offset and no condensing the text is drawn directly, without a save and restore.
        if (origin == CanvasPoint{} && narrower == 1.0) {
            painter_.drawText(QPointF(at.X, at.Y), ToQString(text));
            return;
        }
        painter_.save();
        // `at` is taken relative to `origin`, and the horizontal scale applies after the shift, so
        // a text narrowed to 0.8 with at.X of 100 lands 80 pixels right of the origin.
        painter_.translate(origin.X, origin.Y);
        if (narrower != 1.0) painter_.scale(narrower, 1.0);
        painter_.drawText(QPointF(at.X, at.Y), ToQString(text));
        painter_.restore();
    }
    void WithCanvasAt(double left, double top, const std::function<void(Canvas&)>& draw) override {
        // The canvas draws in its own coordinates starting at (left, top); the restore undoes the
        // shift once `draw` returns.
        painter_.save();
        painter_.translate(left, top);
        QPainterCanvas canvas(painter_);
        draw(canvas);
        painter_.restore();
    }

private:
    void UseRulePen() {
        painter_.save();
        painter_.setRenderHint(QPainter::Antialiasing, false);
        painter_.setPen(RulePen());
        painter_.setBrush(Qt::NoBrush);
    }

    QPainter& painter_;
    QFont font_;
};

QString PrinterDescription(const QPrinter& printer) {
    // Names the PDF file for PDF output, otherwise the printer, for the error messages.
    if (printer.outputFormat() == QPrinter::PdfFormat)
        return QStringLiteral("the file '%1'").arg(printer.outputFileName());
    return QStringLiteral("the printer '%1'").arg(printer.printerName());
}

}  // namespace

void PaintReportPage(QPainter& painter, const PrintedPage& page, const QRectF& target) {
    // The smaller ratio keeps the page's proportions: a 1588 × 3000 target gives min(2, 2.67) = 2,
    // so the page covers 1588 × 2246 at the target's top-left.
    const double scale = std::min(target.width() / kPrintedPageWidth, target.height() / kPrintedPageHeight);
    // Also stops a zero or negative target, or a NaN ratio, from painting anything.
    if (!(scale > 0)) return;
    painter.save();
    painter.translate(target.topLeft());
    painter.scale(scale, scale);
    const QRectF sheet(0, 0, kPrintedPageWidth, kPrintedPageHeight);
    painter.fillRect(sheet, Qt::white);
    // IntersectClip keeps any clip the caller set, and nothing drawn spills past the sheet.
    painter.setClipRect(sheet, Qt::IntersectClip);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);

    QPainterPageSurface surface(painter);
    PaintPrintedPage(page, surface);
    // Gives the caller back its transform, clip and render hints.
    painter.restore();
}

QImage RenderReportPage(const PrintedPage& page, QSize size) {
    // RGB32 has no alpha channel, so the image is filled white before painting.
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    PaintReportPage(painter, page, QRectF(QPointF(0, 0), QSizeF(size)));
    painter.end();
    return image;
}

void PrepareReportPrinter(QPrinter& printer) {
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    // With the full page, device coordinates start at the paper's corner instead of the printable
    // area's, which is why PrintReportPages maps each page onto the whole paperRect.
    printer.setFullPage(true);
}

void PrintReportPages(QPrinter& printer, const std::vector<PrintedPage>& pages) {
    // An empty list starts no job.
    if (pages.empty()) return;
    // A printer left in PDF format without a file name has neither a printer nor a file, so the
    // job is refused before it begins.
    if (printer.outputFormat() == QPrinter::PdfFormat && printer.outputFileName().isEmpty())
        throw PrintError("Printing failed: no printer is selected and no output file is given.");
    QPainter painter;
    if (!painter.begin(&printer))
        throw PrintError(FromQString(QStringLiteral("Printing failed: %1 could not be opened.")
                                         .arg(PrinterDescription(printer))));
    // One target serves every sheet: the paper in device pixels, since every page is A4 portrait.
    const QRectF sheet(QPointF(0, 0), printer.paperRect(QPrinter::DevicePixel).size());
    for (std::size_t i = 0; i < pages.size(); ++i) {
        // newPage is called only between pages, because begin has already opened the first sheet;
        // on failure the painter is ended before the throw so the job is closed.
        if (i > 0 && !printer.newPage()) {
            painter.end();
            throw PrintError(FromQString(QStringLiteral("Printing failed: %1 did not take page %2.")
                                             .arg(PrinterDescription(printer))
                                             .arg(pages[i].Number)));
        }
        PaintReportPage(painter, pages[i], sheet);
    }
    // end reports whether the job completed; false becomes a PrintError.
    if (!painter.end())
        throw PrintError(FromQString(QStringLiteral("Printing failed: %1 could not be finished.")
                                         .arg(PrinterDescription(printer))));
}

// ---------------------------------------------------------------------------------------

ReportPrinter::ReportPrinter(const ResultsStore& store, const SlabMenu& slabs, QPrinter& printer,
                             QWidget* parent)
    : store_(store), slabs_(slabs), printer_(printer), parent_(parent) {}

void ReportPrinter::SetWindows(QWidget* results, QWidget* conditions, QWidget* groundDiagram) {
    results_ = results;
    conditions_ = conditions;
    groundDiagram_ = groundDiagram;
}

PrintedPage ReportPrinter::Page(int number) const { return FilledReportPage(number, store_, slabs_); }

void ReportPrinter::HideWindows() {
    // A QPointer whose window was destroyed reads as null and is skipped.
    for (QWidget* w : {results_.data(), conditions_.data(), groundDiagram_.data()})
        if (w != nullptr) w->hide();
}

void ReportPrinter::ShowWindowsAgain() {
    // The ground-constant diagram stays hidden.
    for (QWidget* w : {results_.data(), conditions_.data()})
        if (w != nullptr) w->show();
}

void ReportPrinter::PreviewPage(int number) { PreviewPage(Page(number)); }

void ReportPrinter::PreviewPage(const PrintedPage& page) {
    HideWindows();
    // Prepared again on each preview, so it shows A4 portrait whatever the shared printer was last
    // set to.
    PrepareReportPrinter(printer_);
    QPrintPreviewDialog dialog(&printer_, DialogOwner(parent_));
    dialog.setWindowTitle(ToQString(page.Title));
    // Large enough to read a page at its width: most of the screen's height, an A4
    // page's proportions plus the controls.
    const QRect area = AvailableArea(dialog.parentWidget() != nullptr ? *dialog.parentWidget() : dialog);
    if (!area.isEmpty()) {
        const int height = area.height() * 9 / 10;
        const int width = std::min(area.width() * 9 / 10, std::max(640, height * 3 / 4));
        dialog.resize(width, height);
        dialog.move(area.center() - QPoint(width / 2, height / 2));
    }
    // When the preview widget is found among the dialog's children, it opens fitted to the page
    // width.
    if (auto* view = dialog.findChild<QPrintPreviewWidget*>()) view->setZoomMode(QPrintPreviewWidget::FitToWidth);
    // The preview asks for the page each time it redraws; `page` is captured by reference and is
    // used only while the local dialog exists.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&page](QPrinter* device) {
        QPainter painter(device);
        PaintReportPage(painter, page, QRectF(QPointF(0, 0), device->paperRect(QPrinter::DevicePixel).size()));
    });
    // A runner set by SetPreviewRunner replaces exec.
    if (runPreview_) {
        runPreview_(dialog);
    } else {
        dialog.exec();
    }
    ShowWindowsAgain();
}

bool ReportPrinter::PreviewMenuItem(std::string_view menuItem) {
    // A menu item that names no page previews nothing and returns false.
    const std::optional<int> page = PreviewMenuPage(menuItem);
    if (!page) return false;
    PreviewPage(*page);
    return true;
}

void ReportPrinter::PrintPage(int number, QPrinter& printer) {
    PrepareReportPrinter(printer);
    // No window is hidden: this is a job of its own on the given printer.
    PrintReportPages(printer, {Page(number)});
}

std::vector<int> ReportPrinter::PrintAll(const ControlSource& conditions, Dialogs& dialogs) {
    // A box without a number stops the command before the question is placed and asked.
    ReadSlabMenuConditions(conditions);
    // Only the desktop dialogs can be placed; any other Dialogs is asked without a position.
    if (auto* desktop = dynamic_cast<QtDialogs*>(&dialogs))
        desktop->PlaceNextAt(QPoint(kPrintAllQuestionLeft, kPrintAllQuestionTop));
    const std::optional<std::vector<int>> numbers = AskPrintAll(conditions, dialogs);
    // On No, returns an empty list with the windows untouched.
    if (!numbers) return {};

    HideWindows();
    try {
        std::vector<PrintedPage> pages;
        // The one extra slot is room for a leading page.
        pages.reserve(numbers->size() + 1);
        if (leadingPage_) pages.push_back(*leadingPage_);
        for (int n : *numbers) pages.push_back(Page(n));
        PrepareReportPrinter(printer_);
        PrintReportPages(printer_, pages);
    } catch (...) {
        ShowWindowsAgain();
        throw;
    }
    // The closing message appears while the windows are still hidden; they show after it is
    // answered.
    dialogs.Info(kPrintAllClosing);
    ShowWindowsAgain();
    return *numbers;
}

std::size_t ReportPrinter::PrintPages(
    const ControlSource& conditions, Dialogs& dialogs,
    const std::function<std::vector<PrintedPage>(const std::vector<int>&)>& pagesFor) {
    ReadSlabMenuConditions(conditions);
    if (auto* desktop = dynamic_cast<QtDialogs*>(&dialogs))
        desktop->PlaceNextAt(QPoint(kPrintAllQuestionLeft, kPrintAllQuestionTop));
    const std::optional<std::vector<int>> numbers = AskPrintAll(conditions, dialogs);
    if (!numbers) return 0;

    HideWindows();
    std::size_t printed = 0;
    try {
        // pagesFor runs inside the try, so an exception while building the pages also shows the
        // windows again.
        const std::vector<PrintedPage> pages = pagesFor(*numbers);
        PrepareReportPrinter(printer_);
        PrintReportPages(printer_, pages);
        // Counts sheets, not the numbers asked: a summary page plus several cases' pages gives
        // more sheets than numbers.
        printed = pages.size();
    } catch (...) {
        ShowWindowsAgain();
        throw;
    }
    dialogs.Info(kPrintAllClosing);
    ShowWindowsAgain();
    return printed;
}

std::size_t ReportPrinter::PrintPair(const PairDocuments& pair, const ControlSource& conditions,
                                     Dialogs& dialogs) {
    // The lambda captures by reference and is called only within PrintPages, before it returns.
    return PrintPages(conditions, dialogs,
                      [&](const std::vector<int>& numbers) { return PairPrintedPages(pair, numbers, slabs_); });
}

std::size_t ReportPrinter::PrintCases(const PrintedPage& summary, const std::vector<const ResultsStore*>& stores,
                                      const ControlSource& conditions, Dialogs& dialogs) {
    return PrintPages(conditions, dialogs, [&](const std::vector<int>& numbers) {
        return CasesPrintedPages(summary, stores, numbers, slabs_);
    });
}

}  // namespace stelvar::ui
