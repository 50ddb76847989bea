/*
 * Ties the inherited Init to the moment the node starts.
 */
#include "pages/GameStage.h"

void GameStage::Start() {
    Init();
}
