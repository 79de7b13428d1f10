#pragma once

#include "core/base/Notifier.h"
#include "gui/common/MessageBox.h"

namespace kesora {

/// The core's messages as warning boxes over a window (none: over no window).
class BoxNotifier final : public Notifier
{
public:
    explicit BoxNotifier(QWidget *parent = nullptr)
        : m_parent(parent)
    { }
    void warning(const QString &message) override { MessageBox::warning(m_parent, message); }

private:
    QWidget *m_parent;
};

} // namespace kesora
