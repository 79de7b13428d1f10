#include "gui/controls/CSpinProp.h"

#include "gui/common/MessageBox.h"

#include <QLineEdit>

namespace kesora {

CSpinProp::CSpinProp(int minimum, int maximum, QWidget *parent)
    : QSpinBox(parent)
    , m_min(minimum)
    , m_max(maximum)
{
    // Wide enough to take what is typed, so the range check below can refuse it.
    setRange(-999999, 999999);
    setFrame(false);
    connect(this, &QSpinBox::editingFinished, this, &CSpinProp::checkRange);
}

bool CSpinProp::checkRange()
{
    const int v = value();
    if (v >= m_min && v <= m_max)
        return true;
    if (m_checking) // the message box takes the focus and ends the editing once more
        return false;
    m_checking = true;
    MessageBox::show(this, tr("%1 から %2 の間で値を設定してください。").arg(m_min).arg(m_max), QMessageBox::Warning);
    setFocus();
    selectAll();
    m_checking = false;
    return false;
}

void CSpinProp::stepBy(int steps)
{
    setValue(std::clamp(value() + steps, m_min, m_max));
    selectAll();
}

QAbstractSpinBox::StepEnabled CSpinProp::stepEnabled() const
{
    StepEnabled enabled = StepNone;
    if (value() < m_max)
        enabled |= StepUpEnabled;
    if (value() > m_min)
        enabled |= StepDownEnabled;
    return enabled;
}

} // namespace kesora
