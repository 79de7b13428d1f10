#include "TestFiles.h"
#include "core/files/ArchiveReader.h"
#include "core/files/ArchiveWriter.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <cmath>

using namespace kesora;
using kesora::test::hex;

namespace {

QByteArray written(const std::function<void(ArchiveWriter &)> &write)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    ArchiveWriter writer(buffer);
    write(writer);
    return buffer.data();
}

template<typename F> auto readFrom(QByteArray bytes, F read)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    ArchiveReader reader(buffer);
    return read(reader);
}

// The length prefix after the Unicode tag changes form at 255 and 0xFFFE characters.
struct LengthCase
{
    qsizetype length;
    const char *prefix;
};

class TextLength : public testing::TestWithParam<LengthCase>
{ };

TEST_P(TextLength, PrefixFormAndRoundTrip)
{
    const auto [length, prefix] = GetParam();
    const QString text(length, QChar(u'駅'));
    const QByteArray bytes = written([&](ArchiveWriter &w) { w.writeText(text); });
    const QByteArray expectedPrefix = hex(prefix);
    ASSERT_EQ(bytes.left(expectedPrefix.size()), expectedPrefix);
    EXPECT_EQ(bytes.size(), expectedPrefix.size() + 2 * length);
    EXPECT_EQ(readFrom(bytes, [](ArchiveReader &r) { return r.readText(); }), text);
}

INSTANTIATE_TEST_SUITE_P(Forms, TextLength,
                         testing::Values(LengthCase{0, "FFFEFF 00"}, LengthCase{254, "FFFEFF FE"},
                                         LengthCase{255, "FFFEFF FF FF00"}, LengthCase{0xFFFD, "FFFEFF FF FDFF"},
                                         LengthCase{0xFFFE, "FFFEFF FF FFFF FEFF0000"},
                                         LengthCase{0x10000, "FFFEFF FF FFFF 00000100"}),
                         [](const auto &p) { return "chars" + std::to_string(p.param.length); });

TEST(ArchiveText, UntaggedTextsAreCodePage932)
{
    // "駅" in code page 932 is 89 77; one-byte length, then the 16-bit length form.
    EXPECT_EQ(readFrom(hex("02 8977"), [](ArchiveReader &r) { return r.readText(); }), u"駅"_qs);
    EXPECT_EQ(readFrom(hex("FF 0300 41 4243"), [](ArchiveReader &r) { return r.readText(); }), u"ABC"_qs);
    EXPECT_EQ(readFrom(hex("FF FFFF 02000000 8977"), [](ArchiveReader &r) { return r.readText(); }), u"駅"_qs);
    // CP932 maps 0x5C to a backslash-like yen in fonts, but the code point stays U+005C.
    EXPECT_EQ(readFrom(hex("01 5C"), [](ArchiveReader &r) { return r.readText(); }), u"\\"_qs);
}

// Texts read lately are shared between the strings that hold them: repeats, texts of the same
// length and more distinct texts than are remembered must all come back as written, and a
// change to one string must not reach the next text read.
TEST(ArchiveText, RepeatedTextsComeBackAsWritten)
{
    QStringList texts;
    for (int n = 0; n < 3000; ++n) {
        const int pick = (n * 7919) % 700; // more distinct texts than the reader remembers
        texts.append(pick % 3 == 0 ? QString() : QStringLiteral("駅%1").arg(pick, 3, 10, QChar(u'0')));
    }
    const QByteArray bytes = written([&](ArchiveWriter &w) {
        for (const QString &t : texts)
            w.writeText(t);
    });
    readFrom(bytes, [&](ArchiveReader &r) {
        for (const QString &t : texts)
            EXPECT_EQ(r.readText(), t);
        return 0;
    });

    const QByteArray twice = written([](ArchiveWriter &w) {
        w.writeText(QStringLiteral("東京"));
        w.writeText(QStringLiteral("東京"));
    });
    readFrom(twice, [](ArchiveReader &r) {
        QString first = r.readText();
        first[0] = u'X';
        EXPECT_EQ(r.readText(), u"東京"_qs);
        return 0;
    });
}

TEST(ArchiveText, LengthsBeyondTheDataFailWithoutAllocating)
{
    const char *cases[] = {
        "FFFEFF 05 4100",                           // 5 characters announced, 1 there
        "FF FFFF FFFFFFFF FFFFFFFFFFFFFF7F",        // 64-bit ANSI length
        "FFFEFF FF FFFF FFFFFFFF 0000000000000040", // 64-bit Unicode length
        "FFFE",                                     // tag cut short
    };
    for (const char *c : cases) {
        EXPECT_THROW(readFrom(hex(c), [](ArchiveReader &r) { return r.readText(); }), ArchiveException) << c;
    }
}

TEST(ArchiveNumbers, LittleEndianAndBitExact)
{
    const float bearing = std::nextafter(359.99f, 0.0f);
    const QByteArray bytes = written([&](ArchiveWriter &w) {
        w.writeInt(-2);
        w.writeFloat(bearing);
        w.writeDouble(35.681236);
        w.writeTime(1356966000);
    });
    EXPECT_EQ(bytes.left(4), hex("FEFFFFFF"));
    EXPECT_EQ(bytes.mid(16, 12), hex("0A000080 70A8E15000000000"));
    readFrom(bytes, [&](ArchiveReader &r) {
        EXPECT_EQ(r.readInt(), -2);
        const float back = r.readFloat();
        EXPECT_EQ(std::memcmp(&back, &bearing, 4), 0);
        EXPECT_EQ(r.readDouble(), 35.681236);
        EXPECT_EQ(r.readTime(), 1356966000);
        EXPECT_THROW(r.readByte(), ArchiveException);
        return 0;
    });
}

TEST(ArchiveNumbers, OlderFourByteTime)
{
    EXPECT_EQ(readFrom(hex("70A8E150"), [](ArchiveReader &r) { return r.readTime(); }), 1356966000);
    EXPECT_EQ(readFrom(hex("FFFFFFFF"), [](ArchiveReader &r) { return r.readTime(); }), -1);
}

} // namespace
