// `show --json` writes its text directly, piece by piece; joined, the pieces must stay byte for
// byte what the QJsonDocument of the same records printed (ClaimJsonReference).
#include "ClaimJsonReference.h"
#include "cli/ClaimJson.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace kesora;

namespace {

/// The pieces the writer hands on, in order.
QList<QByteArray> writtenPieces(const ClaimData &claim, const EntryFileInfo &info)
{
    QList<QByteArray> pieces;
    cli::writeClaimJson(claim, info, [&](const QByteArray &piece) { pieces.append(piece); });
    return pieces;
}

ClaimData repeated(const ClaimData &claim, int times)
{
    ClaimData result;
    for (int n = 0; n < times; ++n)
        result.entries.append(claim.entries);
    return result;
}

TEST(ClaimJson, SameBytesAsTheJsonDocument)
{
    struct Case
    {
        const char *name;
        ClaimData claim;
        EntryFileInfo info;
    };
    ClaimData one;
    one.entries.append(CreateEntry());
    const Case cases[] = {
        {"no entries", ClaimData(), EntryFileInfo{1, 0, 0}},
        {"one hand-made entry", one, EntryFileInfo{2, 1, -86400}},
        {"every kind of text and number", test::claimOfEveryKind(), EntryFileInfo{3, 7, 1700000000}},
        {"long enough for many pieces", repeated(test::claimOfEveryKind(), 20), EntryFileInfo{3, 1, 1700000000}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray expected = test::referenceClaimJson(c.claim, c.info);
        const QByteArray written = writtenPieces(c.claim, c.info).join();
        EXPECT_EQ(written.toStdString(), expected.toStdString());
    }
}

// A long claim's text is handed on as it is written, never held whole.
TEST(ClaimJson, ALongClaimGoesOutInSmallPieces)
{
    const ClaimData claim = repeated(test::claimOfEveryKind(), 20);
    const QList<QByteArray> pieces = writtenPieces(claim, EntryFileInfo{3, 0, 0});
    const qsizetype whole = pieces.join().size();
    const auto largest = std::max_element(pieces.cbegin(), pieces.cend(),
                                          [](const QByteArray &a, const QByteArray &b) { return a.size() < b.size(); });
    ASSERT_GT(pieces.size(), 10);
    EXPECT_LT(largest->size(), whole / 10);
}

} // namespace
