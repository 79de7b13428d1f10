/*
 * Renders a claim file as a PDF. runPrint parses the options and loads the claim. It then takes
 * the print format either from --format or from the default that Load gives for the program data
 * folder. It settles the date (--date overrides the claim's application date) and optionally loads
 * an imprint picture. PageRenderer then paginates the claim's entries, and the page count it
 * returns drives the loop that draws each page into a QPdfWriter. Usage errors exit with 2, read
 * and write failures with 1, and on success the page count and the renderer's claim total are
 * printed.
 */
#include "cli/CliCommand.h"
#include "core/files/Paths.h"
#include "cli/CliIo.h"
#include "render/ImprintPicture.h"
#include "render/PageRenderer.h"
#include "render/PrintPaper.h"
#include "core/base/LocalTime.h"
#include "core/document/ClaimFile.h"
#include "core/print/PrintFormatFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>

#include <memory>

namespace kesora::cli {

namespace {

const char kUsage[] = "usage: kesora-cli print FILE.ent --pdf OUT.pdf [--format FILE.fmt] "
                      "[--department T] [--employee-no T] [--name T] [--date YYYY-MM-DD] "
                      "[--imprint IMAGE|SVG] [--item-modify 0|1]";

struct Options
{
    QString claimPath;
    QString pdfPath;
    QString formatPath;
    QString department;
    QString employeeNo;
    QString name;
    QString date;
    QString imprintPath;
    bool itemModify = false;
};

// Exactly one positional, the claim file, is allowed, and --pdf must be given. Every --item-modify
// value must be 0 or 1 and the last one wins, so "--item-modify 1 --item-modify 0" gives false.
bool parse(const CommandArguments &args, Options &o)
{
    if (args.positional.size() != 1)
        return false;
    o.claimPath = args.positional.first();
    // An option read as an empty string counts as not given by the isEmpty checks in this file.
    const auto text = [&args](const char *name) { return args.parser.value(QString::fromLatin1(name)); };
    o.pdfPath = text("pdf");
    o.formatPath = text("format");
    o.department = text("department");
    o.employeeNo = text("employee-no");
    o.name = text("name");
    o.date = text("date");
    o.imprintPath = text("imprint");
    for (const QString &v : args.values(QStringLiteral("item-modify"))) {
        if (v != u"0" && v != u"1")
            return false;
        o.itemModify = v == u"1";
    }
    return !o.claimPath.isEmpty() && !o.pdfPath.isEmpty();
}

std::optional<qint64> parseDate(const QString &text)
{
    // Only the shape is checked here; a month of 13 still matches, and the range is left to
    // makeLocalTime.
    static const QRegularExpression pattern(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})$"));
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    return makeLocalTime(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
}

} // namespace

int runPrint(const CommandArguments &args)
{
    Options o;
    if (!parse(args, o)) {
        printError(QString::fromLatin1(kUsage));
        return 2;
    }
    ClaimData claim;
    if (const ClaimFileResult result = loadClaimFile(claim, o.claimPath); !result) {
        printError(QStringLiteral("cannot read %1: %2").arg(o.claimPath, result.error));
        return 1;
    }
    PrintFormat format;
    if (o.formatPath.isEmpty()) {
        // Without --format, the format is loaded with an empty file name from the program data
        // folder.
        format.Load(QString(), GetProgramDataFolder());
    } else if (QString problem; !ReadFormatFile(o.formatPath, format, format.elements, &problem)) {
        printError(QStringLiteral("cannot read %1 as a print format").arg(o.formatPath)
                   + (problem.isEmpty() ? QString() : QStringLiteral(": ") + problem));
        return 1;
    }
    qint64 date = claim.applicationDate;
    if (!o.date.isEmpty()) {
        const std::optional<qint64> parsed = parseDate(o.date);
        if (!parsed) {
            printError(QStringLiteral("bad date %1, expected YYYY-MM-DD").arg(o.date));
            // A malformed --date is reported as a usage error (2), unlike unreadable files (1).
            return 2;
        }
        date = *parsed;
    }
    std::unique_ptr<ImprintPicture> imprint;
    if (!o.imprintPath.isEmpty()) {
        imprint = loadImprintFile(o.imprintPath);
        if (!imprint) {
            printError(QStringLiteral("cannot read the imprint picture %1").arg(o.imprintPath));
            return 1;
        }
    }

    PageRenderer renderer(format, imprint.get(), o.itemModify);
    const int pages = renderer.paginate(claim.entries, o.department, o.employeeNo, o.name, date);
    // A count below one means no entry is claimed, so no PDF is started.
    if (pages < 1) {
        printError(QStringLiteral("nothing to print: no entry of %1 is claimed").arg(o.claimPath));
        return 1;
    }
    QPdfWriter writer(o.pdfPath);
    writer.setCreator(QStringLiteral("Kesora"));
    writer.setTitle(QFileInfo(o.claimPath).completeBaseName());
    // Drawing happens at 600 dots per inch, and the zero margins set next make the page's origin
    // the paper's corner.
    writer.setResolution(600);
    // A PDF page is all printable area: the form's origin is the paper's corner.
    writer.setPageLayout(
        QPageLayout(pageSizeOfPaper(format.paperSize), pageOrientationOf(format.orientation), QMarginsF()));
    QPainter painter;
    if (!painter.begin(&writer)) {
        printError(QStringLiteral("cannot write %1").arg(o.pdfPath));
        return 1;
    }
    for (int page = 1; page <= pages; ++page) {
        // The first page exists once painting begins, so a new page is added only before the
        // second and later pages.
        if (page > 1)
            writer.newPage();
        renderer.printPage(painter, page);
    }
    // end() finishes the file, so its failure is reported too, and the totals are printed only
    // after it succeeds.
    if (!painter.end()) {
        printError(QStringLiteral("cannot write %1").arg(o.pdfPath));
        return 1;
    }
    printOut(QStringLiteral("pages %1\ntotal %2\n").arg(pages).arg(renderer.claimTotal()));
    return 0;
}

} // namespace kesora::cli
