/*
 * Picks the title caption by the id in the parameters.
 */
#include "pages/wintop.h"

void wintop::init(std::shared_ptr<engine::ParamMap> para) {
    PlaceArt(title, TitleId(para), CaptionDrop());
}
