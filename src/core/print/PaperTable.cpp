#include "print/PaperTable.h"

#include <array>

namespace kesora {

namespace {

constexpr std::array<PaperInfo, kPaperCount> kPapers{{
    {u"A4縦", kPaperA4, kOrientationPortrait, 210, 297},
    {u"A4横", kPaperA4, kOrientationLandscape, 297, 210},
    {u"B5縦", kPaperB5, kOrientationPortrait, 182, 257},
    {u"B5横", kPaperB5, kOrientationLandscape, 257, 182},
}};

} // namespace

const PaperInfo &PaperAt(int index)
{
    if (index < 0 || index >= kPaperCount)
        index = 0;
    return kPapers[std::size_t(index)];
}

int PaperIndexOf(quint16 paperSize, quint16 orientation)
{
    const int landscape = orientation == kOrientationPortrait ? 0 : 1;
    if (paperSize == kPaperA4)
        return landscape;
    if (paperSize == kPaperB5)
        return 2 + landscape;
    return 0;
}

} // namespace kesora
