#include "SpinProp.h"

#include "common/MessageBox.h"

namespace kesora {

namespace {
// Shared by every instance: while the range message is up, losing the focus to it ends the
// editing again, which is then accepted without a change.
bool g_messageShown = false;
} // namespace

CSpinProp::CSpinProp(int value, int minimum, int maximum, QWidget *parent)
    : QLineEdit(QString::number(value), parent)
    , m_value(value)
    , m_minimum(minimum)
    , m_maximum(maximum)
{
    connect(this, &QLineEdit::editingFinished, this, &CSpinProp::commit);
}

void CSpinProp::setValue(int value)
{
    m_value = value;
    setText(QString::number(value));
}

bool CSpinProp::commit()
{
    if (g_messageShown)
        return true;
    if (text() == QString::number(m_value))
        return true;
    const int typed = text().trimmed().toInt();
    if (typed < m_minimum || typed > m_maximum) {
        g_messageShown = true;
        MessageBox::show(this,
                         QString::asprintf("%d から %d の間で値を設定してください。", m_minimum, m_maximum),
                         QMessageBox::Warning);
        g_messageShown = false;
        setFocus();
        selectAll();
        return false;
    }
    m_value = typed;
    setText(QString::number(typed));
    emit valueChanged(typed);
    return true;
}

} // namespace kesora
