#include "sound/MusicManage.h"

void MusicManage::Start() {
    Resume();
}
