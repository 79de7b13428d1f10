#pragma once

#include "core/print/PrintElement.h"

#include <QtGlobal>

namespace kesora {

/// How the claimed entries fall on the pages of a print format's list: rows per page, the page
/// count and the rows each page draws. Plain arithmetic, kept apart from the drawing so that
/// what a format asks of printing can be checked without a painter.
struct Pagination
{
    int rowsPerPage = 1;
    int pageCount = 0;
    qsizetype printable = 0;
    bool fixedRows = false;

    /// With a list: rowCount rows per page (at least 1), the printable entries over them rounded
    /// up, so no page for nothing claimed. Without a list: one row per page and one page.
    static Pagination of(const PrintElement *list, qsizetype printable);

    /// The entries on page (1-based): rowsPerPage, fewer on the last page.
    int rowsOn(int page) const;
    /// The rows page draws: those of its entries, or rowsPerPage with fixed rows.
    int rowsDrawn(int page) const;
    /// The index of the first entry on page.
    qsizetype firstOn(int page) const { return qsizetype(page - 1) * rowsPerPage; }
};

} // namespace kesora
