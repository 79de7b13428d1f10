#pragma once

#include <QLineEdit>

namespace kesora {

/// A numeric setting edited as text with a spin range: a value outside the range is refused
/// with a message and the editor stays open; an unchanged text changes nothing.
class CSpinProp : public QLineEdit
{
    Q_OBJECT

public:
    CSpinProp(int value, int minimum, int maximum, QWidget *parent = nullptr);

    int value() const { return m_value; }
    void setValue(int value);
    int minimum() const { return m_minimum; }
    int maximum() const { return m_maximum; }

    /// Ends the editing: true when the text was taken (or unchanged), false when refused.
    bool commit();

signals:
    void valueChanged(int value);

private:
    int m_value;
    int m_minimum;
    int m_maximum;
};

} // namespace kesora
