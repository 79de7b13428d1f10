#pragma once

#include "core/document/Entry.h"
#include "render/PrintFonts.h"
#include "core/print/Pagination.h"
#include "core/print/PrintFormat.h"

#include <unordered_map>
#include <vector>

class QPainter;
class QRectF;

namespace kesora {

class ImprintPicture;

/// Splits the claimed entries into pages and draws one page at a time on the paper form of a
/// print format: the same drawing serves the printer, the preview, PDF files and the tests.
/// Positions are tenths of a millimetre from the top-left corner of the printable area, shifted
/// by the format's margins (the seal imprint excepted). Needs a QGuiApplication (fonts).
class PageRenderer
{
public:
    /// Takes a copy of the format and sorts its elements into the list, line, text and stamp
    /// groups. imprint may be null and must outlive the renderer; itemModify is the setting that
    /// allows fares to be edited (while it is off, hand-typed fares carry a "*" before
    /// their figures).
    PageRenderer(const PrintFormat &format, const ImprintPicture *imprint, bool itemModify);
    PageRenderer(const PageRenderer &) = delete;
    PageRenderer &operator=(const PageRenderer &) = delete;

    /// Fixes what is printed: the claimed entries in list order, their total and the profile
    /// texts. Returns the page count: 1 without a list; else the claimed entries over the rows
    /// per page, rounded up, so 0 when nothing is claimed. A list with fewer than 1 row per
    /// page prints one row per page.
    int paginate(const EntryList &entries, const QString &department, const QString &employeeNo, const QString &name,
                 qint64 applicationDate);

    /// Draws page (1-based) with the painter, which is open on any paint device whose origin is
    /// the printable area's top-left corner. Pages outside 1..pageCount draw nothing.
    void printPage(QPainter &painter, int page) const;

    int pageCount() const { return m_pages.pageCount; }
    int rowsPerPage() const { return m_pages.rowsPerPage; }
    qint64 claimTotal() const { return m_claimTotal; }
    const EntryList &printable() const { return m_printable; }

    /// Whether an element with this output condition is drawn on page of pageCount pages.
    static bool isPrinted(qint32 condition, int page, int pageCount);

private:
    struct CellRect
    {
        qint32 left, top, right, bottom;
    };

    void drawLine(QPainter &painter, qint32 x1, qint32 y1, qint32 x2, qint32 y2, qint32 style, qint32 width) const;
    void drawStamp(QPainter &painter, const PrintElement &e) const;
    void drawImprintElement(QPainter &painter, const PrintElement &e) const;
    void drawTexts(QPainter &painter, int page) const;
    void drawList(QPainter &painter, int page) const;
    void drawCell(QPainter &painter, const PrintElement &column, const Entry *entry, int row, int number) const;
    void drawCellBox(QPainter &painter, const QString &text, quint32 flags, const PrintFont &font, qint32 lineStyle,
                     qint32 lineWidth, const CellRect &cell) const;

    const PrintFont &fontOf(const PrintElement &e) const;
    QString totalText() const;

    PrintFormat m_format;
    const ImprintPicture *m_imprint;
    bool m_itemModify;
    const PrintElement *m_list = nullptr;
    std::vector<const PrintElement *> m_columns;
    std::vector<const PrintElement *> m_lineGroup;
    std::vector<const PrintElement *> m_textGroup;
    std::vector<const PrintElement *> m_stampGroup;
    std::unordered_map<const PrintElement *, PrintFont> m_fonts;

    QString m_department;
    QString m_employeeNo;
    QString m_name;
    qint64 m_applicationDate = 0;
    EntryList m_printable;
    qint64 m_claimTotal = 0;
    Pagination m_pages;
};

} // namespace kesora
