#pragma once

#include <QString>
#include <QTemporaryDir>

namespace kesora::bench {

/// A home of its own in a temporary folder for the life of a benchmark program: the settings,
/// the data folder, the documents folder and the runtime folder all point into it, so a run
/// writes nothing into the user's files or the folder it runs from. Made before the
/// application object, gone (with everything in it) after it.
class PrivateHome
{
public:
    PrivateHome();

    bool isValid() const { return m_dir.isValid(); }
    /// A folder inside the home, made when missing.
    QString folder(const QString &name) const;

private:
    QTemporaryDir m_dir;
};

} // namespace kesora::bench
