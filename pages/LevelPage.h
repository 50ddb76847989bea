#pragma once

#include "pages/PageInterface.h"

// A page that hosts a level-select screen; it behaves as every page.
class LevelPage : public PageInterface {};
