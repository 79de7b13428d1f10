/*
 * Checks the limits a print format's values must keep. A format with every element at the editors'
 * largest values passes FormatLimitProblem and loads; a value just beyond any limit makes
 * ReadFormatFile refuse the file with a message naming element and value, leaving header and
 * elements at their defaults. A user's format outside the limits makes PrintFormat::Load fall back
 * to the built-in one without touching the file. Pagination is checked for rows per page,
 * fixed-row padding and zero or missing lists.
 */
#include "TestFiles.h"
#include "core/print/FormatLimits.h"
#include "core/print/Pagination.h"
#include "core/print/PrintFormatFile.h"

#include <QDir>
#include <QTemporaryDir>

#include <functional>
#include <stdexcept>

#include <gtest/gtest.h>

using namespace kesora;

namespace {

/// A format with every kind of element, each value at the largest the editors allow.
PrintFormat largestFormat()
{
    // Lengths are in tenths of a millimetre, as the messages show: 200 is 20 mm, the largest
    // margin; 2970 puts the list at the 297 mm limit; 50 rows, 20 mm rows, 10 mm text and 0.5 mm
    // lines are the list's largest.
    PrintFormat format;
    format.leftMargin = -200;
    format.topMargin = 200;
    PrintElement list = CreateDefaultList();
    list.rect = {2970, 2970, 0, 0};
    list.rowCount = 50;
    list.rowHeight = 200;
    list.fontHeight = 100;
    list.lineWidth = 5;
    list.outputCondition = LIST_FIXED_ROWS;
    format.elements.push_back(list);
    for (qint32 kind = KIND_COL_SERIAL; kind <= KIND_COL_REMARKS; ++kind) {
        PrintElement column = CreateElement(kind);
        // Each column kind sits 100 mm further right and is 100 mm wide, the widest allowed; 63
        // characters is the longest header.
        column.rect.left = (kind - 1) * 1000;
        column.columnWidth = 1000;
        column.fontHeight = 100;
        column.text = QString(63, u'列');
        format.elements.push_back(column);
    }
    PrintElement line = CreateElement(KIND_LINE);
    // A line's width is the distance between left and right, so 2970 to 0 is 297 mm; moving right
    // to -1 makes 297.1 mm.
    line.rect = {2970, 2970, 0, 0}; // a line may run up and left across the whole page
    line.lineWidth = 5;
    format.elements.push_back(line);
    PrintElement text = CreateElement(KIND_TEXT);
    text.fontHeight = 60;
    text.text = QString(63, u'字');
    format.elements.push_back(text);
    PrintElement title = CreateElement(KIND_TITLE);
    title.fontHeight = 200;
    format.elements.push_back(title);
    PrintElement total = CreateElement(KIND_TOTAL);
    total.fontHeight = -100; // an em size counts by its size
    // A 31-character format and a 63-character face name stay within limits.
    total.format = QString(31, u'%');
    total.fontFace = QString(63, u'F');
    format.elements.push_back(total);
    PrintElement stamp = CreateElement(KIND_STAMP);
    // Rects are left, top, right, bottom: this stamp is 30 mm square, as 400 - 100 = 300. Right
    // 199 narrows it to 9.9 mm and bottom 501 stretches it to 40.1 mm, both refused.
    stamp.rect = {100, 100, 400, 400};
    format.elements.push_back(stamp);
    PrintElement imprint = CreateElement(KIND_IMPRINT);
    // A 10 mm square imprint; right 401 would make it 30.1 mm wide.
    imprint.rect = {100, 100, 200, 200};
    format.elements.push_back(imprint);
    return format;
}

/// The first element of kind in the format.
PrintElement &first(PrintFormat &format, qint32 kind)
{
    // Returns a reference so a case edits the element in place; a missing kind throws and fails
    // the test.
    for (PrintElement &e : format.elements) {
        if (e.kind == kind)
            return e;
    }
    throw std::logic_error("no such element");
}

class FormatLimitsTest : public testing::Test
{
protected:
    // Each call overwrites the same f.fmt in the temporary folder.
    QString written(const PrintFormat &format)
    {
        const QString p = QDir(m_dir.path()).filePath(QStringLiteral("f.fmt"));
        EXPECT_TRUE(WriteFormatFile(p, format, format.elements));
        return p;
    }

