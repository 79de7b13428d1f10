#pragma once

class QSaveFile;

namespace kesora {

/// Commits a QSaveFile after flushing it and checking the flush. Qt 6.4's commit() misses a
/// short write in its final flush (a full disk, a file-size limit) and would then replace the
/// target with a truncated file; here the temporary file is discarded instead and the target
/// stays as it was. False on any failure; the file's errorString() says why.
bool commitSaveFile(QSaveFile &file);

} // namespace kesora
