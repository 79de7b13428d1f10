#pragma once

#include <QDoubleSpinBox>

namespace kesora {

/// A length a format stores in tenths of a millimetre, shown and typed in millimetres with one
/// decimal. It hands back the stored value untouched unless the user changed what it showed,
/// so a value outside the range (a zero font height, a list left of 1 mm) survives a dialog.
class TenthsSpin : public QDoubleSpinBox
{
    Q_OBJECT

public:
    /// minMm..maxMm; the arrows step whole millimetres.
    TenthsSpin(double minMm, double maxMm, bool millimetres = true, QWidget *parent = nullptr);

    /// Shows the stored value and remembers it.
    void setTenths(qint32 tenths);
    /// The value to store: the remembered one while the shown value is unchanged.
    qint32 tenths() const;
    /// Whether the shown value differs from the one setTenths showed.
    bool changed() const;

private:
    qint32 m_tenths = 0;
    double m_shown = 0;
};

} // namespace kesora
