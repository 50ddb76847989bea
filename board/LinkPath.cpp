/*
 * Logs a full path here, so LinkPath.h needs no logger include.
 */
#include "board/LinkPath.h"

#include "engine/base/Log.h"

void LinkPath::ReportFull() {
    engine::Log::Warning("LinkPath: path is full; a cell is dropped");
}
