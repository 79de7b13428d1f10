/*
 * Maps the editor's four paper indexes to a paper code, orientation and size in millimetres, and a
 * header's code and orientation back to an index; bad indexes and unknown codes fall back to A4
 * portrait at index 0.
 */
#include "core/print/PaperTable.h"

#include <QCoreApplication>

#include <array>

namespace kesora {

namespace {

// PaperIndexOf depends on this order: A4 at 0..1 and B5 at 2..3, portrait before landscape.
constexpr std::array<PaperInfo, kPaperCount> kPapers{{
    {QT_TRANSLATE_NOOP("kesora::PaperTable", "A4縦"), kPaperA4, kOrientationPortrait, 210, 297},
    {QT_TRANSLATE_NOOP("kesora::PaperTable", "A4横"), kPaperA4, kOrientationLandscape, 297, 210},
    {QT_TRANSLATE_NOOP("kesora::PaperTable", "B5縦"), kPaperB5, kOrientationPortrait, 182, 257},
    {QT_TRANSLATE_NOOP("kesora::PaperTable", "B5横"), kPaperB5, kOrientationLandscape, 257, 182},
}};

} // namespace

const PaperInfo &PaperAt(int index)
{
    if (index < 0 || index >= kPaperCount)
        index = 0;
    return kPapers[std::size_t(index)];
}

QString PaperLabel(int index)
{
    return QCoreApplication::translate("kesora::PaperTable", PaperAt(index).label);
}

int PaperIndexOf(quint16 paperSize, quint16 orientation)
{
    // Any orientation value other than portrait counts as landscape.
    const int landscape = orientation == kOrientationPortrait ? 0 : 1;
    if (paperSize == kPaperA4)
        return landscape;
    if (paperSize == kPaperB5)
        return 2 + landscape;
    return 0;
}

} // namespace kesora
