#pragma once

#include "document/SaveFileDialog.h"

#include <QString>

class QWidget;

namespace kesora {

/// The real save dialog for the core's save-path seam.
class QtSaveFileDialog final : public SaveFileDialog
{
public:
    explicit QtSaveFileDialog(QWidget *parent) : m_parent(parent) {}
    QString askSavePath(const QString &proposedPath, const QString &defaultSuffix,
                        const QString &filter) override;

private:
    QWidget *m_parent;
};

/// The open dialog, with a seam so tests answer it.
class OpenFileDialog
{
public:
    virtual ~OpenFileDialog() = default;
    /// The chosen file, or the empty text when cancelled.
    virtual QString askOpenPath(QWidget *parent, const QString &folder, const QString &filter) = 0;

    static OpenFileDialog &current();
    /// Installs a dialog (not owned); nullptr restores the real one.
    static void install(OpenFileDialog *dialog);
};

} // namespace kesora
