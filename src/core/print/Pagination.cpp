/*
 * Splits the printable entries into pages of the list's rows; rowsOn and rowsDrawn give 0 outside
 * pages 1..pageCount.
 */
#include "core/print/Pagination.h"

#include <algorithm>

namespace kesora {

Pagination Pagination::of(const PrintElement *list, qsizetype printable)
{
    Pagination p;
    p.printable = printable;
    if (!list) {
        p.pageCount = 1;
        return p;
    }
    p.rowsPerPage = std::max(1, int(list->rowCount));
    // Rounds up, e.g. 45 entries at 20 rows: (45 + 19) / 20 = 3 pages; 0 entries give 0 pages.
    p.pageCount = int((printable + p.rowsPerPage - 1) / p.rowsPerPage);
    p.fixedRows = list->outputCondition == LIST_FIXED_ROWS;
    return p;
}

int Pagination::rowsOn(int page) const
{
    if (page < 1 || page > pageCount)
        return 0;
    return int(std::min<qsizetype>(rowsPerPage, printable - firstOn(page)));
}

int Pagination::rowsDrawn(int page) const
{
    if (page < 1 || page > pageCount)
        return 0;
    return fixedRows ? rowsPerPage : rowsOn(page);
}

} // namespace kesora
