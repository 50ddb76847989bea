// The writers of a build with threads: a thread of its own unless inline is asked for.
#include "engine/platform/BackgroundWriter.h"
#include "engine/platform/InlineWriter.h"
#include "engine/platform/WriterThread.h"

namespace engine {

const BackgroundWriter::Kind BackgroundWriter::kBuildDefault = BackgroundWriter::Kind::Thread;

std::unique_ptr<BackgroundWriter> BackgroundWriter::Make(Kind kind) {
    if (kind == Kind::Thread) {
        return std::make_unique<WriterThread>();
    }
    return std::make_unique<InlineWriter>();
}

}  // namespace engine
