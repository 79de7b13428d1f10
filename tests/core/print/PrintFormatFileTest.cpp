/*
 * Checks that the print-format file reader and writer agree with each other and with a hand-built
 * byte layout. The tests cover the field round trip, the order in which lists are written, how
 * damaged files fail, saving an empty format, the fallback chain of PrintFormat::Load, and the
 * paper table lookup. Each test writes into its own temporary directory through the fixture's path
 * helper. Reads start from non-default header and element values, so a test can tell whether a
 * failed read left them alone or reset them.
 */
#include "TestFiles.h"
#include "core/print/PrintFormatFile.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kesora;
using kesora::test::hex;
using kesora::test::readAll;
using kesora::test::writeAll;

namespace {

// The file of a format holding only the default list, built by hand from the layout.
const QByteArray kDefaultListFile
    = hex("FFFEFF13 3C002300230020005000720069006E00740046006F0072006D00610074002000230023003E00"
          "0900 0100 00000000 00000000 01000000"
          "00000000 00000000 0A000000 0A000000 00000000 00000000 00000000 00000000 3C000000 14000000"
          "FFFEFF00 FFFEFF00 25800000 FFFEFF00"
          "FFFEFF07 2DFF33FF2000B430B730C330AF30"
          "28000000 90010000 00 00 00 00000000 01000000");

// Each test gets a fresh QTemporaryDir, which QTemporaryDir removes with its contents when the
// fixture is destroyed.
class FormatFileTest : public testing::Test
{
protected:
    // Joins a bare file name onto the test's temporary directory, so two calls with the same name
    // in one test point at the same file and the later write replaces it.
    QString path(const QString &name) const { return QDir(m_dir.path()).filePath(name); }

