#include "ClaimPrinting.h"

#include "PageRenderer.h"
#include "PrintPaper.h"
#include "common/MessageBox.h"
#include "document/AppSettings.h"
#include "document/ApplyCopy.h"
#include "document/NorvaneDoc.h"
#include "form/EntryListModel.h"
#include "form/NorvaneForm.h"
#include "main/DocumentActions.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace kesora {

ClaimPrinting::ClaimPrinting(CNorvaneDoc &doc, CNorvaneForm &form, DocumentActions &documents, QWidget *window)
    : QObject(window)
    , m_doc(doc)
    , m_form(form)
    , m_documents(documents)
    , m_window(window)
    , m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
    , m_dialog([this](QPrinter &printer) {
        QPrintDialog dialog(&printer, m_window);
        return dialog.exec() == QDialog::Accepted;
    })
{}

ClaimPrinting::~ClaimPrinting() = default;

int ClaimPrinting::beginPrinting(QPrinter &printer)
{
    const AppSettings &settings = m_doc.settings();
    m_renderer = std::make_unique<PageRenderer>(m_doc.printFormat(), m_imprint ? m_imprint() : nullptr,
                                                settings.ItemModify != 0);
    m_form.storeSettings();
    m_form.SyncDocument(); // the order on screen is the order printed
    const PrintFormat &format = m_doc.printFormat();
    printer.setPageSize(pageSizeOfPaper(format.paperSize));
    printer.setPageOrientation(pageOrientationOf(format.orientation));
    const int pages = m_renderer->Paginate(m_doc.claim().entries, settings.PostName, settings.IdNumber,
                                           settings.Name, m_doc.claim().applicationDate);
    printer.setFromTo(1, std::max(pages, 1));
    return pages;
}

void ClaimPrinting::drawPages(QPrinter &printer, int from, int to)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return;
    for (int page = from; page <= to; ++page) {
        if (page > from)
            printer.newPage();
        m_renderer->PrintPage(painter, page);
    }
    painter.end();
}

bool ClaimPrinting::printOn(QPrinter &printer)
{
    const int pages = beginPrinting(printer);
    if (pages < 1) {
        m_renderer.reset();
        return false;
    }
    const int from = printer.fromPage() > 0 ? std::max(printer.fromPage(), 1) : 1;
    const int to = printer.toPage() > 0 ? std::min(printer.toPage(), pages) : pages;
    drawPages(printer, from, to);
    endRealPrint();
    return true;
}

void ClaimPrinting::endRealPrint()
{
    const qint64 total = m_renderer->claimTotal();
    m_renderer.reset();
    QString error;
    if (!SaveApplyCopy(m_doc.claim(), qint32(total), m_doc.applyHistory(), m_doc.settings(), &error))
        MessageBox::warning(m_window, error);
    m_form.model().setClaimed({}, false); // every claim mark, on screen and in the entries
    m_doc.setModified(true);
    if (m_doc.settings().AutoSave != 0)
        m_documents.save();
}

void ClaimPrinting::print()
{
    m_doc.UpdateAllViews(CNorvaneDoc::UPDATE_COLLECT);
    beginPrinting(*m_printer); // the dialog shows the run's paper and page range
    m_renderer.reset();
    if (!m_dialog(*m_printer))
        return;
    printOn(*m_printer);
}

void ClaimPrinting::quickPrint()
{
    m_doc.UpdateAllViews(CNorvaneDoc::UPDATE_COLLECT);
    m_printer->setPrintRange(QPrinter::AllPages);
    printOn(*m_printer);
}

void ClaimPrinting::preview()
{
    QPrinter printer(QPrinter::HighResolution);
    const int pages = beginPrinting(printer);
    QPrintPreviewDialog dialog(&printer, m_window);
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this,
            [this, pages](QPrinter *target) { drawPages(*target, 1, pages); });
    dialog.exec(); // a preview records nothing
    m_renderer.reset();
}

} // namespace kesora
