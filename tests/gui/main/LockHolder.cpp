// Holds the single-instance lock in its own process until stdin closes; for the tests.
#include "gui/main/SingleInstance.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    kesora::SingleInstance instance(QString::fromLocal8Bit(argv[1]));
    std::puts(instance.acquire() ? "locked" : "refused");
    std::fflush(stdout);
    while (std::getchar() != EOF) { }
    return 0;
}
