#include "render/PrintPaper.h"

#include <QSizeF>

#include <gtest/gtest.h>

using namespace kesora;

namespace {

TEST(PrintPaper, EveryWindowsPaperCodePrintsOnItsOwnSize)
{
    struct Case
    {
        quint16 code;
        QSizeF mm; // portrait width x height
        bool known;
    };
    const Case cases[] = {
        {9, {210, 297}, true},      // A4
        {13, {182, 257}, true},     // B5 (JIS)
        {1, {215.9, 279.4}, true},  // Letter
        {5, {215.9, 355.6}, true},  // Legal
        {8, {297, 420}, true},      // A3
        {11, {148, 210}, true},     // A5
        {12, {257, 364}, true},     // B4 (JIS)
        {7, {184.15, 266.7}, true}, // Executive
        {20, {104.8, 241.3}, true}, // envelope #10
        {43, {100, 148}, true},     // Japanese postcard
        {70, {105, 148}, true},     // A6
        {0, {210, 297}, false},     // no paper code: A4
        {256, {210, 297}, false},   // a printer's own paper: A4
        {9999, {210, 297}, false},
    };
    for (const Case &c : cases) {
        const QSizeF size = pageSizeOfPaper(c.code).size(QPageSize::Millimeter);
        EXPECT_NEAR(size.width(), c.mm.width(), 0.5) << c.code;
        EXPECT_NEAR(size.height(), c.mm.height(), 0.5) << c.code;
        EXPECT_EQ(isKnownPaper(c.code), c.known) << c.code;
    }
}

} // namespace