    QTemporaryDir m_dir;
};

// Returns the exact bytes WriteFormatFile produces for the header and elements. The throwaway
// directory lives only until return, so the file exists just long enough to be read back.
QByteArray fileOf(const PrintFormatHeader &header, const ElementList &elements)
{
    QTemporaryDir dir;
    const QString p = dir.filePath(QStringLiteral("f.fmt"));
    EXPECT_TRUE(WriteFormatFile(p, header, elements));
    return readAll(p);
}

// Starts from CreateElement's defaults for a text element and changes only the text, so tests can
// tell elements apart by their text alone.
PrintElement text(const QString &t)
{
    PrintElement e = CreateElement(KIND_TEXT);
    e.text = t;
    return e;
}

// The size is asserted first, so a slip in the hand-typed hex shows up as a plain length mismatch
// before any byte comparison. The read then starts from a header of {13, 2, 5, 5}, so equality
// with the default header proves the reader overwrote every header field.
TEST_F(FormatFileTest, DefaultListFileIsByteExactAndLoadsBack)
{
    ASSERT_EQ(kDefaultListFile.size(), 151);
    EXPECT_EQ(fileOf(PrintFormatHeader(), {CreateDefaultList()}), kDefaultListFile);

    writeAll(path(QStringLiteral("hand.fmt")), kDefaultListFile);
    PrintFormatHeader header{13, 2, 5, 5};
    ElementList elements;
    ASSERT_TRUE(ReadFormatFile(path(QStringLiteral("hand.fmt")), header, elements));
    EXPECT_EQ(header, PrintFormatHeader());
    PrintElement expected = CreateDefaultList();
    expected.editRect = {}; // not stored: zero until the editor computes it
    ASSERT_EQ(elements.size(), 1u);
    EXPECT_EQ(elements[0], expected);
}

// Uses extreme or unusual values in every field so that a field dropped, truncated or sign-changed
// on the way through the file shows up as a mismatch.
TEST_F(FormatFileTest, EveryFieldRoundTrips)
{
    PrintElement odd;
    odd.kind = 77; // unknown kinds and odd values are kept as read
    odd.outputCondition = -3;
    // INT_MIN is spelled -2147483647 - 1 because the literal 2147483648 does not fit in an int.
    odd.rect = {-1, 2, -2147483647 - 1, 2147483647};
    odd.columnWidth = 123;
    odd.reserved = 0xDEADBEEF;
    odd.rowHeight = 61;
    odd.rowCount = -5;
    odd.format = QStringLiteral("%d%s%%%1 \\");
    odd.format2 = QString(31, QChar(u'年')); // the longest template a format holds
    odd.textFlags = 0xFFFFFFFF;
    odd.text = QStringLiteral("テキスト\n2行");
    odd.fontFace = QStringLiteral("Noto Serif CJK JP");
    odd.fontHeight = 33;
    odd.fontWeight = 700;
    odd.italic = 1;
    odd.underline = 2;
    odd.strikeOut = 255;
    odd.lineStyle = -1;
    odd.lineWidth = 5;
    odd.editRect = {9, 9, 9, 9};
    // A negative margin checks that signed header values survive the round trip.
    const PrintFormatHeader header{13, 2, -200, 150};
    const ElementList elements{CreateDefaultList(), odd, CreateElement(KIND_TOTAL)};

    const QString p = path(QStringLiteral("rt.fmt"));
    ASSERT_TRUE(WriteFormatFile(p, header, elements));
    PrintFormatHeader readHeader;
    ElementList read;
    ASSERT_TRUE(ReadFormatFile(p, readHeader, read));
    EXPECT_EQ(readHeader, header);
    ASSERT_EQ(read.size(), elements.size());
    // Each element is compared with editRect cleared, because the file does not store it and the
    // reader leaves it zero.
    for (std::size_t i = 0; i < read.size(); ++i) {
        PrintElement expected = elements[i];
        expected.editRect = {};
        EXPECT_EQ(read[i], expected) << "element " << i;
    }
}

// Writing [a, listA(rows 1), b, listB(rows 2)] reads back as [listB, listA, a, b]. Lists move
// ahead of all other elements, and the list written later comes first. The rowCount values tell
// the two lists apart.
TEST_F(FormatFileTest, ListsGoFirstTheLaterOneAhead)
{
    PrintElement listA = CreateDefaultList();
    listA.rowCount = 1;
    PrintElement listB = CreateDefaultList();
    listB.rowCount = 2;
    const QString p = path(QStringLiteral("two.fmt"));
    ASSERT_TRUE(WriteFormatFile(p, {}, {text(QStringLiteral("a")), listA, text(QStringLiteral("b")), listB}));
    PrintFormatHeader header;
    ElementList read;
    ASSERT_TRUE(ReadFormatFile(p, header, read));
    ASSERT_EQ(read.size(), 4u);
    EXPECT_EQ(read[0].rowCount, 2);
    EXPECT_EQ(read[1].rowCount, 1);
    EXPECT_EQ(read[2].text, u"a");
    EXPECT_EQ(read[3].text, u"b");
}

// A case marked cleared has failed after the reader started filling its outputs, so the header is
// back to default and the element list is empty. Cases that fail on the file's opening text leave
// the caller's values untouched.
TEST_F(FormatFileTest, BadFilesChangeNothingOrEverything)
{
    const QByteArray good
        = fileOf({13, 2, 30, 40}, {CreateDefaultList(), text(QStringLiteral("x")), text(QStringLiteral("y"))});
    // The last text element is 91 bytes, so thirdStart is where it begins. good.left(thirdStart +
    // 40) then cuts 40 bytes into it.
    const qsizetype thirdStart = good.size() - 91; // the last text element is 91 bytes
    // Lowercases one letter of the file's UTF-16 header text; only the first match of the
    // three-byte pattern is expected to be in the header.
    const QByteArray otherCase = QByteArray(good).replace(QByteArray("P\0r", 3), QByteArray("p\0r", 3));
    struct Case
    {
        const char *name;
        QByteArray bytes;
        bool cleared; // false: nothing changed
    };
    // The "extra character" case replaces the first four bytes and inserts one two-byte character
    // after byte 42, so the header text no longer matches.
    const Case cases[] = {
        {"empty file", QByteArray(), false},
        {"header in another case", otherCase, false},
        {"header with an extra character", hex("FFFEFF14") + good.mid(4, 38) + hex("2000") + good.mid(42), false},
        {"cut inside the header fields", good.left(50), true},
        {"cut inside the third element", good.left(thirdStart + 40), true},
        {"cut one byte short", good.left(good.size() - 1), true},
    };
    for (const Case &c : cases) {
        const QString p = path(QStringLiteral("bad.fmt"));
        writeAll(p, c.bytes);
        // Non-default starting values make both outcomes visible: either they survive the failed
        // read or they are reset.
        PrintFormatHeader header{kPaperB5, kOrientationLandscape, 7, 8};
        ElementList elements{text(QStringLiteral("before"))};
        EXPECT_FALSE(ReadFormatFile(p, header, elements)) << c.name;
        if (c.cleared) {
            EXPECT_TRUE(elements.empty()) << c.name;
            EXPECT_EQ(header, PrintFormatHeader()) << c.name;
        } else {
            EXPECT_EQ(elements.size(), 1u) << c.name;
            EXPECT_EQ(header, (PrintFormatHeader{kPaperB5, kOrientationLandscape, 7, 8})) << c.name;
        }
    }
    PrintFormatHeader header;
    ElementList elements;
    // A file that does not exist also fails; only the return value is checked here.
    EXPECT_FALSE(ReadFormatFile(path(QStringLiteral("missing.fmt")), header, elements));
}

// The file starts out holding a valid format, so an empty file afterwards proves that Save rewrote
// it even though it reports failure for a format with no elements.
TEST_F(FormatFileTest, EmptyFormatSavesAnEmptyFile)
{
    const QString p = path(QStringLiteral("empty.fmt"));
    writeAll(p, kDefaultListFile);
    PrintFormat format;
    EXPECT_FALSE(format.Save(p));
    EXPECT_TRUE(readAll(p).isEmpty());
}

// The chain runs from the named file, to Default.fmt in the data folder, to the built-in list. The
// default file holds a list plus a "default" text, so two elements mark that level. The built-in
// level gives one element.
TEST_F(FormatFileTest, LoadFallsBackToDefaultThenToTheBuiltInList)
{
    const QString data = path(QStringLiteral("data"));
    QDir().mkpath(data);
    writeAll(QDir(data).filePath(QStringLiteral("Default.fmt")),
             fileOf({kPaperA4, kOrientationLandscape, 0, 0}, {CreateDefaultList(), text(QStringLiteral("default"))}));
    const QString own = path(QStringLiteral("own.fmt"));
    writeAll(own, fileOf({kPaperB5, kOrientationPortrait, 0, 0}, {text(QStringLiteral("own"))}));
    const QString noList = path(QStringLiteral("nolist.fmt"));
    // Keeps the first 42 bytes of the hand-built file and appends a tail with no elements. That
    // file reads successfully as a format with zero elements, which Load still accepts as the own
    // file.
    writeAll(noList, kDefaultListFile.left(42) + hex("0900 0100 00000000 00000000 00000000"));
    const QString truncated = path(QStringLiteral("cut.fmt"));
    // The first 60 bytes of a valid file make a read that fails partway, which sends Load down the
    // chain.
    writeAll(truncated, readAll(own).left(60));

    struct Case
    {
        const char *name;
        QString path;
        QString dataFolder;
        FormatSource source;
        quint16 paper;
        QString firstText; // "" with a list first
        std::size_t count;
    };
    const QString none = path(QStringLiteral("none.fmt"));
    const Case cases[] = {
        {"own file", own, data, FormatSource::File, kPaperB5, QStringLiteral("own"), 1},
        {"own file without a list", noList, data, FormatSource::File, kPaperA4, QString(), 0},
        {"missing file", none, data, FormatSource::DefaultFile, kPaperA4, QString(), 2},
        {"truncated file", truncated, data, FormatSource::DefaultFile, kPaperA4, QString(), 2},
        {"no file named", QString(), data, FormatSource::DefaultFile, kPaperA4, QString(), 2},
        {"no default either", none, path(QStringLiteral("nodata")), FormatSource::BuiltIn, kPaperA4, QString(), 1},
        {"no data folder", truncated, QString(), FormatSource::BuiltIn, kPaperA4, QString(), 1},
    };
    for (const Case &c : cases) {
        PrintFormat format;
        // A stale element and a margin of 99 prove that Load replaces the whole format on every
        // path, fallbacks included.
        format.elements.push_back(text(QStringLiteral("stale")));
        format.topMargin = 99;
        EXPECT_EQ(format.Load(c.path, c.dataFolder), c.source) << c.name;
        EXPECT_EQ(format.paperSize, c.paper) << c.name;
        EXPECT_EQ(format.topMargin, 0) << c.name;
        ASSERT_EQ(format.elements.size(), c.count) << c.name;
        // A format with no elements has nothing more to check.
        if (c.count == 0)
            continue;
        // With an empty expected text the first element must be a list, which List() has to find.
        if (c.firstText.isEmpty())
            EXPECT_NE(format.List(), nullptr) << c.name;
        else
            EXPECT_EQ(format.elements[0].text, c.firstText) << c.name;
    }
}

// For paper 9, orientation 1 gives index 0, and both 2 and 0 give index 1. Paper 8 is not in the
// table and falls back to index 0. The loop checks that every table row maps back to its own
// index, so no two rows share a size and orientation pair.
TEST(PaperTable, IndexOfHeader)
{
    EXPECT_EQ(PaperIndexOf(9, 1), 0);
    EXPECT_EQ(PaperIndexOf(9, 2), 1);
    EXPECT_EQ(PaperIndexOf(9, 0), 1);
    EXPECT_EQ(PaperIndexOf(13, 1), 2);
    EXPECT_EQ(PaperIndexOf(13, 2), 3);
    EXPECT_EQ(PaperIndexOf(8, 2), 0);
    for (int i = 0; i < kPaperCount; ++i)
        EXPECT_EQ(PaperIndexOf(PaperAt(i).paperSize, PaperAt(i).orientation), i);
}

} // namespace
