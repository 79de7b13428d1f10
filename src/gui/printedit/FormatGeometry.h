#pragma once

#include "core/print/PrintElement.h"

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

/// The whole-millimetre box the editor derives from rect, as far as rect decides it: every
/// corner of lines, stamps, boxes and imprints, the top-left corner of the others.
PrintRect WholeMmBox(const PrintElement &e);

/// Whether rect holds all four corners (lines, stamps, boxes, imprints) or only the top-left.
bool HasStoredCorners(qint32 kind);

/// Folds the moves made in whole millimetres (editRect) into rect: rect moves by as many
/// millimetres and keeps its tenths, so an element that was not moved keeps rect exactly.
void AcceptPosition(PrintElement &e);
/// AcceptPosition for every listed element; the columns keep their offsets.
void AcceptPositions(ElementList &elements);

/// Where a listed element prints, in tenths of a millimetre from the page origin before the
/// margins: the list as its columns and rows reach, lines and shapes as stored, text-like
/// kinds as their measured box (editRect).
PrintRect PrintedBox(const PrintElement &e, const ElementList &elements);

/// Whether a box in tenths, shifted by the margins, lies in a page of whole mm (both corners
/// inside, the right and bottom edges excluded).
bool PrintsInPage(const PrintRect &box, qint32 leftMargin, qint32 topMargin, int widthMm, int heightMm);

/// Shifts r, size unchanged, so it lies inside the page shrunk by 1 mm on every side.
void HoldInsidePage(PrintRect &r, int widthMm, int heightMm);

/// Whether point lies in r (left and top included, right and bottom excluded).
bool ContainsPoint(const PrintRect &r, QPoint point);

/// Moves r by (dx, dy).
void ShiftRect(PrintRect &r, int dx, int dy);

} // namespace kesora
