#include "core/print/PrintFormat.h"

#include "core/print/PrintFormatFile.h"

#include <QDir>

namespace kesora {

FormatSource PrintFormat::Load(const QString &path, const QString &dataFolder, QString *problem)
{
    ClearElements(elements);
    if (!path.isEmpty() && ReadFormatFile(path, *this, elements, problem))
        return FormatSource::File;
    if (!dataFolder.isEmpty()
        && ReadFormatFile(QDir(dataFolder).filePath(QStringLiteral("Default.fmt")), *this, elements))
        return FormatSource::DefaultFile;
    // Neither file loaded: a failed read has already reset the header; an unreadable file
    // left it as it was, so set it here as well.
    static_cast<PrintFormatHeader &>(*this) = PrintFormatHeader();
    ClearElements(elements);
    elements.insert(elements.begin(), CreateDefaultList());
    return FormatSource::BuiltIn;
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
