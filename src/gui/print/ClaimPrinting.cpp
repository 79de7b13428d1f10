#include "gui/print/ClaimPrinting.h"

#include "render/PageRenderer.h"
#include "render/PrintPaper.h"
#include "gui/common/MessageBox.h"
#include "core/document/AppSettings.h"
#include "core/document/ApplyCopy.h"
#include "core/claim/CNorvaneDoc.h"
#include "gui/main/DocumentActions.h"
#include "gui/print/PrintedTripsQuestion.h"
#include "core/base/Clock.h"
#include "core/claim/PrintedTrips.h"
#include "core/journal/UserJournal.h"

#include <QPageRanges>
#include <QPaintEngine>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include <algorithm>

namespace kesora {

namespace {

QList<int> allPages(int pageCount)
{
    QList<int> pages;
    for (int page = 1; page <= pageCount; ++page)
        pages.append(page);
    return pages;
}

/// The pages the user chose of a run of pageCount pages, in printing order: a page range from
/// the print dialog, else every page.
QList<int> chosenPages(const QPrinter &printer, int pageCount)
{
    QList<int> pages = allPages(pageCount);
    const QPageRanges ranges = printer.pageRanges();
    if (printer.printRange() == QPrinter::PageRange && !ranges.isEmpty())
        pages.removeIf([&ranges](int page) { return !ranges.contains(page); });
    if (printer.pageOrder() == QPrinter::LastPageFirst)
        std::reverse(pages.begin(), pages.end());
    return pages;
}

/// Before a dialog: the whole claim, with its pages offered as the range to choose from.
void offerWholeClaim(QPrinter &printer, int pageCount)
{
    printer.setPrintRange(QPrinter::AllPages);
    printer.setFromTo(1, std::max(pageCount, 1));
}

/// The preview draws its pages through a picture engine; a print from the preview's own Print
/// button paints on the printer itself.
bool isPreviewPaint(QPrinter &printer)
{
    const QPaintEngine *engine = printer.paintEngine();
    return engine && engine->type() == QPaintEngine::Picture;
}

} // namespace

ClaimPrinting::ClaimPrinting(CNorvaneDoc &doc, DocumentActions &documents, QWidget *window)
    : QObject(window)
    , m_doc(doc)
    , m_documents(documents)
    , m_window(window)
    , m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
{ }

ClaimPrinting::~ClaimPrinting() = default;

int ClaimPrinting::beginPrinting(QPrinter &printer)
{
    const AppSettings &settings = m_doc.settings();
    m_renderer = std::make_unique<PageRenderer>(m_doc.printFormat(), m_imprint ? m_imprint() : nullptr,
                                                settings.ItemModify != 0);
    m_doc.updateAllViews(CNorvaneDoc::Hint::UPDATE_COLLECT); // the profile texts as typed
    const PrintFormat &format = m_doc.printFormat();
    // The spooler and a PDF printer show the job by this name.
    printer.setDocName(m_doc.pathName().isEmpty() ? tr("無題") : m_doc.documentTitle());
    printer.setPageSize(pageSizeOfPaper(format.paperSize));
    printer.setPageOrientation(pageOrientationOf(format.orientation));
    return m_renderer->paginate(m_doc.claim().entries, settings.PostName, settings.IdNumber, settings.Name,
                                m_doc.claim().applicationDate);
}

void ClaimPrinting::drawPages(QPrinter &printer, const QList<int> &pages)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return;
    for (qsizetype i = 0; i < pages.size(); ++i) {
        if (i > 0)
            printer.newPage();
        m_renderer->printPage(painter, pages[i]);
    }
    painter.end();
}

bool ClaimPrinting::printOn(QPrinter &printer)
{
    if (!mayPrintAgain())
        return false;
    const QList<int> pages = chosenPages(printer, beginPrinting(printer));
    if (pages.isEmpty()) {
        m_renderer.reset();
        return false;
    }
    drawPages(printer, pages);
    endRealPrint();
    return true;
}

void ClaimPrinting::endRealPrint()
{
    // Also after part of the claim was printed, the record keeps every claimed entry and the
    // whole total, and every mark is cleared: the claim was handed in.
    const qint64 total = m_renderer->claimTotal();
    m_renderer.reset();
    QString error;
    if (!SaveApplyCopy(m_doc.claim(), total, m_doc.applyHistory(), m_doc.settings(), &error))
        MessageBox::warning(m_window, error);
    markClaimedTripsPrinted();             // while the marks still say which were claimed
    m_doc.entries().setClaimed({}, false); // every claim mark
    m_doc.setModified(true);
    if (m_doc.settings().AutoSave != 0)
        m_documents.save();
}

bool ClaimPrinting::mayPrintAgain()
{
    const UserJournal user = OpenUserJournal(m_doc.settings());
    if (!user.journal)
        return true; // nothing known about earlier prints
    const EntryList printed = TickedPrintedTrips(m_doc.claim(), *user.journal);
    if (printed.isEmpty())
        return true;
    return MessageBox::show(m_window, printedTripsQuestion(printed), QMessageBox::Question,
                            QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        == QMessageBox::Yes;
}

void ClaimPrinting::markClaimedTripsPrinted()
{
    const UserJournal user = OpenUserJournal(m_doc.settings());
    if (!user.journal) {
        if (!user.error.isEmpty())
            MessageBox::warning(m_window, journalFailedText(user.error));
        return;
    }
    if (!user.keptAsideMessage.isEmpty())
        MessageBox::warning(m_window, user.keptAsideMessage);
    if (!user.journal->markPrinted(ClaimedCardTrips(m_doc.claim()), currentTime()))
        MessageBox::warning(m_window, journalFailedText(user.journal->lastError()));
    MarkPrintedTrips(m_doc.claim().entries, *user.journal);
}

void ClaimPrinting::print()
{
    const int pageCount = beginPrinting(*m_printer); // the dialog shows the run's paper
    m_renderer.reset();
    offerWholeClaim(*m_printer, pageCount);
    QPrintDialog dialog(m_printer.get(), m_window);
    dialog.setMinMax(1, std::max(pageCount, 1));
    if (dialog.exec() != QDialog::Accepted)
        return;
    printOn(*m_printer); // the range chosen in the dialog
}

void ClaimPrinting::quickPrint()
{
    m_printer->setPrintRange(QPrinter::AllPages);
    printOn(*m_printer);
}

void ClaimPrinting::preview()
{
    QPrinter printer(QPrinter::HighResolution);
    const int pageCount = beginPrinting(printer);
    offerWholeClaim(printer, pageCount);
    QPrintPreviewDialog dialog(&printer, m_window);
    bool printed = false;
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this, [&](QPrinter *target) {
        if (isPreviewPaint(*target)) {
            drawPages(*target, allPages(pageCount));
            return;
        }
        // The preview's Print button: a real print of the range chosen there.
        const QList<int> pages = chosenPages(*target, pageCount);
        if (!pages.isEmpty() && mayPrintAgain()) {
            drawPages(*target, pages);
            printed = true;
        }
    });
    dialog.exec();
    if (printed)
        endRealPrint(); // a preview alone records nothing
    else
        m_renderer.reset();
}

} // namespace kesora
