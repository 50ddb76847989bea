/*
 * Picks the message caption by the id in the parameters.
 */
#include "pages/wintopMess.h"

void wintopMess::init(std::shared_ptr<engine::ParamMap> para) {
    PlaceArt(message, TitleId(para), CaptionDrop());
}
