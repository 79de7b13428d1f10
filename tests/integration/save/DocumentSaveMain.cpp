// Saves a claim the way the window's Save does: opens it in the document, changes it, and saves
// it back to its own path. The killed-save test runs this and kills it.
#include "core/document/AppSettings.h"
#include "core/claim/CNorvaneDoc.h"

#include <QCoreApplication>

#include <cstdio>

using namespace kesora;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: test_save_document_helper FILE.ent\n", stderr);
        return 2;
    }
    AppSettings settings;
    CNorvaneDoc doc(settings);
    QString error;
    if (doc.openDocument(QString::fromLocal8Bit(argv[1]), &error) != CNorvaneDoc::OpenResult::Opened) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    EntryPtr added = CreateEntry();
    added->dateTime = 1704067200;
    added->fare = 4321;
    added->remarks = QStringLiteral("saved by the document");
    doc.claim().entries.append(added);
    doc.setModified(true);
    if (doc.doSave(doc.pathName(), &error) != CNorvaneDoc::SaveResult::Saved) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
