# Precompiled headers for the targets with many sources: the Qt and test-framework headers nearly
# every one of their sources parses again otherwise. They pay off in a build from scratch (the
# test command's builds), and they are left out where they would not:
# - under ccache, which does not cache a compile that uses a precompiled header unless its
#   sloppiness is widened for it, so every compile would miss;
# - when KESORA_PRECOMPILE_HEADERS is OFF, to see whether each source names its own includes
#   (tools/tidy.py parses every source without them as well).
# MSVC and clang take the same lists; CMake writes each compiler's form.
option(KESORA_PRECOMPILE_HEADERS "Precompile the common Qt and test headers" ON)
if(NOT KESORA_PRECOMPILE_HEADERS OR CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache")
  set(CMAKE_DISABLE_PRECOMPILE_HEADERS ON)
endif()

# The headless core: QtCore only.
set(KESORA_PCH_CORE
  <QString> <QStringList> <QList> <QByteArray> <QCoreApplication> <QFile> <QFileInfo> <QDir>
  <QDateTime> <QHash>
  <algorithm> <array> <functional> <memory> <optional> <vector>)

# The windows.
set(KESORA_PCH_GUI ${KESORA_PCH_CORE}
  <QApplication> <QWidget> <QDialog> <QDialogButtonBox> <QLabel> <QLineEdit> <QComboBox>
  <QPushButton> <QCheckBox> <QSpinBox> <QBoxLayout> <QFormLayout> <QGridLayout> <QHeaderView>
  <QAction> <QPainter> <QLocale> <QUrl>)

# The headless tests: the framework, and the Qt headers nearly all of them use.
set(KESORA_PCH_TEST ${KESORA_PCH_CORE} <QTemporaryDir> <QProcess> <gtest/gtest.h>)

# The window tests: the windows' headers, Qt's test helpers and the framework.
set(KESORA_PCH_TEST_GUI ${KESORA_PCH_GUI} <QTemporaryDir> <QProcess> <QTest> <QSignalSpy> <gtest/gtest.h>)
