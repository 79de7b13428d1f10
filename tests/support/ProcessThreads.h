#pragma once

#include <QDir>

namespace kesora::test {

/// Threads of this process, as Linux lists them: a test that started workers compares the count
/// before and after to see that none was left running.
inline int processThreads()
{
    return int(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

} // namespace kesora::test