    QTemporaryDir m_dir;
};

TEST_F(FormatLimitsTest, EveryValueAtTheEditorsLargestLoads)
{
    const PrintFormat largest = largestFormat();
    // The in-memory check and the file reader apply the same limits, so both must accept the
    // largest format.
    EXPECT_EQ(FormatLimitProblem(largest, largest.elements), u"");
    PrintFormatHeader header;
    ElementList elements;
    QString problem;
    ASSERT_TRUE(ReadFormatFile(written(largest), header, elements, &problem)) << problem.toStdString();
    EXPECT_EQ(elements.size(), largest.elements.size());
    EXPECT_EQ(problem, u"");
}

TEST_F(FormatLimitsTest, AValueBeyondTheEditorsRangeRefusesTheFileAndIsNamed)
{
    struct Case
    {
        const char *name;
        std::function<void(PrintFormat &)> change;
        const char16_t *told; // part of the message
    };
    // Messages give the element's 1-based position and kind name, the value in millimetres with
    // one decimal (201 becomes 20.1 mm) and the allowed range.
    const Case cases[] = {
        {"row count of fixed rows", [](PrintFormat &f) { first(f, KIND_LIST).rowCount = 2147483647; },
         u"1 番目の要素「リスト」の行数 2147483647 は範囲外です（1～50）。"},
        {"row count 51", [](PrintFormat &f) { first(f, KIND_LIST).rowCount = 51; }, u"「リスト」の行数 51"},
        {"row count 0", [](PrintFormat &f) { first(f, KIND_LIST).rowCount = 0; }, u"「リスト」の行数 0"},
        {"row height", [](PrintFormat &f) { first(f, KIND_LIST).rowHeight = 201; },
         u"「リスト」の行高 20.1 mm は範囲外です（1～20 mm）。"},
        {"header font", [](PrintFormat &f) { first(f, KIND_LIST).fontHeight = 101; },
         u"「リスト」の文字サイズ 10.1 mm"},
        {"list line width", [](PrintFormat &f) { first(f, KIND_LIST).lineWidth = 6; },
         u"「リスト」の線の太さ 0.6 mm は範囲外です（0.1～0.5 mm）。"},
        {"list left", [](PrintFormat &f) { first(f, KIND_LIST).rect.left = -1; }, u"「リスト」の横位置 -0.1 mm"},
        {"list top", [](PrintFormat &f) { first(f, KIND_LIST).rect.top = 2971; }, u"「リスト」の縦位置 297.1 mm"},
        {"column width", [](PrintFormat &f) { first(f, KIND_COL_REMARKS).columnWidth = 1001; },
         u"13 番目の要素「備考」の幅 100.1 mm は範囲外です（1～100 mm）。"},
        {"column font", [](PrintFormat &f) { first(f, KIND_COL_VISIT).fontHeight = 2147483647; },
         u"「訪問先」の文字サイズ 214748364.7 mm"},
        {"column offset", [](PrintFormat &f) { first(f, KIND_COL_FARE).rect.left = 11001; },
         u"「運賃」の横位置 1100.1 mm"},
        {"column header", [](PrintFormat &f) { first(f, KIND_COL_DATE).text = QString(64, u'日'); },
         u"「日付」の文字列 64 文字 は範囲外です（0～63 文字）。"},
        {"line length", [](PrintFormat &f) { first(f, KIND_LINE).rect.right = -1; }, u"「ライン」の幅 297.1 mm"},
        {"line width", [](PrintFormat &f) { first(f, KIND_LINE).lineWidth = 0; }, u"「ライン」の線の太さ 0 mm"},
        {"text size", [](PrintFormat &f) { first(f, KIND_TEXT).fontHeight = 61; }, u"「テキスト」の文字サイズ 6.1 mm"},
        {"title size", [](PrintFormat &f) { first(f, KIND_TITLE).fontHeight = 201; },
         u"「タイトル」の文字サイズ 20.1 mm"},
        {"total em size", [](PrintFormat &f) { first(f, KIND_TOTAL).fontHeight = -101; },
         u"「合計」の文字サイズ 10.1 mm"},
        {"total format", [](PrintFormat &f) { first(f, KIND_TOTAL).format = QString(100000, u'%'); },
         u"「合計」の出力形式 100000 文字"},
        {"face", [](PrintFormat &f) { first(f, KIND_TOTAL).fontFace = QString(64, u'F'); },
         u"「合計」のフォント名 64 文字"},
        {"stamp too small", [](PrintFormat &f) { first(f, KIND_STAMP).rect.right = 199; }, u"「スタンプ」の幅 9.9 mm"},
        {"stamp too tall", [](PrintFormat &f) { first(f, KIND_STAMP).rect.bottom = 401 + 100; },
         u"「スタンプ」の高さ 40.1 mm"},
        {"imprint", [](PrintFormat &f) { first(f, KIND_IMPRINT).rect.right = 401; }, u"「印影」の幅 30.1 mm"},
        {"left margin", [](PrintFormat &f) { f.leftMargin = 201; },
         u"印刷フォーマットの左マージン 20.1 mm は範囲外です（-20～20 mm）。"},
        {"top margin", [](PrintFormat &f) { f.topMargin = -201; }, u"印刷フォーマットの上マージン -20.1 mm"},
        {"element count",
         [](PrintFormat &f) {
             // Adds boxes until there is one element more than kMaxElements; the message reports
             // 114 against a range of 0 to 113.
             while (f.elements.size() <= std::size_t(FormatLimits::kMaxElements))
                 f.elements.push_back(CreateElement(KIND_BOX));
         },
         u"印刷フォーマットの要素の数 114 は範囲外です（0～113）。"},
    };
    for (const Case &c : cases) {
        PrintFormat format = largestFormat();
        c.change(format);
        // Header and elements start filled with non-default values, so the checks below prove a
        // refused read resets both.
        PrintFormatHeader header{kPaperB5, kOrientationLandscape, 7, 8};
        ElementList elements{CreateElement(KIND_TEXT)};
        QString problem;
        EXPECT_FALSE(ReadFormatFile(written(format), header, elements, &problem)) << c.name;
        EXPECT_TRUE(problem.contains(QString::fromUtf16(c.told))) << c.name << ": " << problem.toStdString();
        // Refused as a damaged file is: nothing half-loaded.
        EXPECT_TRUE(elements.empty()) << c.name;
        EXPECT_EQ(header, PrintFormatHeader()) << c.name;
    }
}

TEST_F(FormatLimitsTest, AnOwnFormatOutsideTheLimitsFallsBackAndSaysWhy)
{
    // A form of a few hundred bytes that printed for hours: 2^31 - 1 fixed rows.
    PrintFormat hours;
    PrintElement list = CreateDefaultList();
    list.rowCount = 2147483647;
    list.outputCondition = LIST_FIXED_ROWS;
    hours.elements = {list, CreateElement(KIND_COL_SERIAL), CreateElement(KIND_COL_FARE)};
    const QString path = written(hours);
    const QByteArray bytes = test::readAll(path);

    PrintFormat format;
    QString problem;
    // The file fails the limits, so Load reports BuiltIn and gives the reason in problem; the list
    // in use is the built-in one with 20 rows.
    EXPECT_EQ(format.Load(path, QString(), &problem), FormatSource::BuiltIn);
    EXPECT_TRUE(problem.contains(u"行数 2147483647")) << problem.toStdString();
    ASSERT_NE(format.List(), nullptr);
    EXPECT_EQ(format.List()->rowCount, 20); // the built-in list
    EXPECT_EQ(test::readAll(path), bytes);  // the file stays as it is
}

TEST(Pagination, RowsPerPageAndTheRowsEachPageDraws)
{
    // With 20 rows a page, 41 rows take three pages; pages count from 1 and rows from 0, so page 3
    // starts at row 40 and holds one row, and page 4 holds none.
    PrintElement list = CreateDefaultList(); // 20 rows
    const Pagination loose = Pagination::of(&list, 41);
    EXPECT_EQ(loose.pageCount, 3);
    EXPECT_EQ(loose.rowsOn(1), 20);
    EXPECT_EQ(loose.rowsOn(3), 1);
    EXPECT_EQ(loose.rowsDrawn(3), 1);
    EXPECT_EQ(loose.firstOn(3), 40);
    EXPECT_EQ(loose.rowsOn(4), 0);

    list.outputCondition = LIST_FIXED_ROWS;
    const Pagination fixed = Pagination::of(&list, 41);
    EXPECT_EQ(fixed.rowsOn(3), 1);
    // Fixed rows draw all 20 lines on the last page though only one holds data.
    EXPECT_EQ(fixed.rowsDrawn(3), 20);

    EXPECT_EQ(Pagination::of(&list, 0).pageCount, 0);
    list.rowCount = 0;
    EXPECT_EQ(Pagination::of(&list, 3).pageCount, 3); // never a division by zero
    // Without a list element, 5 rows still make one page.
    EXPECT_EQ(Pagination::of(nullptr, 5).pageCount, 1);
}

} // namespace
