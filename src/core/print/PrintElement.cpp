/*
 * Holds each kind's defaults for new elements and the names the editors show for kinds and output
 * conditions. CreateElement copies one row of the kind table into a fresh element and leaves every
 * other field at PrintElement's defaults. CreateDefaultList builds the list element that the
 * loaders fall back on. Names are stored untranslated and translated at each lookup under the
 * "kesora::PrintElement" context. Codes outside the tables give an empty name instead of being
 * used as an index.
 */
#include "core/print/PrintElement.h"

#include "core/base/DataText.h"

#include <QCoreApplication>

#include <array>

namespace kesora {

namespace {

// One row of the kind table, which has kElementKindCount rows indexed by kind code, so a new kind
// needs a row at its code's position. editRect is in whole millimetres and fontHeight in tenths,
// as in PrintElement.
struct KindDefaults
{
    const char *name; ///< untranslated: shown through ElementKindName
    PrintRect editRect;
    qint32 columnWidth;
    const char16_t *format;
    const char16_t *format2;
    const char16_t *text;
    qint32 fontHeight;
};

// Indexed by kind code.
constexpr std::array<KindDefaults, kElementKindCount> kKinds{{
    {QT_TRANSLATE_NOOP("kesora::PrintElement", "リスト"), {0, 0, 0, 0}, 0, u"", u"", u"", 0},
    {QT_TRANSLATE_NOOP("kesora::PrintElement", "連番"), {0, 0, 0, 0}, 100, u"%d", u"", u"", 40},
    {QT_TRANSLATE_NOOP("kesora::PrintElement", "日付"), {0, 0, 0, 0}, 200, u"%s", u"%m/%d", DATA_TEXT(u"日付"), 40},
    {QT_TRANSLATE_NOOP("kesora::PrintElement", "入場会社名"), {0, 0, 0, 0}, 300, u"%s", u"", DATA_TEXT(u"会社名"), 40},
    {QT_TRANSLATE_NOOP("kesora::PrintElement", "入場路線名"), {0, 0, 0, 0}, 300, u"%s", u"", DATA_TEXT(u"路線名"), 40},
    {QT_TRANSLATE_NOOP("kesora::PrintElement", "入場駅名"), {0, 0, 0, 0}, 370, u"%s", u"", DATA_TEXT(u"入場駅"), 40},
    {QT_TRANSLATE_NOOP("kesora::PrintElement", "出場会社名"), {0, 0, 0, 0}, 300, u"%s", u"", DATA_TEXT(u"会社名"), 40},
    {QT_TRANSLATE_NOOP("kesora::PrintElement", "出場路線名"), {0, 0, 0, 0}, 300, u"%s", u"", DATA_TEXT(u"路線名"), 40},
    {QT_TRANSLATE_NOOP("kesora::PrintElement", "出場駅名"), {0, 0, 0, 0}, 370, u"%s", u"", DATA_TEXT(u"出場駅"), 40},
    {QT_TRANSLATE_NOOP("kesora::PrintElement", "運賃"), {0, 0, 0, 0}, 150, u"%s", u"", DATA_TEXT(u"運賃"), 40},
    {QT_TRANSLATE_NOOP("kesora::PrintElement", "残高"), {0, 0, 0, 0}, 150, u"%s", u"", DATA_TEXT(u"残高"), 40},
    {QT_TRANSLATE_NOOP("kesora::PrintElement", "訪問先"), {0, 0, 0, 0}, 300, u"%s", u"", DATA_TEXT(u"訪問先"), 40},
    {QT_TRANSLATE_NOOP("kesora::PrintElement", "備考"), {0, 0, 0, 0}, 300, u"%s", u"", DATA_TEXT(u"備考"), 40},
    {QT_TRANSLATE_NOOP("kesora::PrintElement", "ライン"), {1, 1, 51, 1}, 0, u"", u"", u"", 0},
    {QT_TRANSLATE_NOOP("kesora::PrintElement", "テキスト"), {1, 1, 0, 0}, 0, u"%s", u"", u"", 50},
    {QT_TRANSLATE_NOOP("kesora::PrintElement", "部署"), {1, 1, 0, 0}, 0, u"%1", u"", u"", 50},
    {QT_TRANSLATE_NOOP("kesora::PrintElement", "社員番号"), {1, 1, 0, 0}, 0, u"%1", u"", u"", 50},
    {QT_TRANSLATE_NOOP("kesora::PrintElement", "氏名"), {1, 1, 0, 0}, 0, u"%1", u"", u"", 50},
    {QT_TRANSLATE_NOOP("kesora::PrintElement", "申請日"),
     {1, 1, 0, 0},
     0,
     u"%1",
     DATA_TEXT(u"%Y年%#m月%#d日"),
     u"",
     50},
    {QT_TRANSLATE_NOOP("kesora::PrintElement", "タイトル"), {1, 1, 0, 0}, 0, u"%s", u"", u"", 100},
    {QT_TRANSLATE_NOOP("kesora::PrintElement", "ページ"), {1, 1, 0, 0}, 0, u"%s", u"(%1/%2)", u"", 50},
    {QT_TRANSLATE_NOOP("kesora::PrintElement", "スタンプ"), {1, 1, 21, 21}, 0, u"%s", u"", DATA_TEXT(u"承認印"), 30},
    {QT_TRANSLATE_NOOP("kesora::PrintElement", "ボックス"), {1, 1, 21, 21}, 0, u"", u"", u"", 0},
    {QT_TRANSLATE_NOOP("kesora::PrintElement", "合計"), {1, 1, 0, 0}, 0, u"\\%1-", u"\\%1-", u"", 50},
    {QT_TRANSLATE_NOOP("kesora::PrintElement", "印影"), {1, 1, 21, 21}, 0, u"", u"", DATA_TEXT(u"印"), 0},
}};

// Indexed by OutputCondition 0..3; LIST_FIXED_ROWS (4) has no entry, so OutputConditionText gives
// an empty string for it.
constexpr std::array<const char *, 4> kConditionTexts{
    QT_TRANSLATE_NOOP("kesora::PrintElement", "全ページ"),
    QT_TRANSLATE_NOOP("kesora::PrintElement", "開始ページ"),
    QT_TRANSLATE_NOOP("kesora::PrintElement", "終了ページ"),
    QT_TRANSLATE_NOOP("kesora::PrintElement", "２ページ以上"),
};

} // namespace

// An unknown code keeps the kind as given with every other field at PrintElement's defaults; e.g.
// kind 13 (line) gets editRect {1, 1, 51, 1}, no format and fontHeight 0.
PrintElement CreateElement(qint32 kind)
{
    PrintElement e;
    e.kind = kind;
    if (kind < 0 || kind >= kElementKindCount)
        return e;
    const KindDefaults &d = kKinds[std::size_t(kind)];
    e.editRect = d.editRect;
    e.columnWidth = d.columnWidth;
    // The literals end with a zero, so fromUtf16 stops there; u"" gives an empty string.
    e.format = QString::fromUtf16(d.format);
    e.format2 = QString::fromUtf16(d.format2);
    e.text = QString::fromUtf16(d.text);
    e.fontHeight = d.fontHeight;
    return e;
}

void CreateDefaultList(PrintElement &element)
{
    // Resets every field first, so nothing of the element's earlier content survives. rect {10,
    // 10} in tenths of a millimetre is the same 1 mm as editRect {1, 1}, and fontHeight 40 is 4
    // mm.
    element = PrintElement();
    element.kind = KIND_LIST;
    element.rect = {10, 10, 0, 0};
    element.editRect = {1, 1, 0, 0};
    element.rowHeight = 60;
    element.rowCount = 20;
    element.textFlags = kTextFlagsCenter;
    element.fontFace = QString::fromUtf16(kDefaultFontFace);
    element.fontHeight = 40;
}

PrintElement CreateDefaultList()
{
    PrintElement element;
    CreateDefaultList(element);
    return element;
}

void CopyElement(PrintElement &target, const PrintElement &source)
{
    // Plain assignment copies every field, editRect and the strings included.
    target = source;
}

void ClearElements(ElementList &elements)
{
    elements.clear();
}

bool IsListColumn(qint32 kind)
{
    // Relies on the column kinds being the contiguous codes 1..12.
    return kind >= KIND_COL_SERIAL && kind <= KIND_COL_REMARKS;
}

QString ElementKindName(qint32 kind)
{
    // Rejects negative and too-large codes before they index the table.
    if (kind < 0 || kind >= kElementKindCount)
        return {};
    return QCoreApplication::translate("kesora::PrintElement", kKinds[std::size_t(kind)].name);
}

QString OutputConditionText(qint32 condition)
{
    // The size is cast to qint32 so negative codes are compared as signed values and fail the
    // check.
    if (condition < 0 || condition >= qint32(kConditionTexts.size()))
        return {};
    return QCoreApplication::translate("kesora::PrintElement", kConditionTexts[std::size_t(condition)]);
}

} // namespace kesora
