#pragma once

#include <QList>
#include <QObject>

#include <functional>
#include <memory>

class QPrinter;
class QWidget;

namespace kesora {

class CNorvaneDoc;
class DocumentActions;
class ImprintPicture;
class PageRenderer;

/// The main window's printing: print with the dialog, quick print, preview. Pages come from the
/// page renderer on the document's print format; a real print (on a printer or to a PDF file,
/// also through the preview's own Print button; never the preview alone) records the claimed
/// entries in the print history and their card trips as printed in the card journal, clears the
/// claim marks, marks the claim modified and, with AutoSave, saves it. A real print of ticked
/// trips printed before asks first.
class ClaimPrinting : public QObject
{
    Q_OBJECT

public:
    ClaimPrinting(CNorvaneDoc &doc, DocumentActions &documents, QWidget *window);
    ~ClaimPrinting() override;

    /// The seal imprint drawn on the form, or none.
    void setImprintSource(std::function<const ImprintPicture *()> source) { m_imprint = std::move(source); }

    void print();
    void quickPrint();
    void preview();

    /// One real print run on a printer set up by the caller, of the page range set on it;
    /// false when nothing was printed.
    bool printOn(QPrinter &printer);

private:
    /// Builds the renderer from the claim and the profile (hint 2 first), names the job after the
    /// claim's file (無題 while it has none) and sets the printer's paper; the page count.
    int beginPrinting(QPrinter &printer);
    void drawPages(QPrinter &printer, const QList<int> &pages);
    void endRealPrint();
    /// True when no ticked trip was printed before, or the user wants them printed again.
    bool mayPrintAgain();
    /// The claimed card trips are printed now, in the journal and in the list.
    void markClaimedTripsPrinted();

    CNorvaneDoc &m_doc;
    DocumentActions &m_documents;
    QWidget *m_window;
    std::unique_ptr<QPrinter> m_printer; // kept for the run's settings, as quick print reuses them
    std::unique_ptr<PageRenderer> m_renderer;
    std::function<const ImprintPicture *()> m_imprint;
};

} // namespace kesora
