#include "core/print/PrintFormat.h"

#include "core/print/PrintFormatFile.h"

#include <QDir>

namespace kesora {

bool PrintFormat::Load(const QString &path, const QString &dataFolder, bool *pathLoaded, QString *problem)
{
    ClearElements(elements);
    const bool loaded = !path.isEmpty() && ReadFormatFile(path, *this, elements, problem);
    if (pathLoaded)
        *pathLoaded = loaded;
    if (loaded)
        return true;
    if (!dataFolder.isEmpty()
        && ReadFormatFile(QDir(dataFolder).filePath(QStringLiteral("Default.fmt")), *this, elements))
        return true;
    // Neither file loaded: a failed read has already reset the header; an unreadable file
    // left it as it was, so set it here as well.
    static_cast<PrintFormatHeader &>(*this) = PrintFormatHeader();
    ClearElements(elements);
    elements.insert(elements.begin(), CreateDefaultList());
    return true;
}

bool PrintFormat::Save(const QString &path) const
{
    return WriteFormatFile(path, *this, elements);
}

const PrintElement *PrintFormat::List() const
{
    if (!elements.empty() && elements.front().kind == KIND_LIST)
        return &elements.front();
    return nullptr;
}

} // namespace kesora
