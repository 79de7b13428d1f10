#pragma once

#include "core/print/PrintFormat.h"

#include <QString>

namespace kesora {

/// An inclusive range of what an editor offers for one value.
struct EditRange
{
    qint32 min;
    qint32 max;

    constexpr bool contains(qint64 value) const { return value >= min && value <= max; }
};

/// What the print format editors let a user make, in the units they edit: whole millimetres for
/// positions and sizes, tenths of a millimetre for line widths, characters for texts. A format
/// that is loaded must keep every value it uses within these, so a form passed around can
/// never make printing run for hours or fill the disk; the editors take their ranges from here.
namespace FormatLimits {

inline constexpr EditRange kMargin{-20, 20};
/// The longest side of the largest paper: every position lies on it. (The editors keep
/// elements 1 mm inside the page; a hand-made 0 still lies on it.)
inline constexpr qint32 kPageExtent = 297;
inline constexpr EditRange kPosition{0, kPageExtent};
inline constexpr EditRange kListRows{1, 50};
inline constexpr EditRange kRowHeight{1, 20};
inline constexpr EditRange kColumnWidth{1, 100};
inline constexpr int kColumnKindCount = 12;
/// Columns touch: the last of twelve starts after eleven of the widest.
inline constexpr EditRange kColumnOffset{0, (kColumnKindCount - 1) * kColumnWidth.max};
/// Character sizes: the list's header and columns, texts, titles, and the other page texts
/// (profile fields, application date, page number, total, stamp titles).
inline constexpr EditRange kListFontSize{1, 10};
inline constexpr EditRange kTextFontSize{1, 6};
inline constexpr EditRange kTitleFontSize{1, 20};
inline constexpr EditRange kFieldFontSize{1, 10};
/// The side of a stamp or of the seal imprint.
inline constexpr EditRange kStampSize{10, 30};
/// Tenths of a millimetre.
inline constexpr EditRange kLineWidth{1, 5};
/// The list, its columns and the page elements.
inline constexpr int kMaxPageElements = 100;
inline constexpr int kMaxElements = 1 + kColumnKindCount + kMaxPageElements;
/// Characters: fixed texts, titles and stamp titles; output templates and date formats; faces.
inline constexpr int kMaxTextLength = 63;
inline constexpr int kMaxTemplateLength = 31;
inline constexpr int kMaxFaceLength = 63;

} // namespace FormatLimits

/// The first value of the format outside the limits, told for the user with its element and
/// the range ("2番目の要素「リスト」の行数 2147483647 は範囲外です（1～50）。"); empty when
/// every value fits. Values nothing reads (the right and bottom of the list and of the texts,
/// row fields of other elements, unknown kinds' numbers) are not looked at.
QString FormatLimitProblem(const PrintFormatHeader &header, const ElementList &elements);

/// The same for the element count a file announces, before anything of the elements is read.
QString ElementCountProblem(qint64 count);

} // namespace kesora
