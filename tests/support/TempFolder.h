#pragma once

#include "engine/platform/TempFolder.h"

// The tests' name for the platform's temporary folder.
using TempFolder = engine::TempFolder;
