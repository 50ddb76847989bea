/*
 * Picks the writer implementation: the threaded one exists only in builds with
 * TWINPAWS_WRITER_THREAD on, and every other request gets an inline one.
 */
#include "engine/platform/BackgroundWriter.h"

#include "engine/platform/InlineWriter.h"
#if TWINPAWS_WRITER_THREAD
#include "engine/platform/WriterThread.h"
#endif

namespace engine {

// The macro is used as a value here, so it must be defined as 0 or 1 even when threads are off.
const BackgroundWriter::Kind BackgroundWriter::kBuildDefault =
    TWINPAWS_WRITER_THREAD ? BackgroundWriter::Kind::Thread : BackgroundWriter::Kind::Inline;

std::unique_ptr<BackgroundWriter> BackgroundWriter::Make(Kind kind) {
#if TWINPAWS_WRITER_THREAD
    if (kind == Kind::Thread) {
        return std::make_unique<WriterThread>();
    }
#else
    static_cast<void>(kind);
#endif
    return std::make_unique<InlineWriter>();
}

}  // namespace engine
