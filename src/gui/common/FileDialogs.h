#pragma once

#include <QString>

class QFileDialog;
class QWidget;

namespace kesora {

/// The save-file dialog, with a seam so tests answer it. The program installs the real one;
/// without it no path is ever chosen, so no test can block on a dialog.
class SaveFileDialog
{
public:
    virtual ~SaveFileDialog() = default;

    /// Asks for a path to save to, proposing `proposedPath`, adding `defaultSuffix` (no dot)
    /// to a name typed without one and asking before an existing file is replaced. The empty
    /// text when cancelled.
    virtual QString askSavePath(const QString &proposedPath, const QString &defaultSuffix, const QString &filter) = 0;

    /// The dialog in use.
    static SaveFileDialog &current();
    /// Installs a dialog (not owned); nullptr restores the one that never chooses.
    static void install(SaveFileDialog *dialog);
};

/// Proposes JoinPath(folder, MakeStampedName(prefix, "." + extension)) in the save dialog and
/// returns the chosen path, or the empty text when cancelled. `extension` with or without dot.
QString PromptSavePath(const QString &prefix, const QString &extension, const QString &folder, const QString &filter);

/// The real save dialog.
class StandardSaveFileDialog final : public SaveFileDialog
{
public:
    explicit StandardSaveFileDialog(QWidget *parent)
        : m_parent(parent)
    { }
    QString askSavePath(const QString &proposedPath, const QString &defaultSuffix, const QString &filter) override;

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

/// The folder chooser, with a seam so tests answer it.
class FolderDialog
{
public:
    virtual ~FolderDialog() = default;
    /// The chosen folder, or the empty text when cancelled.
    virtual QString askFolder(QWidget *parent, const QString &start) = 0;

    static FolderDialog &current();
    /// Installs a dialog (not owned); nullptr restores the real one.
    static void install(FolderDialog *dialog);
};

/// Qt's own file dialog (where the platform gives no native one) sizes its date and type
/// columns for short English texts; this widens them for the texts the user's language shows.
void FitFileDialogColumns(QFileDialog &dialog);

} // namespace kesora
