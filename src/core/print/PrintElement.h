#pragma once

#include "core/base/DataText.h"

#include <QString>

#include <vector>

namespace kesora {

/// What an element of a print format draws. The codes are stored in format files.
enum ElementKind : qint32 {
    KIND_LIST = 0,
    KIND_COL_SERIAL = 1,
    KIND_COL_DATE = 2,
    KIND_COL_ENTRY_COMPANY = 3,
    KIND_COL_ENTRY_LINE = 4,
    KIND_COL_ENTRY_STATION = 5,
    KIND_COL_EXIT_COMPANY = 6,
    KIND_COL_EXIT_LINE = 7,
    KIND_COL_EXIT_STATION = 8,
    KIND_COL_FARE = 9,
    KIND_COL_BALANCE = 10,
    KIND_COL_VISIT = 11,
    KIND_COL_REMARKS = 12,
    KIND_LINE = 13,
    KIND_TEXT = 14,
    KIND_DEPARTMENT = 15,
    KIND_EMPLOYEE_NO = 16,
    KIND_NAME = 17,
    KIND_APPLY_DATE = 18,
    KIND_TITLE = 19,
    KIND_PAGE = 20,
    KIND_STAMP = 21,
    KIND_BOX = 22,
    KIND_TOTAL = 23,
    KIND_IMPRINT = 24,
};

inline constexpr qint32 kElementKindCount = 25;

/// On which pages a page element or list column is printed.
enum OutputCondition : qint32 {
    OUT_ALL_PAGES = 0,
    OUT_FIRST_PAGE = 1,
    OUT_LAST_PAGE = 2,
    OUT_MULTI_PAGE = 3,
};

/// The list element's outputCondition when every page shows rowCount rows, blank ones included.
inline constexpr qint32 LIST_FIXED_ROWS = 4;

/// Text flags of list cells (single line, vertically centred, ellipsis) with their alignment.
inline constexpr quint32 kTextFlagsLeft = 0x8024;
inline constexpr quint32 kTextFlagsCenter = 0x8025;
inline constexpr quint32 kTextFlagsRight = 0x8026;

/// The editors' face for an element without one.
inline constexpr char16_t kDefaultFontFace[] = DATA_TEXT(u"ＭＳ ゴシック");

/// A rectangle in tenths of a millimetre (or whole millimetres for editRect).
struct PrintRect
{
    qint32 left = 0;
    qint32 top = 0;
    qint32 right = 0;
    qint32 bottom = 0;

    bool operator==(const PrintRect &) const = default;
};

/// One element of a print format: the list, one of its columns or a page element. Plain data;
/// fonts are described, not held, so the core stays free of any drawing library.
struct PrintElement
{
    qint32 kind = KIND_LIST;
    qint32 outputCondition = OUT_ALL_PAGES;
    PrintRect rect;
    PrintRect editRect; ///< the editor's working copy in whole mm; never stored
    qint32 columnWidth = 0;
    quint32 reserved = 0; ///< never interpreted; kept as read
    qint32 rowHeight = 0;
    qint32 rowCount = 0;
    QString format;
    QString format2;
    quint32 textFlags = kTextFlagsCenter;
    QString text;
    QString fontFace;
    qint32 fontHeight = 0; ///< character cell height (ascent + descent), 0.1 mm
    qint32 fontWeight = 400;
    quint8 italic = 0;
    quint8 underline = 0;
    quint8 strikeOut = 0;
    qint32 lineStyle = 0; ///< 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, <0 none
    qint32 lineWidth = 1; ///< 0.1 mm, solid lines only

    bool operator==(const PrintElement &) const = default;
};

using ElementList = std::vector<PrintElement>;

/// A new element carrying the defaults of its kind. Unknown codes get the common defaults.
PrintElement CreateElement(qint32 kind);

/// Gives the list defaults to an element (the editor's "new format" and the last fall-back).
void CreateDefaultList(PrintElement &element);
PrintElement CreateDefaultList();

/// Copies every field, editRect included.
void CopyElement(PrintElement &target, const PrintElement &source);

/// Deletes every element of the list.
void ClearElements(ElementList &elements);

/// True for the list's column kinds 1..12.
bool IsListColumn(qint32 kind);

/// The name the editors show for a kind ("リスト", "テキスト", ...); empty for unknown codes.
QString ElementKindName(qint32 kind);

/// The editors' text of an output condition ("全ページ", ...); empty for unknown codes.
QString OutputConditionText(qint32 condition);

} // namespace kesora
