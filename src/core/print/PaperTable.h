#pragma once

#include <QString>

namespace kesora {

/// Paper codes as printers know them (dmPaperSize) and the two orientations.
inline constexpr quint16 kPaperA4 = 9;
inline constexpr quint16 kPaperB5 = 13;
inline constexpr quint16 kOrientationPortrait = 1;
inline constexpr quint16 kOrientationLandscape = 2;

/// One of the four papers the editor offers.
struct PaperInfo
{
    const char *label; ///< untranslated (QT_TRANSLATE_NOOP): show it through PaperLabel
    quint16 paperSize;
    quint16 orientation;
    int widthMm;
    int heightMm;
};

inline constexpr int kPaperCount = 4;

/// The paper of an editor index 0..3 ("A4縦", "A4横", "B5縦", "B5横"); out of range gives index 0.
const PaperInfo &PaperAt(int index);

/// The label of an editor index in the user's language.
QString PaperLabel(int index);

/// The editor index of a header: A4 and B5 by orientation, any other code shows as A4 portrait.
int PaperIndexOf(quint16 paperSize, quint16 orientation);

} // namespace kesora
