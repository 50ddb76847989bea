#pragma once

#include "pages/PageInterface.h"

// The page that hosts a level-select screen; its content comes from its template.
class LevelPage : public PageInterface {};
