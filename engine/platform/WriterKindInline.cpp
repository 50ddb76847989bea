// The writers of a build without threads (the browser's): every writer runs inline, whatever is asked.
#include "engine/platform/BackgroundWriter.h"
#include "engine/platform/InlineWriter.h"

namespace engine {

const BackgroundWriter::Kind BackgroundWriter::kBuildDefault = BackgroundWriter::Kind::Inline;

std::unique_ptr<BackgroundWriter> BackgroundWriter::Make(Kind) {
    return std::make_unique<InlineWriter>();
}

}  // namespace engine
