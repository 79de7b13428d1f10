#pragma once

#include "print/PrintElement.h"

#include <QPoint>

namespace kesora {

/// A page in whole millimetres, as the editors check positions against it.
struct PageMm
{
    int left = 0;
    int top = 0;
    int right = 210;
    int bottom = 297;

    int width() const { return right - left; }
    int height() const { return bottom - top; }
};

/// Whether the editor lists and draws an element of this kind (the list and the page elements).
bool HasKindName(qint32 kind);

/// Kinds whose box follows their measured sample text.
bool IsTextLike(qint32 kind);

/// The text an element's box is measured with in the editor.
QString SampleText(const PrintElement &e);

/// The element's editRect (whole mm) from its rect (0.1 mm); text-like kinds take the size of
/// their sample text in their own font. The list and the columns are left alone.
void ComputeEditRect(PrintElement &e);

/// True when a fare column prints a total row.
bool ShowsFareTotal(const ElementList &elements);

/// The list's editRect: its columns side by side and rowCount + 1 rows (+1 for the total).
void ComputeListBox(PrintElement &list, const ElementList &elements);

/// Writes the editor's whole-millimetre positions back into rect for every listed element.
void AcceptPositions(ElementList &elements);

/// Shifts r, size unchanged, so it lies inside the page shrunk by 1 mm on every side.
void HoldInsidePage(PrintRect &r, int widthMm, int heightMm);

/// Both corners inside (0, 0, width, height), the right and bottom edges excluded.
bool LiesInPage(const PrintRect &r, int widthMm, int heightMm);

/// Whether point lies in r (left and top included, right and bottom excluded).
bool ContainsPoint(const PrintRect &r, QPoint point);

/// Moves r by (dx, dy).
void ShiftRect(PrintRect &r, int dx, int dy);

} // namespace kesora
