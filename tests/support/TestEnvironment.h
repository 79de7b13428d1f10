#pragma once

#include <QTemporaryDir>

namespace kesora::test {

/// Fixed time zone (local-time rules are part of what is tested), C.UTF-8 locale and a private
/// HOME with its config and data folders, so no test touches the user's files.
void setUpTestEnvironment(const QTemporaryDir &home);

} // namespace kesora::test
