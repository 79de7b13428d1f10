#include "cli/CliIo.h"

#include <QFile>
#include <QJsonDocument>

#include <cstdio>

namespace kesora::cli {

void printOut(const QString &text)
{
    printUtf8(text.toUtf8());
}

void printUtf8(const QByteArray &utf8)
{
    std::fwrite(utf8.constData(), 1, size_t(utf8.size()), stdout);
}

void printError(const QString &message)
{
    const QByteArray utf8 = (QStringLiteral("kesora-cli: ") + message + u'\n').toUtf8();
    std::fwrite(utf8.constData(), 1, size_t(utf8.size()), stderr);
}

void printJson(const QJsonDocument &document)
{
    printUtf8(document.toJson(QJsonDocument::Indented));
}

std::optional<QByteArray> readInput(const QString &path, QString *error)
{
    QFile file;
    const bool useStdin = path.isEmpty() || path == u"-";
    const bool opened
        = useStdin ? file.open(stdin, QIODevice::ReadOnly) : (file.setFileName(path), file.open(QIODevice::ReadOnly));
    if (!opened) {
        *error
            = QStringLiteral("cannot open %1: %2").arg(useStdin ? QStringLiteral("stdin") : path, file.errorString());
        return std::nullopt;
    }
    return file.readAll();
}

QString hexUpper(const unsigned char *bytes, int size)
{
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(bytes), size).toHex().toUpper());
}

std::optional<HexBlocks> readHexBlockInput(const QString &path)
{
    QString error;
    const auto input = readInput(path, &error);
    if (!input) {
        printError(error);
        return std::nullopt;
    }
    HexBlocks parsed = parseHexBlocks(*input);
    if (!parsed.error.isEmpty()) {
        printError(parsed.error);
        return std::nullopt;
    }
    return parsed;
}

} // namespace kesora::cli
